// SPDX-License-Identifier: GPL-3.0-or-later
#include "chooser/stock_chooser_window.h"

#include "app/app_context.h"
#include "chooser/stock_table_model.h"

#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "drawing/completed_design.h"
#include "drawing/eyepiece_text.h"
#include "drawing/field_colours.h"
#include "drawing/focuser_text.h"
#include "drawing/texts.h"
#include "errors.h"
#include "figure_format.h"
#include "length_text.h"
#include "number_text.h"
#include "settings/eyepiece_set.h"
#include "settings/settings.h"
#include "stock_words.h"
#include "trace_words.h"
#include "translate.h"
#include "widgets/fitting_table.h"
#include "work/background_task.h"
#include "work/design_follower.h"

namespace zyk::ui {

namespace {

using analysis::RowResult;
using Model = StockTableModel;

}  // namespace

StockChooserWindow::StockChooserWindow(AppContext& app, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), shown_(app.Shown()), store_(app.Eyepieces()) {
    setObjectName(QStringLiteral("ChoixSecondaire"));
    task_ = std::make_unique<BackgroundTask>();
    follower_ = new DesignFollower(*this, *task_, [this](auto design) { Recalculate(design); });
    auto* layout = new QVBoxLayout(this);

    intro_ = new QLabel(this);
    intro_->setWordWrap(true);
    layout->addWidget(intro_);
    focuser_ = new QLabel(this);
    focuser_->setObjectName(QStringLiteral("porteOculaire"));
    layout->addWidget(focuser_);

    auto* sizes = new QHBoxLayout;
    auto* sizesLabel = sizesLabel_ = new QLabel(this);
    moreSizes_ = new QLineEdit(this);
    moreSizes_->setObjectName(QStringLiteral("autresPetitsAxes"));
    // No more than the settings keep.
    moreSizes_->setMaxLength(kMaxKeptTextLength);
    sizesLabel->setBuddy(moreSizes_);
    sizes->addWidget(sizesLabel);
    sizes->addWidget(moreSizes_, 1);
    layout->addLayout(sizes);
    // Kept in millimetres, shown in the unit.
    moreSizes_->setText(
        Utf8(analysis::FurtherSizesInUnit(ChooserFurtherSizes().toStdString(), shown_)));
    connect(moreSizes_, &QLineEdit::editingFinished, follower_, &DesignFollower::Redo);
    connect(moreSizes_, &QLineEdit::editingFinished, this, [this] {
        SetChooserFurtherSizes(
            Utf8(analysis::FurtherSizesInMillimetres(moreSizes_->text().toStdString(), shown_)));
    });

    model_ = new StockTableModel(this);
    model_->SetPresentation(shown_);
    table_widget_ = new FittingTable(16, 5, this);
    table_widget_->setObjectName(QStringLiteral("table"));
    // Before the typical widths are taken: a title may be the column's widest text.
    table_widget_->setModel(model_);
    table_widget_->verticalHeader()->hide();
    table_widget_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_widget_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_widget_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_widget_->WidenToTypical(TypicalStockTexts(), true);
    layout->addWidget(table_widget_, 1);
    connect(table_widget_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { UseRow(index.row()); });

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("legende"));
    status_->setWordWrap(true);
    status_->setTextFormat(Qt::RichText);
    status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(status_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    use_ = new QPushButton(this);
    use_->setObjectName(QStringLiteral("utiliser"));
    buttons->addWidget(use_);
    auto* close = close_ = new QPushButton(this);
    buttons->addWidget(close);
    Retranslate();
    layout->addLayout(buttons);
    // The legend wraps to more lines in a narrower window: the table gives up the room.
    KeepWrappedTextsWhole(*this);
    connect(use_, &QPushButton::clicked, this, [this] { UseRow(SelectedRow()); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The picks serve the user's eyepieces: a changed set is weighed again.
    connect(&store_, &EyepieceSetStore::changed, follower_, &DesignFollower::Redo);
    connect(&app_, &AppContext::presentationChanged, this,
            &StockChooserWindow::PresentationChanged);
}

StockChooserWindow::~StockChooserWindow() {
    // The size box loses its focus while the children go, and would recalculate a table that
    // is being destroyed.
    moreSizes_->disconnect(this);
    moreSizes_->disconnect(follower_);
    // Stops the table and waits for its end, while everything it uses is still there.
    task_.reset();
}

void StockChooserWindow::Follow(std::shared_ptr<const CompletedDesign> design) {
    follower_->Offer(std::move(design));
}

void StockChooserWindow::Recalculate(std::shared_ptr<const CompletedDesign> design) {
    ready_ = false;
    table_.reset();
    // Spans left on rows that go away corrupt the view: clear them before the rows change.
    table_widget_->clearSpans();
    // A size that is no length spoils its own row only.
    const std::vector<analysis::Candidate> candidates = Flats(*design);
    // The flat selected and the scroll stay where they were when the rows are others.
    const int selected = SelectedRow();
    const std::optional<analysis::Candidate> kept =
        selected < 0 ? std::nullopt : std::optional(model_->Candidates()[selected]);
    const int scroll = table_widget_->verticalScrollBar()->value();
    model_->SetCandidates(candidates);
    if (kept && SelectedRow() < 0) {
        // The same flat in the new list, whatever unit it is written in now.
        const auto length = [&](const std::string& millimetres) -> std::optional<double> {
            try {
                return ReadLength(millimetres, LengthUnit::Millimetre, shown_.decimal);
            } catch (const ZykError&) {
                return std::nullopt;
            }
        };
        const auto same = [&](const analysis::Candidate& c) {
            if (c.minorAxisMm == kept->minorAxisMm && c.chamferMm == kept->chamferMm) return true;
            const std::optional<double> size = length(c.minorAxisMm);
            return size && size == length(kept->minorAxisMm) &&
                   length(c.chamferMm) == length(kept->chamferMm) &&
                   length(c.chamferMm).has_value();
        };
        for (std::size_t r = 0; r < candidates.size(); ++r)
            if (same(candidates[r])) {
                table_widget_->selectRow(static_cast<int>(r));
                break;
            }
    }
    table_widget_->verticalScrollBar()->setValue(scroll);
    status_->setText(QTr("Calcul en cours ..."));

    auto table = std::make_shared<std::optional<analysis::StockTable>>();
    // The set the picks serve, read here where the settings live and handed over as a copy.
    weighedSet_ = store_.Set();
    const analysis::StockOptions options{.eyepieces = weighedSet_, .bore = store_.Bore()};
    tracedBore_ = options.bore;
    focuserKnown_ = true;
    ShowFocuser();
    const char separator = shown_.decimal;
    task_->Start(
        [this, table, design, options, candidates, separator](const RunControl& control) {
            *table = analysis::CalculateStockTable(
                design->texts, candidates, separator, options, control,
                [&](std::size_t index, const RowResult& row) {
                    task_->Post([this, index, row] { ShowRow(index, row); });
                });
        },
        [this, table](const WorkOutcome& outcome) {
            if (outcome.Failed()) {
                ShowFailure(*status_, outcome);
                return;
            }
            if (!outcome.Completed() || !*table) return;  // a newer design follows
            table_ = std::move(*table);
            ready_ = true;
            ++tablesComputed_;
            ShowPicks();
            emit tableReady();
        });
}

int StockChooserWindow::SelectedRow() const {
    const auto selected = table_widget_->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.front().row();
}

std::vector<analysis::Candidate> StockChooserWindow::Flats(const CompletedDesign& design) const {
    return analysis::ChooserCandidates(design.texts, moreSizes_->text().toStdString(), shown_);
}

void StockChooserWindow::PresentationChanged() {
    const Presentation before = shown_;
    shown_ = app_.Shown();
    if (shown_ == before) return;
    // The sizes the box holds, in the new unit and separator.
    const std::string kept =
        analysis::FurtherSizesInMillimetres(moreSizes_->text().toStdString(), before);
    moreSizes_->setText(
        Utf8(analysis::FurtherSizesInUnit(NormalizeDecimal(kept, shown_.decimal), shown_)));
    model_->SetPresentation(shown_);
    Retranslate();
    if (table_) ShowPicks();
    // Another unit lists other flats (and so may another separator write them): computed again.
    if (follower_->Latest() && Flats(*follower_->Latest()) != model_->Candidates())
        follower_->Redo();
}

void StockChooserWindow::ShowRow(std::size_t index, const RowResult& row) {
    // A stopped run's reason spans the result lines.
    if (model_->ShowRow(index, row) && !row.Completed())
        table_widget_->setSpan(static_cast<int>(index), Model::kFirstLine, 1,
                               Model::kFieldLight - Model::kFirstLine);
}

void StockChooserWindow::ShowPicks() {
    const analysis::StockTable& table = *table_;
    model_->ShowPicks(table);
    const auto pick = [&](const std::optional<std::size_t>& row) {
        if (!row) return QTr("aucun");
        return Utf8(words::StockSizeText(table.rows[*row].candidate, shown_));
    };
    const QString full = pick(table.smallestFull);
    const QString seventy = pick(table.smallest70);
    const QString most = pick(table.mostLight);
    table_widget_->FitColumnsToContents();
    // Whose fields the picks serve: the user's eyepieces, or the design's. The weighing leaves
    // out an eyepiece off the sky on the rows' design (the rows differ in their flat only), and
    // the legend says why.
    QStringList names;
    QString leftOut;
    const auto weighed =
        std::find_if(table.rows.begin(), table.rows.end(),
                     [](const analysis::RowResult& row) { return row.Completed(); });
    for (const analysis::Eyepiece& e : weighedSet_) {
        const std::optional<analysis::OffTheSky> why =
            weighed == table.rows.end() ? std::nullopt
                                        : analysis::FieldOffTheSky(weighed->values, e);
        if (why)
            leftOut += QStringLiteral("<br>") + OffTheSkyText(e, *why, shown_).toHtmlEscaped();
        else
            names << EyepieceName(e, shown_).toHtmlEscaped();
    }
    QString eyepieces = QTr("de l'oculaire de la conception");
    if (!names.isEmpty())
        eyepieces = QTr("de chacun de vos oculaires (%1)").arg(names.join(QStringLiteral(", ")));
    status_->setText(
        // xgettext:no-c-format
        QTr("<b>plein champ</b> : le plus petit miroir qui éclaire tout le champ %5 "
            "(100 %) : <b>%1</b><br><b>≥ 70 %</b> : le plus petit qui garde au moins "
            "70 % de lumière au bord du champ %5 (70% est acceptable) : <b>%2</b>"
            "<br><b>le plus de lumière</b> : la lumière moyenne tracée sur le champ de "
            "l'oculaire le plus large, fois (1 − (s/D)²) pour l'ombre du secondaire, en "
            "% d'un miroir sans obstruction (colonne « Lumière du champ ») : <b>%6</b>"
            "<br><span style='background:%3'>&nbsp;obstruction "
            "≥ %8&nbsp;</span> <span style='background:%4'>&nbsp;obstruction ≥ "
            "%9&nbsp;</span> (idéal &lt; %9 voire &lt; %8)%7")
            .arg(full, seventy, MeaningColour(Meaning::Obstruction25, palette()).name(),
                 MeaningColour(Meaning::Obstruction30, palette()).name(), eyepieces, most, leftOut,
                 Utf8(FigureFormat(shown_).Digits(Quantity::Plain, 0.25, 2)),
                 Utf8(FigureFormat(shown_).Digits(Quantity::Plain, 0.3, 1))));
}

void StockChooserWindow::ShowFocuser() {
    if (!focuserKnown_) return;  // no table yet
    focuser_->setText(QTr("Lumière du champ tracée : %1.").arg(FocuserTracedText(tracedBore_, shown_)));
}

void StockChooserWindow::Retranslate() {
    setWindowTitle(QTr("Choix du miroir secondaire"));
    if (shown_.unit == LengthUnit::Inch) {
        intro_->setText(
            QTr("Le calcul complet de la conception refait pour chaque miroir secondaire vendu "
                "en pouces (avec le chanfrein de la conception) et pour le miroir de la "
                "conception. Double-cliquez une ligne pour l'utiliser."));
        sizesLabel_->setText(QTr("Autres petits axes (in) :"));
        moreSizes_->setPlaceholderText(QTr("par exemple 2,6 3,1/0,04"));
    } else {
        intro_->setText(
            QTr("Le calcul complet de la conception refait pour chaque miroir secondaire du "
                "commerce (chanfrein 0,5 mm jusqu'à 60 mm, 1 mm au-delà) et pour le "
                "miroir de la conception. Double-cliquez une ligne pour l'utiliser."));
        sizesLabel_->setText(QTr("Autres petits axes (mm) :"));
        moreSizes_->setPlaceholderText(QTr("par exemple 63 82,5"));
    }
    moreSizes_->setToolTip(
        QTr("Des petits axes séparés par des blancs, chacun avec le chanfrein de la conception, "
            "ou suivi du sien après une barre oblique : 66,04/0,5. Une taille peut nommer son "
            "unité : 2,6in, 2,6\", 66,04mm."));
    model_->Retranslate();
    use_->setText(QTr("Utiliser ce miroir"));
    close_->setText(QTr("Fermer"));
    ShowFocuser();
}

void StockChooserWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // The rows come as numbers and identifiers: their words, the remarks and the legend
        // are written again in the new language, with no new calculation.
        Retranslate();
        if (table_) ShowPicks();
    }
    QWidget::changeEvent(event);
}

QSize StockChooserWindow::sizeHint() const {
    // Room for the legend's few lines that come with the picks.
    return QWidget::sizeHint() + QSize(0, 4 * status_->fontMetrics().lineSpacing());
}

void StockChooserWindow::UseRow(int row) {
    // The flat the row shows, whatever has changed since the table was made.
    if (row < 0 || row >= model_->rowCount()) return;
    const analysis::Candidate& candidate = model_->Candidates()[row];
    emit flatChosen(
        {{Field::MinorAxis, candidate.minorAxisMm}, {Field::Chamfer, candidate.chamferMm}});
}

}  // namespace zyk::ui
