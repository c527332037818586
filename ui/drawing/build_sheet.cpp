// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet is laid out in paper millimetres on a portrait page, A4 or US Letter: two columns
// (the design and the build dimensions; the results and the chooser's picks), the plan across
// the page in what the page leaves it, then the illumination profile and the eyepiece table.

#include "drawing/build_sheet.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "build_dimensions.h"
#include "build_words.h"
#include "design_rows.h"
#include "direction_words.h"
#include "drawing/drawing_mapper.h"
#include "drawing/field_colours.h"
#include "drawing/label_room.h"
#include "drawing/plan_painter.h"
#include "drawing/sheet_page.h"
#include "drawing/texts.h"
#include "field_illumination.h"
#include "length_text.h"
#include "number_text.h"

namespace zyk::ui {

namespace {

using namespace sheet;

// Draws the build sheet through a QPainter and writes it as a PDF. The column blocks take the
// height where they start and return the height under what they drew, so each block's end places
// the next one. PaintBuildSheet then weighs the room left under the longer column to decide
// whether the plan and the eyepiece table share the first page or go to later ones. Positions are
// paper millimetres, turned into device units by one factor given to both the Sheet and the plan's
// placement.
constexpr double kMargin = 12;
constexpr double kColumnGap = 6;

// The design's rows: caption, then the field texts as typed, joined as the window shows them.
double DesignBlock(Sheet& s, const BuildSheetContent& c, double x, double y, double width) {
    const bool inches = c.presentation.unit == LengthUnit::Inch;
    s.Heading(x, y, width, inches ? QTr("Données (en pouces)") : QTr("Données (en mm)"));
    y += 5.2;
    const double valueWidth = 30;
    for (const DesignRow& row : DesignRows()) {
        QStringList texts;
        for (Field f : row.fields) {
            // A field without a text prints as an empty string, so the separators still show its
            // place. Only length fields go through the unit and the decimal separator; the other
            // texts print as stored.
            const auto it = c.texts.find(f);
            const std::string text =
                it == c.texts.end() ? std::string()
                : IsLengthField(f)
                    ? LengthFieldText(it->second, c.presentation.unit, c.presentation.decimal)
                    : it->second;
            texts << Utf8(text);
        }
        // A row of four fields is recognised as the parts of A: they are joined by plus signs, and
        // their total goes on a second line when the results hold it.
        std::vector<QString> valueLines{
            texts.join(row.fields.size() == 4 ? QStringLiteral(" + ") : QStringLiteral(" , "))};
        if (row.fields.size() == 4) {
            const auto a = c.lines.find(Caption::DistanceA);
            if (a != c.lines.end()) valueLines.push_back(Utf8(a->second));
        }
        const auto captionLines = s.Wrap(Utf8(row.caption), width - valueWidth - 2);
        for (std::size_t i = 0; i < captionLines.size(); ++i)
            s.Text(x, y + i * kRowMm, captionLines[i], kBodyMm, false, QColor(50, 50, 50));
        for (std::size_t i = 0; i < valueLines.size(); ++i)
            s.RightText(x + width, y + i * kRowMm, valueLines[i], kBodyMm, true);
        // The taller side sets the row's height: a caption on one line beside two value lines
        // moves y by two rows and 0.8 mm.
        y += kRowMm * std::max(captionLines.size(), valueLines.size()) + 0.8;
    }
    return y;
}

// The dimensions are read from the plan's own geometry, so the figures listed here and the drawing
// share one source. A dimension without a value takes no row.
double BuildBlock(Sheet& s, const BuildSheetContent& c, double x, double y, double width) {
    s.Heading(x, y, width, QTr("Cotes de construction"));
    y += 5.2;
    for (const analysis::BuildLine& line : analysis::BuildLines(c.plan.geometry.build)) {
        if (!line.value) continue;
        s.Text(x, y, Utf8(words::BuildCaption(line.dimension)));
        s.RightText(x + width, y, Utf8(words::BuildValueText(line, c.presentation)), kBodyMm, true);
        y += kRowMm;
    }
    s.Text(x, y + 0.5, QTr("Décalage : vers le miroir primaire et à l'opposé du porte-oculaire."),
           2.0, false, QColor(80, 80, 80));
    return y + kRowMm;
}

double ResultsBlock(Sheet& s, const BuildSheetContent& c, double x, double y, double width) {
    s.Heading(x, y, width, QTr("Résultats"));
    y += 5.2;
    for (Caption label : kResultLabelsTopToBottom) {
        // A label without a result line keeps its row with a blank value, so the rows below it do
        // not move.
        const auto it = c.lines.find(label);
        const QString value = it == c.lines.end() ? QString() : Utf8(it->second);
        const double valueWidth = s.Width(value, kBodyMm, true);
        QString caption = QString::fromUtf8(RowCaption(label).data(),
                                            static_cast<qsizetype>(RowCaption(label).size()))
                              .trimmed();
        // Only the caption shrinks, never the value. In a 90 mm column, a 70 mm caption and a 20
        // mm value need 92 mm with the gap, so the caption is drawn at 2.0 mm.
        const double size = s.Width(caption) + valueWidth + 2 > width ? 2.0 : kBodyMm;
        s.Text(x, y, caption, size, false, QColor(50, 50, 50));
        s.RightText(x + width, y, value, kBodyMm, true);
        y += kRowMm;
    }
    return y;
}

double PicksBlock(Sheet& s, const BuildSheetContent& c, double x, double y, double width) {
    s.Heading(x, y, width, QTr("Secondaires du commerce (choix)"));
    y += 5.2;
    for (const QString& pick : c.picks) {
        const auto lines = s.Wrap(pick, width);
        for (const QString& line : lines) {
            s.Text(x, y, line);
            y += kRowMm;
        }
        // The extra space parts one pick from the next, as a wrapped pick's own lines are a plain
        // row apart.
        y += 0.6;
    }
    return y;
}

// Each column is as wide as its widest cell, the header measured in bold, plus 3 mm. The header
// fixes the number of columns: cells beyond it are neither measured nor drawn, and a short row
// leaves its last columns blank.
double TableBlock(Sheet& s, const SheetTable& table, double x, double y, double width) {
    s.Heading(x, y, width, table.title);
    y += 5.2;
    const std::size_t columns = table.header.size();
    if (columns == 0) return y;
    std::vector<double> widths(columns, 0);
    for (std::size_t i = 0; i < columns; ++i) {
        widths[i] = s.Width(table.header[i], 2.1, true);
        for (const auto& row : table.rows)
            if (i < row.size()) widths[i] = std::max(widths[i], s.Width(row[i], 2.1));
    }
    double total = 0;
    for (double w : widths) total += w + 3;
    // A table wider than its room has all its columns squeezed by one factor, and its text
    // slightly less, at the expense of the gaps. 120 mm of columns in 90 mm give 0.75, so the text
    // goes from 2.1 mm to about 1.65 mm. A narrower table is not widened.
    const double stretch = total > width ? width / total : 1;
    auto drawRow = [&](const std::vector<QString>& cells, bool bold) {
        double cx = x;
        for (std::size_t i = 0; i < columns && i < cells.size(); ++i) {
            s.Text(cx, y, cells[i], 2.1 * std::min(1.0, stretch * 1.05), bold);
            cx += (widths[i] + 3) * stretch;
        }
        y += kRowMm * 0.95;
    };
    drawRow(table.header, true);
    for (const auto& row : table.rows) drawRow(row, false);
    for (const QString& note : table.notes)
        for (const QString& line : s.Wrap(note, width, 2.0)) {
            s.Text(x, y, line, 2.0, false, QColor(90, 90, 90));
            y += kRowMm * 0.9;
        }
    return y;
}

}  // namespace

// Each arrangement is tried on a copy of the plan, and its size on paper is checked against the
// frame, because the scale returned by FittingScale may still overflow it. A scale of 0 marks that
// nothing has fitted yet.
PlanDrawing ArrangedPlan(const PlanDrawing& plan, QSizeF frame, double& scale) {
    PlanDrawing best = plan;
    scale = 0;
    for (const PlanArrangement arrangement : {PlanArrangement::Beside, PlanArrangement::Stacked}) {
        PlanDrawing arranged = plan;
        arranged.arrangement = arrangement;
        const double fitting = FittingScale(arranged, frame);
        const QSizeF size = PlanPaperSize(arranged, fitting);
        const bool fits = size.width() <= frame.width() && size.height() <= frame.height();
        // The strict comparison leaves a tie to the arrangement tried first, side by side.
        if (fits && fitting > scale) best = std::move(arranged), scale = fitting;
    }
    // Here `best` is still the plan as it was passed in, with its own arrangement.
    if (scale == 0) scale = FittingScale(best, frame);  // none fits: the least overflow
    return best;
}

// An A4 page gives 186 by 263 mm. PaintBuildSheet starts the plan 20 mm down its own page, so a
// full frame ends at 283 mm, 4 mm above the footnote's baseline at 287 mm. Changing the 10 here or
// the heading's offset there moves that gap.
QSizeF PlanPageFrame(QSizeF pageMm) {
    return {pageMm.width() - 2 * kMargin, pageMm.height() - 2 * kMargin - 10};
}

namespace {

// The section's length on paper at `scale`.
double SectionPaperLength(const PlanDrawing& plan, double scale) {
    // Starting from opposite infinities, a section without points leaves `right` below `left` and
    // returns 0, which then fails the half-width test for the first page.
    double left = INFINITY, right = -INFINITY;
    for (const analysis::PlanPolygon& poly : plan.geometry.section.polygons)
        for (const analysis::PlanPoint& q : poly.points)
            left = std::min(left, q.x), right = std::max(right, q.x);
    return right > left ? (right - left) * scale : 0;
}

}  // namespace

// The columns are drawn first, since their lower end is known only afterwards and fixes the room
// for the rest. The plan is then tried in that room without drawing it, and the outcome sets the
// profile's place and height. The profile, its footnote and a table beside it must be drawn before
// nextPage, as the painter does not come back to the first page.
SheetLayout PaintBuildSheet(QPainter& painter, QSizeF pageMm, double u,
                            const std::function<void()>& newPage, const BuildSheetContent& c) {
    Sheet s(painter, u);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double pageW = pageMm.width(), pageH = pageMm.height();
    const double width = pageW - 2 * kMargin;
    const double footer = pageH - kMargin + 2;
    const auto footnote = [&] {
        s.Text(kMargin, footer,
               QTr("Cotes tirées du calcul de ZYK : ne pas mesurer sur le dessin."), 2.0, false,
               QColor(90, 90, 90));
    };
    SheetLayout layout;
    layout.page = pageMm;
    // The state is restored before the page changes and saved again after it, so each save has its
    // restore, the last one at the end of the function. Restoring also drops the antialiasing
    // hint, hence its repetition.
    const auto nextPage = [&] {
        painter.restore();
        newPage();
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        ++layout.pages;
    };
    s.Text(kMargin, kMargin + 5, QTr("Fiche de construction"), 5.2, true);
    s.RightText(pageW - kMargin, kMargin + 5, ApplicationTitle(), 3.0, true);
    s.Text(kMargin, kMargin + 11, c.designation, 3.8, false, QColor(20, 50, 140));

    // On A4 each column is (186 - 6) / 2 = 90 mm wide, and the right one starts at 108 mm.
    const double column = (width - kColumnGap) / 2;
    const double left = kMargin, right = kMargin + column + kColumnGap;
    double yl = kMargin + 18, yr = kMargin + 18;
    yl = DesignBlock(s, c, left, yl, column) + 3;
    yl = BuildBlock(s, c, left, yl, column) + 2;
    yr = ResultsBlock(s, c, right, yr, column) + 3;
    yr = PicksBlock(s, c, right, yr, column) + 2;

    // A table with neither rows nor notes counts as none, and the profile then takes the full
    // width.
    const bool tableHere =
        c.eyepieceTable && (!c.eyepieceTable->rows.empty() || !c.eyepieceTable->notes.empty());
    const double profileWidth = tableHere ? column : width;
    // The profile keeps a plot of readable height; the plan takes the rest of the page.
    const double profileHeight = ProfileFrameHeight(s, profileWidth) + 36;
    const double top = std::max(yl, yr) + 1;

    // The plan across the page under the columns, at the largest standard scale that fits, when
    // its section is drawn there at least half as wide as the page's text; otherwise the plan
    // has a page of its own, after the first, where it is read at a larger scale.
    const auto placePlan = [&](double y, double room) {
        layout.planFrame = QRectF(kMargin, y + 3, width, room);
        // The index comes from the pages counted so far, so nextPage must have run before the plan
        // is placed on a later page.
        layout.planPage = layout.pages - 1;
        double scale = 0;
        const PlanDrawing plan = ArrangedPlan(c.plan, layout.planFrame.size(), scale);
        layout.planScale = scale;
        layout.planArrangement = plan.arrangement;
        s.Heading(
            kMargin, y, width,
            (c.presentation.unit == LengthUnit::Inch ? QTr("Plan, échelle %1 (cotes en pouces)")
                                                     : QTr("Plan, échelle %1 (cotes en mm)"))
                .arg(ScaleText(scale)));
        const QSizeF size = PlanPaperSize(plan, scale);
        layout.plan = QRectF(QPointF(kMargin + (width - size.width()) / 2, y + 3), size);
        PaintPlan(painter, plan, PlanPlacement(plan, scale, u, s.At(layout.plan.left(), y + 3)));
        return y + 3 + size.height() + 4;
    };
    // The room left once the profile, the footnote and the gaps are set aside. On A4, with `top`
    // at 120 and a profile of 60 mm, it is 287 - 4 - 60 - 4 - 123 = 96 mm. Long columns can make
    // it negative, and the height test below then sends the plan to the next page.
    const double roomHere = footer - 4 - profileHeight - 4 - (top + 3);
    double scaleHere = 0;
    const PlanDrawing planHere = ArrangedPlan(c.plan, QSizeF(width, roomHere), scaleHere);
    const QSizeF sizeHere = PlanPaperSize(planHere, scaleHere);
    // Fitting the frame is not enough: on A4 the section must also measure at least 93 mm on
    // paper.
    const bool planHereFits = sizeHere.width() <= width && sizeHere.height() <= roomHere &&
                              SectionPaperLength(c.plan, scaleHere) >= width / 2;
    double y = top;
    // This is the least height. Without the plan, the profile grows into the free room by up to 30
    // mm: with the footer at 287, `top` at 200 and a least height of 60, it gets 83 mm.
    double profileShown = profileHeight;
    // placePlan arranges the plan again, so it must be given the same room as the trial to arrive
    // at the scale just tested.
    if (planHereFits) {
        // The profile under the plan, at the foot of the page.
        placePlan(top, roomHere);
        y = footer - 4 - profileHeight;
    } else {
        // Alone under the columns, the profile may be read larger.
        profileShown = std::clamp(footer - 4 - top, profileHeight, profileHeight + 30);
    }
    ProfileBlock(s, c, kMargin, y, profileWidth, profileShown);
    footnote();
    // The eyepiece table beside the profile when it fits there, else under the plan on its
    // page, else on a page of its own.
    const double rowsHeight = tableHere ? 5.2 + (c.eyepieceTable->rows.size() + 1) * kRowMm * 0.95 +
                                              c.eyepieceTable->notes.size() * 2 * kRowMm * 0.9
                                        : 0;
    // Having no table counts as drawn, so that no page is opened for it below.
    bool tableDrawn = !tableHere;
    // The estimate allows two lines for each note, since the wrapping is known only when the table
    // is drawn.
    if (tableHere && rowsHeight <= profileShown) {
        TableBlock(s, *c.eyepieceTable, right, y, column);
        tableDrawn = true;
    }
    if (!planHereFits) {
        nextPage();
        const double below = placePlan(kMargin + 5, PlanPageFrame(pageMm).height());
        // `below` is the height under the plan as drawn, often less than its frame, so a flat plan
        // can leave the table room on this page.
        if (!tableDrawn && below + rowsHeight <= footer - 4) {
            TableBlock(s, *c.eyepieceTable, kMargin, below + 2, width);
            tableDrawn = true;
        }
        footnote();
    }
    if (!tableDrawn) {
        nextPage();
        TableBlock(s, *c.eyepieceTable, kMargin, kMargin + 5, width);
    }
    painter.restore();
    return layout;
}

// The page size is rounded to whole millimetres, because scaling an integer QSize gives another
// one: A4's 595 by 842 points become 210 by 297, Letter's 612 by 792 become 216 by 279. The
// vertical resolution serves for both axes; 600 dots per inch make about 23.6 units per
// millimetre.
void PaintBuildSheet(QPainter& painter, QPagedPaintDevice& device, const BuildSheetContent& c) {
    // The painter draws on the whole page (a printer: full-page mode), one unit a device dot.
    const QSizeF page = device.pageLayout().fullRectPoints().size() * (25.4 / 72);
    PaintBuildSheet(
        painter, page, device.logicalDpiY() / 25.4, [&device] { device.newPage(); }, c);
}

QPageSize SheetPageSize(SheetPaper paper) {
    return QPageSize(paper == SheetPaper::Letter ? QPageSize::Letter : QPageSize::A4);
}

SheetPaper AutomaticPaper(const QLocale& locale) {
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? SheetPaper::Letter
                                                                   : SheetPaper::A4;
}

std::optional<SheetPaper> PaperNamed(std::string_view name) {
    // A string_view need not end with a null character, so its length is passed along.
    const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (text.compare(QLatin1String("a4"), Qt::CaseInsensitive) == 0) return SheetPaper::A4;
    if (text.compare(QLatin1String("letter"), Qt::CaseInsensitive) == 0) return SheetPaper::Letter;
    return std::nullopt;
}

const char* PaperName(SheetPaper paper) {
    return paper == SheetPaper::Letter ? "letter" : "a4";
}

bool WriteBuildSheet(const QString& path, const BuildSheetContent& content, SheetPaper paper,
                     QString& error) {
    {
        // Opening the file first detects a path that cannot be written before any drawing is done.
        // It also empties an existing file, and the inner scope closes it before the PDF writer
        // takes the same path.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            error = CannotWriteMessage(path);
            return false;
        }
    }
    QPdfWriter pdf(path);
    pdf.setCreator(ApplicationTitle());
    pdf.setTitle(QTr("Fiche de construction — %1").arg(content.designation));
    pdf.setResolution(600);
    // Without margins the painter's origin is the corner of the paper, as the layout's millimetres
    // assume. Page and resolution are set before the painter begins, because the first page is
    // laid out from them.
    pdf.setPageLayout(QPageLayout(SheetPageSize(paper), QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&pdf)) {
        error = CannotWriteMessage(path);
        return false;
    }
    PaintBuildSheet(painter, pdf, content);
    return painter.end();
}

}  // namespace zyk::ui
