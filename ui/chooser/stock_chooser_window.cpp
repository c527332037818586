// SPDX-License-Identifier: GPL-3.0-or-later
#include "chooser/stock_chooser_window.h"

#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "drawing/completed_design.h"
#include "drawing/focuser_text.h"
#include "drawing/eyepiece_text.h"
#include "drawing/texts.h"
#include "errors.h"
#include "translate.h"
#include "settings/eyepiece_set.h"
#include "settings/settings.h"
#include "widgets/fitting_table.h"
#include "work/background_task.h"
#include "work/design_follower.h"

namespace zyk::ui {

namespace {

using analysis::RowResult;

struct Column {
    const char* title;  // French; translated where it is shown
    std::optional<Caption> line;  // the result line it shows, none for the flat's own texts
};

const Column kColumns[] = {
    {N_("Petit axe"), std::nullopt},
    {N_("Chanfrein"), std::nullopt},
    {"ZYK", Caption::res3},
    {N_("ZYK (angle)"), Caption::res4},
    {N_("Obstruction"), Caption::res2},
    {N_("Décalage"), Caption::res5},
    {N_("Grand axe"), Caption::res6},
    {N_("Tube B."), Caption::res11},
    {N_("P.oc. C."), Caption::res12},
    {N_("Bord du champ"), Caption::res31},
    {N_("Lumière du champ"), std::nullopt},
    {N_("Remarques"), std::nullopt},
};
constexpr int kColumnCount = sizeof kColumns / sizeof kColumns[0];
constexpr int kRemarks = kColumnCount - 1;
constexpr int kFieldLight = kColumnCount - 2;

// The obstruction's two ranks, as its caption puts them ("idéal < 0.3 voir < 0.25").
const QColor kObstruction25(255, 232, 196);
const QColor kObstruction30(255, 196, 176);
const QColor kPicked(196, 236, 196);

QStringList ColumnTitles() {
    QStringList titles;
    for (const Column& column : kColumns) titles << QTr(column.title);
    return titles;
}

QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

// What each column typically holds, in bold as the design's row: its width before the table is
// filled.
const char* const kTypical[kColumnCount] = {
    "82.5",    "0.5",      "20.75 mm", "0.79°  (47.6')",
    "0.233",   "3.173 mm", "99.0 mm",  "320.0 mm",
    "37.5 mm", "~ 83%",    "94.6 %",   "conception, plein champ, le plus de lumière",
};

}  // namespace

StockChooserWindow::StockChooserWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("ChoixSecondaire"));
    task_ = new BackgroundTask(this);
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
    moreSizes_->setText(ChooserFurtherSizes());
    connect(moreSizes_, &QLineEdit::editingFinished, follower_, &DesignFollower::Redo);
    connect(moreSizes_, &QLineEdit::editingFinished, this,
            [this] { SetChooserFurtherSizes(moreSizes_->text()); });

    table_widget_ = new FittingTable(kColumnCount, 16, 5, this);
    table_widget_->setObjectName(QStringLiteral("table"));
    // Before the typical widths are taken: a title may be the column's widest text.
    table_widget_->setHorizontalHeaderLabels(ColumnTitles());
    table_widget_->verticalHeader()->hide();
    table_widget_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_widget_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_widget_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList typical;
    for (const char* text : kTypical) typical << QString::fromUtf8(text);
    table_widget_->WidenToTypical(typical, true);
    layout->addWidget(table_widget_, 1);
    connect(table_widget_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { UseRow(row); });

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
    connect(use_, &QPushButton::clicked, this, [this] {
        const auto selected = table_widget_->selectionModel()->selectedRows();
        if (!selected.isEmpty()) UseRow(selected.front().row());
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The picks serve the user's eyepieces: a changed set is weighed again.
    connect(&EyepieceSetStore::Instance(), &EyepieceSetStore::changed, follower_,
            &DesignFollower::Redo);
}

StockChooserWindow::~StockChooserWindow() {
    // The size box loses its focus while the children go, and would recalculate a table that
    // is being destroyed.
    moreSizes_->disconnect(this);
    moreSizes_->disconnect(follower_);
    // Stops the table and waits for its end, while everything it uses is still there.
    delete task_;
}

void StockChooserWindow::Follow(std::shared_ptr<const CompletedDesign> design) {
    follower_->Offer(std::move(design));
}

void StockChooserWindow::Recalculate(std::shared_ptr<const CompletedDesign> design) {
    ready_ = false;
    table_.reset();
    // Spans left on rows that go away corrupt the view: clear them before the rows change.
    table_widget_->clearSpans();
    try {
        candidates_ = analysis::ChooserCandidates(design->texts, moreSizes_->text().toStdString());
    } catch (const ZykError& error) {
        candidates_.clear();
        table_widget_->setRowCount(0);
        ShowProblem(Utf8(UserErrorText(error)));
        return;
    }

    table_widget_->setRowCount(static_cast<int>(candidates_.size()));
    for (int r = 0; r < table_widget_->rowCount(); ++r) {
        table_widget_->setItem(r, 0, Cell(Utf8(candidates_[r].minorAxis)));
        table_widget_->setItem(r, 1, Cell(Utf8(candidates_[r].chamfer)));
        for (int c = 2; c < kColumnCount; ++c) table_widget_->setItem(r, c, Cell(QString()));
        table_widget_->item(r, 2)->setText(QTr("calcul ..."));
    }
    status_->setText(QTr("Calcul en cours ..."));

    auto table = std::make_shared<std::optional<analysis::StockTable>>();
    // The set the picks serve, read here where the settings live and handed over as a copy.
    weighedSet_ = EyepieceSetStore::Instance().Set();
    const analysis::StockOptions options{.eyepieces = weighedSet_,
                                         .bore = EyepieceSetStore::Instance().Bore()};
    tracedBore_ = options.bore;
    focuserKnown_ = true;
    ShowFocuser();
    task_->Start(
        [this, table, design, options, candidates = candidates_](const RunControl& control) {
            *table = analysis::CalculateStockTable(
                design->texts, candidates, options, control,
                [&](std::size_t index, const RowResult& row) {
                    // Posted calls arrive before the end of their work: no row of an earlier
                    // table reaches a later one.
                    task_->Post([this, index, row] { ShowRow(index, row); });
                });
        },
        [this, table](const WorkOutcome& outcome) {
            if (outcome.Failed()) {
                ShowProblem(Utf8(outcome.failure));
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

void StockChooserWindow::ShowProblem(const QString& text) {
    status_->setText(QStringLiteral("<span style='color:#b00000'>%1</span>").arg(text.toHtmlEscaped()));
}

void StockChooserWindow::ShowRow(std::size_t index, const RowResult& row) {
    const int r = static_cast<int>(index);
    if (row.Completed()) {
        for (int c = 2; c < kFieldLight; ++c)
            table_widget_->item(r, c)->setText(Utf8(row.lines.at(*kColumns[c].line)));
    } else {
        table_widget_->setSpan(r, 2, 1, kFieldLight - 2);
        table_widget_->item(r, 2)->setText(Utf8(row.StopReason()));
    }
    QStringList remarks;
    if (row.candidate.own) remarks << QTr("conception");
    if (row.outcome == RunOutcome::Warned) remarks << QTr("tube trop petit !");
    table_widget_->item(r, kRemarks)->setText(remarks.join(QStringLiteral(", ")));
    if (row.outcome == RunOutcome::Warned)
        table_widget_->item(r, kRemarks)->setToolTip(Utf8(row.messages.front()));

    const QColor shade = row.ObstructionAtLeast(0.3L)    ? kObstruction30
                         : row.ObstructionAtLeast(0.25L) ? kObstruction25
                                                         : QColor();
    for (int c = 0; c < kColumnCount; ++c) {
        QTableWidgetItem* item = table_widget_->item(r, c);
        if (shade.isValid()) item->setBackground(shade);
        if (row.candidate.own) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
    }
}

void StockChooserWindow::ShowPicks() {
    const analysis::StockTable& table = *table_;
    const auto mark = [&](const std::optional<std::size_t>& pick, const QString& what) {
        if (!pick) return QTr("aucun");
        QTableWidgetItem* item = table_widget_->item(static_cast<int>(*pick), kRemarks);
        const QString text = item->text();
        item->setText(text.isEmpty() ? what : text + QStringLiteral(", ") + what);
        for (int c : {0, kRemarks})
            table_widget_->item(static_cast<int>(*pick), c)->setBackground(kPicked);
        return Utf8(table.rows[*pick].candidate.minorAxis) + QStringLiteral(" mm");
    };
    // The field light is known once the whole table has been weighed.
    for (std::size_t i = 0; i < table.rows.size(); ++i)
        if (const auto& light = table.rows[i].fieldLight)
            table_widget_->item(static_cast<int>(i), kFieldLight)
                ->setText(PercentText(*light));
    const QString full = mark(table.smallestFull, QTr("plein champ"));
    // xgettext:no-c-format
    const QString seventy = mark(table.smallest70, QTr("≥ 70 %"));
    const QString most = mark(table.mostLight, QTr("le plus de lumière"));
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
        const std::optional<std::string> why = weighed == table.rows.end()
                                                   ? std::nullopt
                                                   : analysis::FieldOffTheSky(weighed->values, e);
        if (why)
            leftOut += QStringLiteral("<br>") + Utf8(ErrorBoxText(*why)).toHtmlEscaped();
        else
            names << EyepieceName(e).toHtmlEscaped();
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
                       "≥ 0.25&nbsp;</span> <span style='background:%4'>&nbsp;obstruction ≥ "
                       "0.3&nbsp;</span> (idéal &lt; 0.3 voir &lt; 0.25)%7")
            .arg(full, seventy, kObstruction25.name(), kObstruction30.name(), eyepieces, most,
                 leftOut));
}

void StockChooserWindow::ShowFocuser() {
    if (!focuserKnown_) return;  // no table yet
    focuser_->setText(QTr("Lumière du champ tracée : %1.").arg(FocuserTracedText(tracedBore_)));
}

void StockChooserWindow::Retranslate() {
    setWindowTitle(QTr("Choix du miroir secondaire"));
    intro_->setText(
        QTr("Le calcul complet de la conception refait pour chaque miroir secondaire du "
            "commerce (chanfrein 0,5 mm jusqu'à 60 mm, 1 mm au-delà) et pour le "
            "miroir de la conception. Double-cliquez une ligne pour l'utiliser."));
    sizesLabel_->setText(QTr("Autres petits axes (mm) :"));
    moreSizes_->setPlaceholderText(QTr("par exemple 63 82,5"));
    table_widget_->setHorizontalHeaderLabels(ColumnTitles());
    use_->setText(QTr("Utiliser ce miroir"));
    close_->setText(QTr("Fermer"));
    ShowFocuser();
}

void StockChooserWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        Retranslate();
        // The rows' texts, the remarks and the legend are written as the table is computed:
        // the same design computed again writes them in the new language.
        if (follower_->Latest()) follower_->Redo();
    }
    QWidget::changeEvent(event);
}

QSize StockChooserWindow::sizeHint() const {
    // Room for the legend's few lines that come with the picks.
    return QWidget::sizeHint() + QSize(0, 4 * status_->fontMetrics().lineSpacing());
}

void StockChooserWindow::UseRow(int row) {
    if (row < 0 || row >= static_cast<int>(candidates_.size())) return;
    const analysis::Candidate& candidate = candidates_[row];
    emit flatChosen({{Field::sec1t, candidate.minorAxis}, {Field::chanf1t, candidate.chamfer}});
}

}  // namespace zyk::ui
