// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/sheet_content.h"

#include "drawing/eyepiece_text.h"
#include "drawing/focuser_text.h"
#include "drawing/texts.h"
#include "errors.h"
#include "field_illumination.h"
#include "field_report.h"
#include "stock_table.h"
#include "stock_words.h"
#include "trace_words.h"

namespace zyk::ui {

namespace {

// Whose fields the picks serve: every eyepiece of the set, or the design's own.
QString WhoseField(const SheetInputs& inputs) {
    return inputs.eyepieces.empty() ? QTr("du champ de l'oculaire")
                                    : QTr("du champ de chacun de vos oculaires");
}

QString PickLine(const analysis::StockTable& table, const std::optional<std::size_t>& pick,
                 const QString& what, const Presentation& p) {
    if (!pick) return QTr("%1 : aucun secondaire de la liste.").arg(what);
    const analysis::RowResult& r = table.rows[*pick];
    const PanelTexts panel = words::StockRowPanel(r, p);
    // The bevel as listed or typed, written as a size is.
    analysis::Candidate bevel = r.candidate;
    bevel.minorAxis = r.candidate.chamfer;
    const auto line = [&](Caption caption) {
        const auto it = panel.captions.find(caption);
        return it == panel.captions.end() ? QString() : Utf8(it->second);
    };
    QString text =
        QTr("%1 : petit axe %2, chanfrein %3%4 — grand axe %5, obstruction %6, ZYK %7, "
            "bord du champ de l'oculaire %8")
            .arg(what, Utf8(words::StockSizeText(r.candidate, p)),
                 Utf8(words::StockSizeText(bevel, p)),
                 r.candidate.own ? QTr(" (celui de la conception)") : QString(),
                 line(Caption::MajorAxis), line(Caption::Obstruction),
                 line(Caption::FullLightDiameter), line(Caption::EdgeIllumination));
    if (r.fieldLight) text += QTr(", lumière du champ %1 %").arg(Number(*r.fieldLight, 1, p));
    // What the chooser marks on the row goes with it.
    if (r.outcome == RunOutcome::Warned) text += QTr(" — tube trop petit !");
    return text + QLatin1Char('.');
}

// The chooser's three picks, from the same table the chooser computes for this set.
std::optional<std::vector<QString>> Picks(const CompletedDesign& design, const SheetInputs& inputs,
                                          const RunControl& control) {
    // The further sizes are kept in millimetres; a size that is no length spoils its own row.
    const Presentation& presentation = inputs.presentation;
    const std::vector<analysis::Candidate> candidates = analysis::ChooserCandidates(
        design.texts, analysis::FurtherSizesInUnit(inputs.furtherSizes, presentation),
        presentation);
    const std::optional<analysis::StockTable> table = analysis::CalculateStockTable(
        design.texts, candidates, presentation.decimal,
        {.eyepieces = inputs.eyepieces, .bore = inputs.bore}, control);
    if (!table) return std::nullopt;
    const QString whose = WhoseField(inputs);
    // xgettext:no-c-format
    const QString full = QTr("Plein champ : le plus petit donnant 100 % au bord %1");
    // xgettext:no-c-format
    const QString seventy = QTr("≥ 70 % : le plus petit donnant au moins 70 % au bord %1");
    return std::vector<QString>{
        PickLine(*table, table->smallestFull, full.arg(whose), inputs.presentation),
        PickLine(*table, table->smallest70, seventy.arg(whose), inputs.presentation),
        PickLine(*table, table->mostLight,
                 QTr("Le plus de lumière sur le champ de l'oculaire le plus large"),
                 inputs.presentation),
    };
}

// A note of the sheet made of several reasons, after its title when it has one: the first few,
// then how many more, so that a damaged set of settings cannot fill the page.
QString GatheredNote(const QString& title, const std::vector<QString>& reasons) {
    constexpr std::size_t kListed = 4;
    QStringList listed;
    for (std::size_t i = 0; i < reasons.size() && i < kListed; ++i) listed << reasons[i];
    QString note = title.isEmpty() ? listed.join(QStringLiteral(" ; "))
                                   : QTr("%1 : %2").arg(title, listed.join(QStringLiteral(" ; ")));
    if (reasons.size() > kListed) note += QTr(" ; et %1 de plus.").arg(reasons.size() - kListed);
    return note;
}

// The set the user keeps, traced on the design; nothing when stopped.
std::optional<SheetTable> EyepieceTable(const CompletedDesign& design, const SheetInputs& inputs,
                                        const RunControl& control) {
    // The panel's model of each eyepiece stops with the sheet.
    CalculationState state = design.state;
    state.Control.stop = control.stop;
    const analysis::EyepieceTable table = analysis::CalculateEyepieceTable(
        state, inputs.eyepieces, inputs.travel, inputs.bore, control);
    if (table.cancelled) return std::nullopt;
    const Presentation& p = inputs.presentation;
    SheetTable sheet;
    sheet.title = QTr("Oculaires");
    sheet.header = {QTr("Oculaire"),       QTr("Gross."),          QTr("Champ réel"),
                    QTr("Bord (panneau)"), QTr("Bord tracé min."), QTr("Champ moyen"),
                    QTr("Course nécessaire")};
    // The drawtube's column when the user's bore is known: the figures above are traced with it.
    if (inputs.bore) sheet.header.push_back(QTr("Porte-oculaire nécessaire"));
    std::vector<QString> offTheSky;
    for (const analysis::EyepieceFigures& row : table.rows) {
        const QString focus = FocusVerdictText(row, p);
        const QString travel =
            TravelNeededText(row, p) + (focus.isEmpty() ? QString() : QStringLiteral(" ") + focus);
        if (row.offTheSky) {
            // Kept in its place, untraced; the note under the table says why.
            const QString none = QStringLiteral("—");
            sheet.rows.push_back(
                {EyepieceName(row.eyepiece, p), none, OffTheSkyWord(), none, none, none, travel});
            if (inputs.bore) sheet.rows.back().push_back(none);
            offTheSky.push_back(OffTheSkyText(row, p));
            continue;
        }
        sheet.rows.push_back({EyepieceName(row.eyepiece, p), MagnificationText(row, p),
                              Number(row.trueField, 2, p) + QStringLiteral("°"),
                              PanelEdgeText(row, p), PercentText(row.edgeLeast, p),
                              PercentText(row.fieldMean, p), travel});
        if (inputs.bore)
            sheet.rows.back().push_back(BoreNeededText(row, p) +
                                        (BoreCuts(row, inputs.bore) ? QTr(" (coupe)") : QString()));
    }
    if (!offTheSky.empty()) sheet.notes.push_back(GatheredNote(QString(), offTheSky));
    if (inputs.bore) sheet.notes.push_back(BoreSummary(table.rows, inputs.bore, p));
    std::vector<QString> leftOut;
    for (const std::string& line : inputs.leftOut) leftOut.push_back(Utf8(line));
    if (!leftOut.empty())
        sheet.notes.push_back(
            GatheredNote(QTr("Laissés de côté parmi vos oculaires gardés"), leftOut));
    return sheet;
}

}  // namespace

std::optional<BuildSheetContent> CollectSheetContent(const CompletedDesign& design,
                                                     const SheetInputs& inputs,
                                                     const RunControl& control) {
    CalculationState finished = design.state;
    finished.Control.stop = control.stop;  // the panel's model stops with the sheet
    BuildSheetContent c;
    const auto designation = design.texts.find(Field::Designation);
    c.designation = designation == design.texts.end() ? QString() : Utf8(designation->second);
    c.texts = design.texts;
    c.presentation = inputs.presentation;
    c.lines = PanelLines(design, inputs.presentation);
    c.plan = PlanDrawingOf(finished, c.designation.toStdString(), inputs.bore, inputs.presentation);
    c.fullLightRadiusMm = finished.DesignResults.FullLightDiameter / 2;
    c.eyepieceRadiusMm =
        analysis::FieldRadiusMm(finished.DesignValues.PrimaryFocal,
                                analysis::EyepieceEdgeDeg(finished) * analysis::kDegree);
    const analysis::FieldReport report =
        analysis::TraceFieldReport(finished, control, 0, analysis::PanelCurve::With, inputs.bore);
    if (report.cancelled) return std::nullopt;
    c.profile = report.profile;

    std::optional<std::vector<QString>> picks = Picks(design, inputs, control);
    if (!picks) return std::nullopt;
    c.picks = std::move(*picks);

    if (!inputs.eyepieces.empty() || !inputs.leftOut.empty()) {
        c.eyepieceTable = EyepieceTable(design, inputs, control);
        if (!c.eyepieceTable) return std::nullopt;
    }
    return c;
}

}  // namespace zyk::ui
