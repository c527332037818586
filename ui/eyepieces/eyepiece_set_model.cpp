// SPDX-License-Identifier: GPL-3.0-or-later
#include "eyepieces/eyepiece_set_model.h"

#include <QBrush>
#include <QGuiApplication>
#include <algorithm>

#include "drawing/eyepiece_text.h"
#include "drawing/field_colours.h"
#include "drawing/focuser_text.h"
#include "drawing/texts.h"

namespace zyk::ui {

namespace {

using analysis::EyepieceFigures;
using Model = EyepieceSetModel;

// Keeps the eyepiece rows and answers the view's questions about them: typed texts in the first
// columns, computed figures in the rest. An edit goes through setData, which reads the row again
// and greys or drops its figures before edited() goes out. Results come back through ShowFigures,
// which finds the row by its identity and checks that the eyepiece is still the same. Texts and
// colours are made in data() when asked for, so a change of presentation, bore or language needs
// no more than a signal to the view.
const char* const kTitles[Model::kColumnCount] = {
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

// Indexed by column like kTitles, so both lists must keep the order of the Figure enum. A list
// that is too short still compiles and leaves null pointers at its end. N_ leaves the texts in
// French here, and headerData translates them when they are shown.
const char* const kTips[Model::kColumnCount] = {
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

QPalette Palette() {
    // Read at each call and not kept, so the colours follow a change of the application's palette.
    return QGuiApplication::palette();
}

}  // namespace

bool SameEyepiece(const analysis::Eyepiece& a, const analysis::Eyepiece& b) {
    // Exact equality: the slightest change of a number makes another eyepiece. A new name alone
    // does not, so setData leaves the figures as they are, and ShowFigures accepts results
    // calculated under the former name.
    return a.focal == b.focal && a.apparentField == b.apparentField && a.fieldStop == b.fieldStop &&
           a.y == b.y;
}

QStringList TypicalEyepieceTexts(const Presentation& p) {
    // The sample figures go through the same formatters as real ones, so the widths follow the
    // unit and the decimal separator of the presentation.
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
    // The order is that of the columns. TracedTexts brings the four texts from kEdgeLeast to
    // kLosses, and the literal before it stands for the panel's edge.
    texts << MagnificationText(row, p) << ExitPupilText(row, p) << TrueFieldText(row, p)
          << FieldRadiusText(row, p) << QStringLiteral("~ 83%") << TracedTexts(row, p)
          << TravelNeededText(row, p) << FocusVerdictText(row, p) << BoreNeededText(row, p);
    return texts;
}

EyepieceSetModel::EyepieceSetModel(QObject* parent) : QAbstractTableModel(parent) {}

int EyepieceSetModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int EyepieceSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

Qt::ItemFlags EyepieceSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags shown = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return index.column() < kEyepieceInputs ? shown | Qt::ItemIsEditable : shown;
}

QVariant EyepieceSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section >= 0 && section < kColumnCount) {
        if (role == Qt::DisplayRole) return QTr(kTitles[section]);
        if (role == Qt::ToolTipRole) return QTr(kTips[section]);
    }
    // The row numbers of the vertical header come from the base class, which counts from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}

QVariant EyepieceSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Row& row = rows_[index.row()];
    const int c = index.column();
    if (c >= kEyepieceInputs) {
        // Answered before FigureData, so a row without figures is aligned too.
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
        return FigureData(row, c, role);
    }
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // The editor opens on the text exactly as it was typed, even when it does not read as
            // a number.
            return row.texts[c];
        case Qt::ToolTipRole:
            return row.reading.problems[c];
        case Qt::BackgroundRole:
            if (row.reading.problems[c].isEmpty()) return {};
            return QBrush(MeaningColour(Meaning::BadCell, Palette()));
        case Qt::TextAlignmentRole:
            if (c == static_cast<int>(EyepieceColumn::Name)) return {};
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
    }
}

// Display, tooltip and text colour of a computed cell. The panel's columns and the focus come from
// row.figures, the traced ones from row.traced; each has its own stale flag, because the panel's
// figures can be new while the traced ones are still those of before.
QVariant EyepieceSetModel::FigureData(const Row& row, int c, int role) const {
    if (!row.figures) return {};
    const EyepieceFigures& panel = *row.figures;
    // An eyepiece off the sky has no field figures: a red word stands for them, and the reason
    // is on each of its figures' cells.
    const bool tracedColumn = (c >= kEdgeLeast && c <= kLosses) || c == kBoreNeeded;
    // Null while no trace has come in, and also for an eyepiece off the sky, whose traced cells
    // stay blank.
    const EyepieceFigures* traced = panel.offTheSky ? nullptr : row.traced ? &*row.traced : nullptr;
    const Presentation& p = presentation_;
    if (role == Qt::ToolTipRole) return OffTheSkyText(panel, p);
    if (role == Qt::DisplayRole) {
        if (tracedColumn) {
            if (!traced) return {};
            if (c == kBoreNeeded) return BoreNeededText(*traced, p);
            // kEdgeLeast takes text 0 and kLosses text 3, so these four columns must stay together
            // and in the order of TracedTexts.
            return TracedTexts(*traced, p)[c - kEdgeLeast];
        }
        // The traced columns have already returned, so this blanks the panel's field columns. The
        // travel and the focus are still written for an eyepiece off the sky.
        if (panel.offTheSky && c < kTravelNeeded)
            return c == kTrueField ? OffTheSkyWord() : QString();
        switch (c) {
            case kMagnification:
                return MagnificationText(panel, p);
            case kExitPupil:
                return ExitPupilText(panel, p);
            case kTrueField:
                return TrueFieldText(panel, p);
            case kFieldRadius:
                return FieldRadiusText(panel, p);
            case kPanelEdge:
                return PanelEdgeText(panel, p);
            case kTravelNeeded:
                return TravelNeededText(panel, p);
            case kFocus:
                return FocusVerdictText(panel, p);
            default:
                return {};
        }
    }
    if (role != Qt::ForegroundRole) return {};
    const QBrush refused(MeaningColour(Meaning::Refused, Palette()));
    const QBrush stale(MeaningColour(Meaning::Stale, Palette()));
    if (c == kFocus) {
        const bool unreachable = panel.focus == analysis::FocusVerdict::TooFarIn ||
                                 panel.focus == analysis::FocusVerdict::TooFarOut;
        // The verdict stays red even when the row is stale. An invalid QVariant leaves the view
        // its normal text colour.
        return unreachable ? QVariant(refused) : QVariant();
    }
    if (panel.offTheSky && c == kTrueField) return refused;
    if (tracedColumn) {
        // Red needs current traced figures: a stale bore belongs to an earlier calculation and is
        // shown grey whatever the drawtube.
        if (c == kBoreNeeded && traced && !row.tracedStale && BoreCuts(*traced, bore_))
            return refused;
        return row.tracedStale ? QVariant(stale) : QVariant();
    }
    return row.stale ? QVariant(stale) : QVariant();
}

bool EyepieceSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.column() >= kEyepieceInputs) return false;
    Row& row = rows_[index.row()];
    const QString text = value.toString();
    // Closing an editor without a change succeeds but sends no signal, so no recalculation starts
    // for it.
    if (row.texts[index.column()] == text) return true;
    row.texts[index.column()] = text;
    // Copied now because the next line overwrites the reading, and the comparison below needs the
    // old one.
    const std::optional<analysis::Eyepiece> before = row.reading.eyepiece;
    row.reading = ReadEyepieceRow(row.texts);
    // A row that is no eyepiece shows no figures; another eyepiece keeps those of before,
    // greyed, until its own come.
    if (!row.reading.eyepiece) {
        row.figures.reset();
        row.traced.reset();
    } else if (!before || !SameEyepiece(*before, *row.reading.eyepiece)) {
        // Only the four numbers count here. Correcting a row that did not read as an eyepiece also
        // comes this way, since there was none before.
        row.stale = row.tracedStale = true;
    }
    // The view hears of the row before edited() goes out, because the receivers go on to save the
    // rows and show figures on them.
    RowChanged(index.row());
    emit edited();
    return true;
}

EyepieceSetModel::Row EyepieceSetModel::MakeRow(const EyepieceRowTexts& texts) {
    Row row;
    // Identities only grow and are not used again, even after SetRows. A late result for a row of
    // the former list therefore finds no row in the new one.
    row.id = nextId_++;
    row.texts = texts;
    row.reading = ReadEyepieceRow(texts);
    return row;
}

void EyepieceSetModel::SetRows(const std::vector<EyepieceRowTexts>& rows) {
    beginResetModel();
    rows_.clear();
    for (const EyepieceRowTexts& texts : rows) rows_.push_back(MakeRow(texts));
    endResetModel();
}

void EyepieceSetModel::AppendRow(const EyepieceRowTexts& texts) {
    // Taken before the row is added: it is the index the new row will have.
    const int r = rowCount();
    beginInsertRows(QModelIndex(), r, r);
    rows_.push_back(MakeRow(texts));
    endInsertRows();
}

void EyepieceSetModel::RemoveRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    beginRemoveRows(QModelIndex(), row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

void EyepieceSetModel::MoveRow(int from, int to) {
    // A move onto itself is turned away here because beginMoveRows refuses it, and endMoveRows
    // must not follow a refused begin.
    if (from < 0 || to < 0 || from >= rowCount() || to >= rowCount() || from == to) return;
    // Qt counts the destination before the move: one further down when going down.
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    Row moved = std::move(rows_[from]);
    rows_.erase(rows_.begin() + from);
    // The erase has closed the gap, so `to` is already the final index. Moving row 1 to 3
    // announces 4 to Qt but inserts at 3.
    rows_.insert(rows_.begin() + to, std::move(moved));
    endMoveRows();
}

std::vector<EyepieceRowTexts> EyepieceSetModel::Texts() const {
    std::vector<EyepieceRowTexts> texts;
    for (const Row& row : rows_) texts.push_back(row.texts);
    return texts;
}

// Rows that do not read as an eyepiece are left out, so a position in this list is not a row
// number. With rows 0 and 2 readable, entry 1 is row 2; the identity leads back to the row.
std::vector<EyepieceSetModel::Entry> EyepieceSetModel::Set() const {
    std::vector<Entry> set;
    for (const Row& row : rows_)
        if (row.reading.eyepiece) set.push_back({row.id, *row.reading.eyepiece});
    return set;
}

int EyepieceSetModel::RowOf(RowId id) const {
    const auto found =
        std::find_if(rows_.begin(), rows_.end(), [&](const Row& row) { return row.id == id; });
    // -1 tells ShowFigures that the row has been removed or replaced.
    return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

// Receives figures from the running work and from the window's stored table. A result is checked
// twice: the row must still exist, and its four numbers must equal those of the eyepiece the
// figures were calculated for.
void EyepieceSetModel::ShowFigures(RowId id, const EyepieceFigures& figures, bool traced,
                                   bool stale) {
    const int r = RowOf(id);
    if (r < 0) return;
    Row& row = rows_[r];
    if (!row.reading.eyepiece || !SameEyepiece(*row.reading.eyepiece, figures.eyepiece)) return;
    row.figures = figures;
    row.stale = stale;
    if (traced) {
        // A traced result fills both copies, so the panel's columns and the traced ones then come
        // from the same calculation.
        row.traced = figures;
        row.tracedStale = stale;
    } else {
        row.tracedStale = true;  // the traced ones of before, until the new ones come
    }
    // Traced figures of an earlier state would contradict the off-the-sky word, so they go, even
    // when this call has just stored them.
    if (figures.offTheSky) row.traced.reset();
    RowChanged(r);
}

void EyepieceSetModel::SetBore(std::optional<double> bore) {
    if (bore == bore_) return;
    bore_ = bore;
    // Without rows the last index would be invalid. The bore changes nothing but the red of its
    // column, so one role of one column is enough.
    if (!rows_.empty())
        emit dataChanged(index(0, kBoreNeeded), index(rowCount() - 1, kBoreNeeded),
                         {Qt::ForegroundRole});
}

void EyepieceSetModel::SetPresentation(const Presentation& presentation) {
    // An unchanged presentation costs no repaint.
    if (presentation == presentation_) return;
    presentation_ = presentation;
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1),
                         {Qt::DisplayRole, Qt::ToolTipRole});
}

void EyepieceSetModel::Retranslate() {
    // Titles and tips are translated at each request in headerData, so asking the view to read
    // them again is enough.
    emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
}

void EyepieceSetModel::RowChanged(int row) {
    // No list of roles means that all may have changed: an edit or a result can alter texts, tips
    // and colours together.
    emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
}

}  // namespace zyk::ui
