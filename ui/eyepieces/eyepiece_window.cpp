// SPDX-License-Identifier: GPL-3.0-or-later
#include "eyepieces/eyepiece_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "drawing/completed_design.h"
#include "drawing/eyepiece_text.h"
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

const char* const kTitles[EyepieceWindow::kColumnCount] = {
    N_("Nom"),
    N_("Focale\n(mm)"),
    N_("Champ\napparent (°)"),
    N_("Diaphragme\n(mm)"),
    "y\n(mm)",
    N_("Grossis-\nsement"),
    N_("Pupille\nde sortie"),
    N_("Champ\nréel"),
    N_("Rayon\ndu champ"),
    N_("Bord\n(panneau)"),
    N_("Bord tracé :\nminimum"),
    N_("Bord tracé :\nmoyenne"),
    N_("Moyenne\nsur le champ"),
    N_("Pertes (mag)\nbord / champ"),
    N_("Course\nnécessaire"),
    N_("Mise au point"),
    N_("Porte-oculaire\nnécessaire"),
};

const char* const kTips[EyepieceWindow::kColumnCount] = {
    N_("Le nom de l'oculaire, libre."),
    N_("La focale de l'oculaire (mm)."),
    N_("Le champ apparent de l'oculaire (degrés)."),
    N_("Le diamètre du diaphragme de champ (mm), s'il est connu : il définit le champ réel plus "
       "exactement que le champ apparent."),
    N_("La position du foyer de l'oculaire par rapport à son épaulement (mm) : négative quand le "
       "foyer est dans le fût, positive quand il est au-dessus (voir le croquis sous le tableau) ; "
       "vide : 0."),
    N_("Le grossissement, calculé comme sur le panneau."),
    N_("La pupille de sortie, calculée comme sur le panneau."),
    N_("Le champ réel sur le ciel : champ apparent / grossissement, ou 2·atan(diaphragme / 2F)."),
    N_("Le rayon du champ dans le plan focal."),
    N_("La lumière au bord du champ, telle que le panneau l'afficherait avec cet oculaire."),
    N_("Tracé de rayons : la lumière la plus faible sur le bord du champ et sa direction."),
    N_("Tracé de rayons : la lumière moyenne sur le bord du champ."),
    N_("Tracé de rayons : la lumière moyenne sur toute la surface du champ."),
    N_("Les pertes au bord (minimum) et sur le champ, en magnitudes : -2,5·log10(lumière / 100)."),
    N_("De combien sortir le porte-oculaire pour la mise au point : 'x' - y."),
    N_("La mise au point comparée à la course du porte-oculaire."),
    N_("Tracé de rayons : le diamètre intérieur du tube de tirage, sorti pour la mise au point de "
       "cet oculaire, qui ne coupe aucune lumière de son champ. Calculé quand le diamètre de votre "
       "porte-oculaire est donné ; en rouge quand votre porte-oculaire coupe la lumière."),
};

// The traced figures' colour while newer ones are being computed.
const QColor kStale(150, 150, 150);
const QColor kBad(255, 200, 200);
// What cannot be: a focus out of reach, an eyepiece off the sky.
const QColor kRefused(176, 0, 0);

QTableWidgetItem* FigureCell(const QString& text = QString()) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// What each column typically holds, as the table writes it: its width before the figures are
// in, so that the window opens with every column in sight and keeps its size when they come.
QStringList TypicalTexts() {
    EyepieceFigures row;
    row.magnification = 125;
    row.exitPupil = 2.4;
    row.trueField = 0.66;
    row.fieldRadiusMm = 8.59;
    row.edgeLeast = 78.5;
    row.edgeLeastAzimuthDeg = 0;  // "vers l'ouverture du tube", the longest direction's name
    row.edgeMean = 86.1;
    row.fieldMean = 94.6;
    row.edgeLossMag = 0.26;
    row.fieldLossMag = 0.06;
    row.travelNeeded = 15;
    row.focus = analysis::FocusVerdict::TooFarOut;
    row.boreNeeded = 47.62;
    QStringList texts{QTr("Oculaire de la conception"), QStringLiteral("12.5"),
                      QStringLiteral("82"), QStringLiteral("21.5"), QStringLiteral("-6")};
    texts << MagnificationText(row) << ExitPupilText(row) << TrueFieldText(row)
          << FieldRadiusText(row) << QStringLiteral("~ 83%") << TracedTexts(row)
          << TravelNeededText(row) << FocusVerdictText(row) << BoreNeededText(row);
    return texts;
}

bool SameEyepiece(const analysis::Eyepiece& a, const analysis::Eyepiece& b) {
    return a.focal == b.focal && a.apparentField == b.apparentField && a.fieldStop == b.fieldStop &&
           a.y == b.y;
}

}  // namespace

EyepieceWindow::EyepieceWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("MesOculaires"));
    auto* layout = new QVBoxLayout(this);

    intro_ = new QLabel(this);
    intro_->setWordWrap(true);
    layout->addWidget(intro_);

    table_ = new FittingTable(kColumnCount, 9, 3, this);
    table_->setObjectName(QStringLiteral("oculaires"));
    for (int c = 0; c < kColumnCount; ++c) table_->setHorizontalHeaderItem(c, new QTableWidgetItem);
    RetranslateHeaders();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    layout->addWidget(table_, 1);
    connect(table_, &QTableWidget::itemChanged, this, [this] {
        if (!filling_) RowsChanged();
    });
    connect(table_->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &EyepieceWindow::UseRow);
    // A figure cannot be edited: a double click there uses the row.
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column >= kEyepieceInputs) UseRow(row);
    });

    auto* editing = new QHBoxLayout;
    const auto button = [&](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        editing->addWidget(b);
        return b;
    };
    add_ = button("ajouter");
    QPushButton* remove = remove_ = button("supprimer");
    QPushButton* up = up_ = button("monter");
    QPushButton* down = down_ = button("descendre");
    editing->addStretch(1);
    layout->addLayout(editing);
    connect(add_, &QPushButton::clicked, this, [this] {
        if (table_->rowCount() >= kMaxKeptEyepieces) return;
        AddRow({});
        table_->setCurrentCell(table_->rowCount() - 1, 0);
        RowsChanged();
        table_->editItem(table_->item(table_->rowCount() - 1, 0));
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        const int row = SelectedRow();
        if (row < 0) return;
        table_->removeRow(row);
        RowsChanged();
    });
    connect(up, &QPushButton::clicked, this, [this] { MoveRow(-1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveRow(1); });

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("etat"));
    status_->setWordWrap(true);
    status_->setTextFormat(Qt::RichText);
    layout->addWidget(status_);

    focuser_ = new FocuserInputs(this);
    layout->addWidget(focuser_);
    connect(focuser_, &FocuserInputs::edited, this, [this] {
        if (!filling_) RowsChanged();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    use_ = new QPushButton(this);
    use_->setObjectName(QStringLiteral("utiliser"));
    buttons->addWidget(use_);
    auto* close = close_ = new QPushButton(this);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // The state's lines wrap in a narrower window: the table gives up the room.
    KeepWrappedTextsWhole(*this);
    connect(use_, &QPushButton::clicked, this, [this] { UseRow(SelectedRow()); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    task_ = new BackgroundTask(this);
    follower_ = new DesignFollower(*this, *task_, [this](auto design) { StartTrace(design); });
    Retranslate();
    LoadRows();
}

EyepieceWindow::~EyepieceWindow() {
    focuser_->disconnect(this);
    table_->disconnect(this);
    // Stops the trace and waits for its end, while everything it uses is still there.
    delete task_;
}

void EyepieceWindow::LoadRows() {
    filling_ = true;
    for (const EyepieceRowTexts& row : EyepieceSetStore::Instance().Rows()) AddRow(row);
    focuser_->SetTexts(EyepieceSetStore::Instance().TravelText(),
                       EyepieceSetStore::Instance().BoreText());
    filling_ = false;
    CheckCells();
    table_->WidenToTypical(TypicalTexts());
}

void EyepieceWindow::SeedIfEmpty(const QString& focal, const QString& field) {
    if (table_->rowCount() > 0) return;
    filling_ = true;
    AddRow({QTr("Oculaire de la conception"), focal, field, QString(), QString()});
    filling_ = false;
    CheckCells();
}

void EyepieceWindow::AddRow(const EyepieceRowTexts& texts) {
    const bool filling = std::exchange(filling_, true);
    const int r = table_->rowCount();
    table_->insertRow(r);
    for (int c = 0; c < kEyepieceInputs; ++c) {
        auto* item = new QTableWidgetItem(texts[c]);
        if (c != static_cast<int>(EyepieceColumn::Name))
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table_->setItem(r, c, item);
    }
    for (int c = kEyepieceInputs; c < kColumnCount; ++c) table_->setItem(r, c, FigureCell());
    filling_ = filling;
}

std::vector<EyepieceRowTexts> EyepieceWindow::RowTexts() const {
    std::vector<EyepieceRowTexts> rows;
    for (int r = 0; r < table_->rowCount(); ++r) {
        EyepieceRowTexts row;
        for (int c = 0; c < kEyepieceInputs; ++c)
            if (const QTableWidgetItem* item = table_->item(r, c)) row[c] = item->text();
        rows.push_back(row);
    }
    return rows;
}

int EyepieceWindow::SelectedRow() const {
    const auto selected = table_->selectionModel()->selectedRows();
    if (!selected.isEmpty()) return selected.front().row();
    return table_->currentRow();
}

void EyepieceWindow::MoveRow(int by) {
    const int from = SelectedRow(), to = from + by;
    if (from < 0 || to < 0 || to >= table_->rowCount()) return;
    filling_ = true;
    for (int c = 0; c < kColumnCount; ++c) {
        QTableWidgetItem* a = table_->takeItem(from, c);
        QTableWidgetItem* b = table_->takeItem(to, c);
        table_->setItem(from, c, b);
        table_->setItem(to, c, a);
    }
    filling_ = false;
    table_->selectRow(to);
    RowsChanged();
}

void EyepieceWindow::CheckCells() {
    const bool filling = std::exchange(filling_, true);
    set_.clear();
    rowOf_.clear();
    const std::vector<EyepieceRowTexts> rows = RowTexts();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const EyepieceRowReading reading = ReadEyepieceRow(rows[r]);
        for (int c = 0; c < kEyepieceInputs; ++c) {
            QTableWidgetItem* item = table_->item(r, c);
            item->setBackground(reading.problems[c].isEmpty() ? QBrush() : QBrush(kBad));
            item->setToolTip(reading.problems[c]);
        }
        if (reading.eyepiece) {
            set_.push_back(*reading.eyepiece);
            rowOf_.push_back(r);
        } else {
            for (int c = kEyepieceInputs; c < kColumnCount; ++c) {
                table_->item(r, c)->setText(QString());
                table_->item(r, c)->setToolTip(QString());
            }
        }
    }
    // The settings keep no more rows than this.
    add_->setEnabled(table_->rowCount() < kMaxKeptEyepieces);
    filling_ = filling;
}

void EyepieceWindow::RowsChanged() {
    CheckCells();
    EyepieceSetStore::Instance().Save(RowTexts(), focuser_->TravelText(), focuser_->BoreText());
    // The figures already known stay, greyed, until the work brings the new ones.
    ShowKnownFigures();
    follower_->Redo();
}

void EyepieceWindow::Follow(std::shared_ptr<const CompletedDesign> design) {
    follower_->Offer(std::move(design));
}

const EyepieceFigures* EyepieceWindow::Known(const analysis::Eyepiece& eyepiece) const {
    if (!known_.design || known_.design != follower_->Latest()) return nullptr;
    for (const EyepieceFigures& figures : known_.rows)
        if (SameEyepiece(figures.eyepiece, eyepiece)) return &figures;
    return nullptr;
}

void EyepieceWindow::ShowFigures(int r, const EyepieceFigures& row, bool traced, bool stale) {
    const bool filling = std::exchange(filling_, true);
    // An eyepiece off the sky has no field figures: a red word stands for them, and the reason
    // is on each of its figures' cells.
    const QString offTheSky = OffTheSkyText(row);
    for (int c = kMagnification; c < kColumnCount; ++c) table_->item(r, c)->setToolTip(offTheSky);
    if (row.offTheSky) {
        for (int c = kMagnification; c < kTravelNeeded; ++c)
            table_->item(r, c)->setText(c == kTrueField ? OffTheSkyWord() : QString());
        traced = false;
    } else {
        table_->item(r, kMagnification)->setText(MagnificationText(row));
        table_->item(r, kExitPupil)->setText(ExitPupilText(row));
        table_->item(r, kTrueField)->setText(TrueFieldText(row));
        table_->item(r, kFieldRadius)->setText(FieldRadiusText(row));
        table_->item(r, kPanelEdge)->setText(Utf8(row.panelText));
    }
    table_->item(r, kTravelNeeded)->setText(TravelNeededText(row));
    table_->item(r, kFocus)->setText(FocusVerdictText(row));
    const bool unreachable = row.focus == analysis::FocusVerdict::TooFarIn ||
                             row.focus == analysis::FocusVerdict::TooFarOut;
    table_->item(r, kFocus)->setForeground(unreachable ? QBrush(kRefused) : QBrush());
    table_->item(r, kBoreNeeded)->setText(traced ? BoreNeededText(row) : QString());
    const QStringList texts = traced ? TracedTexts(row) : QStringList{};
    for (int c = kMagnification; c < kColumnCount; ++c) {
        QTableWidgetItem* item = table_->item(r, c);
        if (c >= kEdgeLeast && c <= kLosses && traced) item->setText(texts[c - kEdgeLeast]);
        if (c == kFocus) continue;
        if (c == kBoreNeeded && !stale && BoreCuts(row, focuser_->Bore())) {
            item->setForeground(QBrush(kRefused));
            continue;
        }
        if (row.offTheSky && c == kTrueField)
            item->setForeground(QBrush(kRefused));
        else
            item->setForeground(stale ? QBrush(kStale) : QBrush());
    }
    filling_ = filling;
}

void EyepieceWindow::ShowKnownFigures() {
    for (std::size_t i = 0; i < set_.size(); ++i)
        if (const EyepieceFigures* known = Known(set_[i]))
            ShowFigures(rowOf_[i], *known, true, true);
}

void EyepieceWindow::StartTrace(std::shared_ptr<const CompletedDesign> design) {
    ready_ = false;
    const auto& v = design->state.DesignValues;
    status_->setText(
        QTr("Conception : D %1 mm, F %2 mm, petit axe %3 mm. Tracé des rayons en cours ...")
            .arg(Number(v.PrimaryDiameter, 0), Number(v.PrimaryFocal, 0), Number(v.MinorAxis, 2)));
    ShowKnownFigures();
    // The rows as they stand now: a change of the rows stops this work and starts another,
    // and what this one posts after that goes nowhere.
    const int generation = ++generation_;
    auto result = std::make_shared<analysis::EyepieceTable>();
    task_->Start(
        [this, design, result, generation, set = set_, rows = rowOf_, travel = focuser_->Travel(),
         bore = focuser_->Bore()](const RunControl& control) {
            // The panel's model of each eyepiece (the core's edge search, long on a design
            // bound by rounding) stops with the work.
            CalculationState state = design->state;
            state.Control.stop = control.stop;
            *result = analysis::CalculateEyepieceTable(
                state, set, travel, bore, control, [&](std::size_t i, const EyepieceFigures& row) {
                    task_->Post([this, generation, r = rows[i], row] {
                        if (generation == generation_) ShowFigures(r, row, false, false);
                    });
                });
        },
        [this, design, result, generation, bore = focuser_->Bore()](const WorkOutcome& outcome) {
            if (generation != generation_) return;
            if (outcome.Failed()) {
                status_->setText(Utf8(outcome.failure).toHtmlEscaped());
                return;
            }
            if (!outcome.Completed() || result->cancelled) return;
            known_ = {design, result->rows};
            for (std::size_t i = 0; i < known_.rows.size() && i < rowOf_.size(); ++i)
                ShowFigures(rowOf_[i], known_.rows[i], true, false);
            table_->FitColumnsToContents();
            const auto& v = design->state.DesignValues;
            QString offTheSky;
            for (const EyepieceFigures& row : known_.rows)
                if (row.offTheSky)
                    offTheSky += QStringLiteral("<br><span style='color:#b00000'>%1</span>")
                                     .arg(OffTheSkyText(row).toHtmlEscaped());
            status_->setText(
                // xgettext:no-c-format
                QTr("Conception : D %1 mm, F %2 mm, petit axe %3 mm, 'x' %4 mm. "
                    "Lumière en % de celle du miroir au centre du champ.%5<br>%6")
                    .arg(Number(v.PrimaryDiameter, 0), Number(v.PrimaryFocal, 0),
                         Number(v.MinorAxis, 2), Number(v.FocusMargin, 1), offTheSky,
                         BoreSummary(known_.rows, bore).toHtmlEscaped()));
            ready_ = true;
            ++tablesComputed_;
            emit tableReady();
        });
}

void EyepieceWindow::UseRow(int row) {
    if (row < 0 || row >= table_->rowCount()) return;
    const EyepieceRowReading reading = ReadEyepieceRow(RowTexts()[row]);
    if (!reading.eyepiece) {
        status_->setText(
            QTr("<span style='color:#b00000'>Cette ligne n'est pas un "
                "oculaire complet : corrigez les cases en rouge.</span>"));
        return;
    }
    const auto text = [&](EyepieceColumn c) {
        return NormalizeDecimal(
            table_->item(row, static_cast<int>(c))->text().trimmed().toStdString());
    };
    emit eyepieceChosen({{Field::foc1ot, text(EyepieceColumn::Focal)},
                         {Field::cha1at, text(EyepieceColumn::Field)}});
}

void EyepieceWindow::RetranslateHeaders() {
    for (int c = 0; c < kColumnCount; ++c) {
        QTableWidgetItem* header = table_->horizontalHeaderItem(c);
        header->setText(QTr(kTitles[c]));
        header->setToolTip(QTr(kTips[c]));
    }
}

void EyepieceWindow::Retranslate() {
    setWindowTitle(QTr("Mes oculaires"));
    intro_->setText(
        QTr("Vos oculaires, gardés d'une session à l'autre, et leurs chiffres sur la "
            "dernière conception calculée. Double-cliquez le numéro d'une ligne (ou "
            "« Utiliser cet oculaire ») pour calculer la conception avec cet oculaire."));
    RetranslateHeaders();
    add_->setText(QTr("Ajouter"));
    remove_->setText(QTr("Supprimer"));
    up_->setText(QTr("Monter"));
    down_->setText(QTr("Descendre"));
    use_->setText(QTr("Utiliser cet oculaire"));
    close_->setText(QTr("Fermer"));
    if (!follower_->Latest()) status_->setText(NoDesignYetText());
}

void EyepieceWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        Retranslate();
        // The figures' words and the state's lines are written as the table is traced: the
        // same design traced again writes them in the new language.
        if (follower_->Latest()) follower_->Redo();
    }
    QWidget::changeEvent(event);
}

}  // namespace zyk::ui
