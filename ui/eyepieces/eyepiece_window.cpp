// SPDX-License-Identifier: GPL-3.0-or-later
#include "eyepieces/eyepiece_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "app/app_context.h"
#include "drawing/completed_design.h"
#include "drawing/eyepiece_text.h"
#include "drawing/field_colours.h"
#include "drawing/focuser_text.h"
#include "drawing/texts.h"
#include "eyepieces/focuser_inputs.h"
#include "number_text.h"
#include "widgets/fitting_table.h"
#include "work/background_task.h"
#include "work/design_follower.h"

namespace zyk::ui {

namespace {

using analysis::EyepieceFigures;
using RowId = EyepieceSetModel::RowId;

// A line of the state in the red of what is refused.
QString RefusedLine(const QWidget& window, const QString& html) {
    // The html goes in unescaped, so plain text must be escaped by the caller. Passing both
    // arguments in one call keeps a % in the html from being taken for a marker.
    return QStringLiteral("<span style='color:%1'>%2</span>")
        .arg(MeaningColour(Meaning::Refused, window.palette()).name(), html);
}

}  // namespace

// The order matters at the end: the follower uses the task, and Retranslate asks the follower for
// its latest design, so both must exist before it runs. LoadRows comes last and fills the table
// once its model and presentation are in place.
EyepieceWindow::EyepieceWindow(AppContext& app, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), store_(app.Eyepieces()) {
    setObjectName(QStringLiteral("MesOculaires"));
    auto* layout = new QVBoxLayout(this);

    intro_ = new QLabel(this);
    intro_->setWordWrap(true);
    layout->addWidget(intro_);

    model_ = new EyepieceSetModel(this);
    table_ = new FittingTable(9, 3, this);
    table_->setObjectName(QStringLiteral("oculaires"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    layout->addWidget(table_, 1);
    // The model sends edited() for typed cells only. Adding, removing and moving rows go through
    // the buttons below, which call RowsChanged themselves.
    connect(model_, &EyepieceSetModel::edited, this, &EyepieceWindow::RowsChanged);
    connect(table_->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &EyepieceWindow::UseRow);
    // A figure cannot be edited: a double click there uses the row.
    connect(table_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.column() >= kEyepieceInputs) UseRow(index.row());
    });

    auto* editing = new QHBoxLayout;
    const auto button = [&](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        editing->addWidget(b);
        return b;
    };
    add_ = button("ajouter");
    remove_ = button("supprimer");
    up_ = button("monter");
    down_ = button("descendre");
    editing->addStretch(1);
    layout->addLayout(editing);
    connect(add_, &QPushButton::clicked, this, [this] {
        // A second guard beside the disabled button: the stored set may not grow beyond this
        // number.
        if (model_->rowCount() >= kMaxKeptEyepieces) return;
        model_->AppendRow({});
        const QModelIndex name = model_->index(model_->rowCount() - 1, 0);
        table_->setCurrentIndex(name);
        RowsChanged();
        table_->edit(name);
    });
    connect(remove_, &QPushButton::clicked, this, [this] {
        const int row = SelectedRow();
        if (row < 0) return;
        model_->RemoveRow(row);
        RowsChanged();
    });
    connect(up_, &QPushButton::clicked, this, [this] { MoveRow(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { MoveRow(1); });

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("etat"));
    status_->setWordWrap(true);
    status_->setTextFormat(Qt::RichText);
    layout->addWidget(status_);

    focuser_ = new FocuserInputs(this);
    focuser_->SetPresentation(app.Shown());
    model_->SetPresentation(app.Shown());
    layout->addWidget(focuser_);
    connect(focuser_, &FocuserInputs::edited, this, [this] {
        // Texts set by the program are not typing. Without the flag, LoadRows and a change of
        // presentation could save and restart the trace.
        if (!filling_) RowsChanged();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    use_ = new QPushButton(this);
    use_->setObjectName(QStringLiteral("utiliser"));
    buttons->addWidget(use_);
    close_ = new QPushButton(this);
    buttons->addWidget(close_);
    layout->addLayout(buttons);
    // The state's lines wrap in a narrower window: the table gives up the room.
    KeepWrappedTextsWhole(*this);
    connect(use_, &QPushButton::clicked, this, [this] { UseRow(SelectedRow()); });
    connect(close_, &QPushButton::clicked, this, &QWidget::close);

    // Created before the follower, which keeps a reference to it.
    task_ = std::make_unique<BackgroundTask>();
    // The follower decides when a trace starts; the window asks through Offer and Redo, and
    // StartTrace is what it runs.
    follower_ = new DesignFollower(*this, *task_, [this](auto design) { StartTrace(design); });
    // Another unit or separator: the same figures written again, the texts shown converted.
    connect(&app, &AppContext::presentationChanged, this, [this] {
        // Converting the focuser's texts may signal an edit, which must not be taken for the
        // user's.
        filling_ = true;
        focuser_->SetPresentation(app_.Shown());
        filling_ = false;
        model_->SetPresentation(app_.Shown());
        table_->WidenToTypical(TypicalEyepieceTexts(app_.Shown()));
        // The model rewrites its cells at once, but the state's lines are composed during a trace,
        // so the trace runs again to write them in the new form.
        if (follower_->Latest()) follower_->Redo();
    });
    Retranslate();
    LoadRows();
}

EyepieceWindow::~EyepieceWindow() {
    // From here on an edit signalled during the teardown must not reach RowsChanged, which would
    // ask for new work on the task about to be destroyed.
    focuser_->disconnect(this);
    model_->disconnect(this);
    // Stops the trace and waits for its end, while everything it uses is still there.
    task_.reset();
}

// Fills the window from the store without saving back or starting a trace.
void EyepieceWindow::LoadRows() {
    filling_ = true;
    model_->SetRows(store_.Rows());
    focuser_->SetTexts(store_.TravelText(), store_.BoreText());
    // Set by hand because RowsChanged, which normally passes the bore on, is held off while
    // filling.
    model_->SetBore(focuser_->Bore());
    filling_ = false;
    add_->setEnabled(model_->rowCount() < kMaxKeptEyepieces);
    table_->WidenToTypical(TypicalEyepieceTexts(app_.Shown()));
}

void EyepieceWindow::SeedIfEmpty(const QString& focal, const QString& field) {
    // Rows the user already has are left untouched. The new row does not go through RowsChanged:
    // it is saved with the next change and traced with the next StartTrace.
    if (model_->rowCount() > 0) return;
    model_->AppendRow({QTr("Oculaire de la conception"), focal, field, QString(), QString()});
    add_->setEnabled(model_->rowCount() < kMaxKeptEyepieces);
}

int EyepieceWindow::SelectedRow() const {
    const auto selected = table_->selectionModel()->selectedRows();
    if (!selected.isEmpty()) return selected.front().row();
    // A cell can be current without its row being selected. -1 means there is neither, and callers
    // must test for it.
    return table_->currentIndex().isValid() ? table_->currentIndex().row() : -1;
}

void EyepieceWindow::MoveRow(int by) {
    const int from = SelectedRow(), to = from + by;
    // Both ends are tested: with nothing selected, from is -1 and a move down would give to = 0,
    // which alone looks valid.
    if (from < 0 || to < 0 || to >= model_->rowCount()) return;
    model_->MoveRow(from, to);
    // The selection follows the row, so pressing the button again moves the same one further.
    table_->selectRow(to);
    RowsChanged();
}

// The common path of every change by the user, in the rows or in the focuser: the button's limit,
// the bore, the saving, the greyed figures and then a new trace.
void EyepieceWindow::RowsChanged() {
    // The settings keep no more rows than this.
    add_->setEnabled(model_->rowCount() < kMaxKeptEyepieces);
    model_->SetBore(focuser_->Bore());
    // The raw texts are saved, so a half-typed row is kept as well.
    store_.Save(model_->Texts(), focuser_->TravelText(), focuser_->BoreText());
    // The figures already known stay, greyed, until the work brings the new ones; the work
    // going on is superseded.
    ShowKnownFigures();
    follower_->Redo();
}

void EyepieceWindow::Follow(std::shared_ptr<const CompletedDesign> design) {
    follower_->Offer(std::move(design));
}

const EyepieceFigures* EyepieceWindow::Known(const analysis::Eyepiece& eyepiece) const {
    // Figures hold for one design only. The pointers are compared, so the same values in a new
    // design object count as unknown.
    if (!known_.design || known_.design != follower_->Latest()) return nullptr;
    for (const EyepieceFigures& figures : known_.rows)
        if (SameEyepiece(figures.eyepiece, eyepiece)) return &figures;
    return nullptr;
}

void EyepieceWindow::ShowKnownFigures() {
    for (const EyepieceSetModel::Entry& entry : model_->Set())
        if (const EyepieceFigures* known = Known(entry.eyepiece))
            model_->ShowFigures(entry.id, *known, true, true);
}

void EyepieceWindow::StartTrace(std::shared_ptr<const CompletedDesign> design) {
    // Stays false until TraceEnded, so also after a failure or a cancelled trace.
    ready_ = false;
    const auto& v = design->state.DesignValues;
    const Presentation& p = app_.Shown();
    status_->setText(QTr("Conception : D %1, F %2, petit axe %3. Tracé des rayons en cours ...")
                         .arg(Figure(Quantity::Length, v.PrimaryDiameter, 0, p),
                              Figure(Quantity::Length, v.PrimaryFocal, 0, p),
                              Figure(Quantity::Length, v.MinorAxis, 2, p)));
    // Puts back the greyed figures of rows whose eyepiece was in the last table, for instance
    // after a number was changed and then restored.
    ShowKnownFigures();
    // The rows as they stand now, each by its identity: figures find their row wherever it has
    // gone meanwhile, and none of a row that has gone or changed its eyepiece.
    std::vector<analysis::Eyepiece> set;
    // Runs parallel to set: result i belongs to ids[i], whatever unreadable rows lie between them
    // in the table.
    std::vector<RowId> ids;
    for (const EyepieceSetModel::Entry& entry : model_->Set()) {
        set.push_back(entry.eyepiece);
        ids.push_back(entry.id);
    }
    // Shared by the work, which fills it, and by the end callback, which reads it once the work is
    // over.
    auto result = std::make_shared<analysis::EyepieceTable>();
    // The travel and the bore are read here and captured by value, because widgets may not be
    // touched from the working thread. The first function does the calculation, the second
    // receives its outcome.
    task_->Start(
        [this, design, result, set, ids, travel = focuser_->Travel(),
         bore = focuser_->Bore()](const RunControl& control) {
            // The panel's model of each eyepiece (the core's edge search, long on a design
            // bound by rounding) stops with the work.
            CalculationState state = design->state;
            // The design is shared and const, so the stop flag goes into a copy of its state.
            state.Control.stop = control.stop;
            *result = analysis::CalculateEyepieceTable(
                state, set, travel, bore, control, [&](std::size_t i, const EyepieceFigures& row) {
                    // The panel's figures go to the GUI thread as each row is ready, before the
                    // traces are done. The row is copied, since the table may have moved on when
                    // the posted call runs.
                    task_->Post(
                        [this, id = ids[i], row] { model_->ShowFigures(id, row, false, false); });
                });
        },
        [this, design, result, ids, bore = focuser_->Bore()](const WorkOutcome& outcome) {
            if (outcome.Failed()) {
                ShowFailure(*status_, outcome);
                return;
            }
            // A superseded or stopped trace leaves no mark: known_ keeps the last complete table
            // and the state's line is left to the next trace.
            if (!outcome.Completed() || result->cancelled) return;
            TraceEnded(design, ids, *result, bore);
        });
}

void EyepieceWindow::TraceEnded(std::shared_ptr<const CompletedDesign> design,
                                const std::vector<RowId>& ids, const analysis::EyepieceTable& table,
                                std::optional<double> bore) {
    // Kept with its design, so Known can refuse these figures once another design is the latest.
    known_ = {design, table.rows};
    // Greys nothing: the figures are final for this design. ShowFigures drops those whose row was
    // removed or changed during the trace.
    for (std::size_t i = 0; i < table.rows.size() && i < ids.size(); ++i)
        model_->ShowFigures(ids[i], table.rows[i], true, false);
    table_->FitColumnsToContents();
    const auto& v = design->state.DesignValues;
    QString offTheSky;
    for (const EyepieceFigures& row : table.rows)
        if (row.offTheSky)
            offTheSky += QStringLiteral("<br>") +
                         RefusedLine(*this, OffTheSkyText(row, app_.Shown()).toHtmlEscaped());
    const Presentation& p = app_.Shown();
    // All six arguments go in one call, so the % signs inside the figures and messages are not
    // taken for markers. The label shows rich text, hence the escaping of the plain texts.
    status_->setText(
        // xgettext:no-c-format
        QTr("Conception : D %1, F %2, petit axe %3, 'x' %4. "
            "Lumière en % de celle du miroir au centre du champ. Chaque oculaire est tracé avec "
            "son diaphragme quand il est donné, sinon avec son champ apparent / grossissement, "
            "comme le panneau.%5<br>%6")
            .arg(Figure(Quantity::Length, v.PrimaryDiameter, 0, p),
                 Figure(Quantity::Length, v.PrimaryFocal, 0, p),
                 Figure(Quantity::Length, v.MinorAxis, 2, p),
                 Figure(Quantity::Length, v.FocusMargin, 1, p), offTheSky,
                 BoreSummary(table.rows, bore, p).toHtmlEscaped()));
    // Set before the signal, so a receiver of tableReady already sees the table as ready.
    ready_ = true;
    ++tablesComputed_;
    emit tableReady();
}

void EyepieceWindow::UseRow(int row) {
    // SelectedRow gives -1 when nothing is selected, and the button passes it on unchecked.
    if (row < 0 || row >= model_->rowCount()) return;
    if (!model_->ReadingAt(row).eyepiece) {
        status_->setText(
            QTr("<span style='color:#b00000'>Cette ligne n'est pas un "
                "oculaire complet : corrigez les cases en rouge.</span>"));
        return;
    }
    const EyepieceRowTexts& texts = model_->TextsAt(row);
    const auto text = [&](EyepieceColumn c) {
        // The typed text is handed on, not the number read from it, because the receiver is given
        // texts for the panel's fields.
        return NormalizeDecimal(texts[static_cast<int>(c)].trimmed().toStdString(),
                                app_.Shown().decimal);
    };
    // Focal length and apparent field are all that is sent; the field stop and y stay in this
    // window.
    emit eyepieceChosen({{Field::EyepieceFocal, text(EyepieceColumn::Focal)},
                         {Field::EyepieceField, text(EyepieceColumn::Field)}});
}

void EyepieceWindow::Retranslate() {
    setWindowTitle(QTr("Mes oculaires"));
    intro_->setText(
        QTr("Vos oculaires, gardés d'une session à l'autre, et leurs chiffres sur la "
            "dernière conception calculée. Double-cliquez le numéro d'une ligne (ou "
            "« Utiliser cet oculaire ») pour calculer la conception avec cet oculaire."));
    model_->Retranslate();
    add_->setText(QTr("Ajouter"));
    remove_->setText(QTr("Supprimer"));
    up_->setText(QTr("Monter"));
    down_->setText(QTr("Descendre"));
    use_->setText(QTr("Utiliser cet oculaire"));
    close_->setText(QTr("Fermer"));
    // With a design known, the line belongs to the trace and is not overwritten here.
    if (!follower_->Latest()) status_->setText(NoDesignYetText());
}

void EyepieceWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // Retranslate needs the follower, which the constructor creates before its own call.
        Retranslate();
        // The figures' words and the state's lines are written as the table is traced: the
        // same design traced again writes them in the new language.
        if (follower_->Latest()) follower_->Redo();
    }
    // The base class still receives the event, whatever its type.
    QWidget::changeEvent(event);
}

}  // namespace zyk::ui
