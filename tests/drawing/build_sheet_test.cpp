// SPDX-License-Identifier: GPL-3.0-or-later
// The build sheet on A4 and on US Letter, in French and in English: the page size of the PDF,
// nothing painted off the page, and the sheet's plan at the largest standard scale its frame
// holds, with and without the user's drawtube, its texts clear of each other.

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QPicture>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "calculer_run.h"
#include "drawing/build_sheet.h"
#include "drawing/completed_design.h"
#include "drawing/plan_painter.h"
#include "golden_designs.h"
#include "translate.h"

namespace zyk::ui {
namespace {

// The language of a test, French again after it.
class InLanguage {
  public:
    explicit InLanguage(Language language) { SetLanguage(language); }
    ~InLanguage() { SetLanguage(Language::French); }
};

constexpr double kDrawtubeBore = 47.5;

// What a sheet of the design prints, with the user's drawtube and a short set of eyepieces.
BuildSheetContent Content(const std::map<Field, std::string>& texts, std::optional<double> bore,
                          bool eyepieces, LengthUnit unit = LengthUnit::Millimetre) {
    const test::CalculerRun run = test::FinishedDesign(texts);
    SheetInputs inputs;
    inputs.bore = bore;
    inputs.presentation.unit = unit;
    if (eyepieces) {
        inputs.eyepieces = {
            analysis::Eyepiece{.name = "Plössl 25", .focal = 25, .apparentField = 52},
            analysis::Eyepiece{.name = "Grand champ 9", .focal = 9, .apparentField = 68}};
        inputs.travel = 30;
    }
    const std::optional<BuildSheetContent> content =
        CollectSheetContent(*MakeCompletedDesign(run.state, run.texts), inputs);
    EXPECT_TRUE(content);
    return content.value_or(BuildSheetContent{});
}

// Each page of the sheet recorded, painted at `unitsPerMm`.
std::vector<QPicture> RecordedPages(const BuildSheetContent& content, QSizeF pageMm,
                                    double unitsPerMm, SheetLayout& layout) {
    std::vector<QPicture> pages(1);
    pages.reserve(8);
    QPainter painter(&pages.back());
    layout = PaintBuildSheet(
        painter, pageMm, unitsPerMm,
        [&] {
            painter.end();
            pages.emplace_back();
            painter.begin(&pages.back());
        },
        content);
    painter.end();
    return pages;
}

// The page's size in the PDF's MediaBox, as a QPageSize.
QPageSize PdfPageSize(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromLatin1(file.readAll());
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral(R"(/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])"))
            .match(text);
    if (!box.hasMatch()) return {};
    return QPageSize(QSizeF(box.captured(1).toDouble(), box.captured(2).toDouble()),
                     QPageSize::Point, QString(), QPageSize::FuzzyMatch);
}

TEST(SheetPaper, AutomaticIsLetterWhereTheLocaleMeasuresInUsUnitsA4Elsewhere) {
    EXPECT_EQ(AutomaticPaper(QLocale(QLocale::English, QLocale::UnitedStates)), SheetPaper::Letter);
    EXPECT_EQ(AutomaticPaper(QLocale(QLocale::English, QLocale::UnitedKingdom)), SheetPaper::A4);
    EXPECT_EQ(AutomaticPaper(QLocale(QLocale::French, QLocale::France)), SheetPaper::A4);
    EXPECT_EQ(AutomaticPaper(QLocale(QLocale::French, QLocale::Canada)), SheetPaper::A4);
    EXPECT_EQ(SheetPageSize(SheetPaper::A4).id(), QPageSize::A4);
    EXPECT_EQ(SheetPageSize(SheetPaper::Letter).id(), QPageSize::Letter);
    for (const SheetPaper paper : {SheetPaper::A4, SheetPaper::Letter})
        EXPECT_EQ(PaperNamed(PaperName(paper)), paper);
    EXPECT_EQ(PaperNamed("LETTER"), SheetPaper::Letter);
    for (const char* damaged : {"", "auto", "a5", "lettre", "a4 ", "\xff"})
        EXPECT_EQ(PaperNamed(damaged), std::nullopt) << damaged;
}

// Every page of the sheet, on both papers, in both languages, with and without a drawtube and
// an eyepiece table: the PDF's page is the paper's, and everything painted (texts, lines, the
// plan, the profile) lies on the page, clear of the edge a printer cannot print (a quarter
// inch).
TEST(BuildSheet, EveryPageLiesOnTheChosenPaperInBothLanguagesAndUnits) {
    ASSERT_TRUE(BindProgramCatalogue());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    constexpr double kUnitsPerMm = 8;
    constexpr double kUnprintableMm = 6.35;
    for (const Language language : {Language::French, Language::English}) {
        const InLanguage in(language);
        for (const std::optional<double> bore : {std::optional<double>(), {kDrawtubeBore}}) {
            for (const auto& [eyepieces, unit] :
                 {std::pair{false, LengthUnit::Millimetre}, {true, LengthUnit::Millimetre},
                  {false, LengthUnit::Inch}, {true, LengthUnit::Inch}}) {
                const BuildSheetContent content = Content({}, bore, eyepieces, unit);
                for (const SheetPaper paper : {SheetPaper::A4, SheetPaper::Letter}) {
                    SCOPED_TRACE(std::string(language == Language::English ? "en " : "fr ") +
                                 PaperName(paper) + (bore ? " bore" : "") +
                                 (eyepieces ? " eyepieces" : "") +
                                 (unit == LengthUnit::Inch ? " inches" : ""));
                    const QString path = folder.filePath(QStringLiteral("fiche.pdf"));
                    QString error;
                    ASSERT_TRUE(WriteBuildSheet(path, content, paper, error))
                        << error.toStdString();
                    EXPECT_EQ(PdfPageSize(path).id(), SheetPageSize(paper).id());

                    const QSizeF pageMm = SheetPageSize(paper).size(QPageSize::Millimeter);
                    SheetLayout layout;
                    const std::vector<QPicture> pages =
                        RecordedPages(content, pageMm, kUnitsPerMm, layout);
                    EXPECT_EQ(layout.page, pageMm);
                    ASSERT_EQ(static_cast<int>(pages.size()), layout.pages);
                    const QRectF printable =
                        QRectF(QPointF(0, 0), pageMm * kUnitsPerMm)
                            .adjusted(kUnprintableMm * kUnitsPerMm, kUnprintableMm * kUnitsPerMm,
                                      -kUnprintableMm * kUnitsPerMm, -kUnprintableMm * kUnitsPerMm);
                    for (std::size_t k = 0; k < pages.size(); ++k) {
                        const QRect drawn = pages[k].boundingRect();
                        EXPECT_FALSE(drawn.isEmpty()) << "page " << k;
                        EXPECT_TRUE(printable.contains(QRectF(drawn)))
                            << "page " << k << ": " << drawn.left() / kUnitsPerMm << ", "
                            << drawn.top() / kUnitsPerMm << " to " << drawn.right() / kUnitsPerMm
                            << ", " << drawn.bottom() / kUnitsPerMm << " mm";
                    }
                    // The plan within the frame it was given.
                    EXPECT_TRUE(
                        layout.planFrame.adjusted(-0.01, -0.01, 0.01, 0.01).contains(layout.plan))
                        << layout.plan.width() << " x " << layout.plan.height();
                }
            }
        }
    }
}

const std::map<Field, std::string> kTenInchF47{{Field::PrimaryDiameter, "254"},
                                               {Field::PrimaryFocal, "1194"}};

double SectionLength(const PlanDrawing& plan) {
    double left = INFINITY, right = -INFINITY;
    for (const analysis::PlanPolygon& poly : plan.geometry.section.polygons)
        for (const analysis::PlanPoint& q : poly.points)
            left = std::min(left, q.x), right = std::max(right, q.x);
    return right - left;
}

bool Fits(const PlanDrawing& plan, double scale, QSizeF frame) {
    const QSizeF size = PlanPaperSize(plan, scale);
    return size.width() <= frame.width() && size.height() <= frame.height();
}

// The sheet's plan on its page, on both papers, for the worked examples and a sample of the
// other golden designs, the default and a 10-inch f/4.7, each without and with a drawtube: the
// scale is a standard one, the plan fits its frame with all its texts, no larger standard scale
// fits in either arrangement, and no text of it lies over another. The drawtube's texts, which
// used to drive these two plans down to 1:100, leave their scale as it is.
TEST(PlanScale, SheetPlanTakesTheLargestStandardScaleItsFrameHolds) {
    std::vector<std::pair<std::string, std::map<Field, std::string>>> designs{
        {"défaut", {}}, {"254 mm f/4.7", kTenInchF47}};
    const std::vector<std::string> golden = test::GoldenDesignLines();
    ASSERT_FALSE(golden.empty());
    for (std::size_t i = 0; i < golden.size(); i += i < 6 ? 1 : 23)
        designs.emplace_back("golden " + std::to_string(i + 1), test::GoldenTexts(golden[i]));
    const std::vector<double> standard = StandardScales();
    for (const auto& [name, texts] : designs) {
        const test::CalculerRun run = test::RunCalculer(texts);
        if (!run.Completed()) continue;
        std::map<SheetPaper, double> withoutBore;
        for (const std::optional<double> bore : {std::optional<double>(), {kDrawtubeBore}}) {
            const PlanDrawing plan = PlanDrawingOf(run.state, "essai", bore, Presentation{});
            for (const SheetPaper paper : {SheetPaper::A4, SheetPaper::Letter}) {
                SCOPED_TRACE(name + (bore ? " bore " : " ") + PaperName(paper));
                const QSizeF frame =
                    PlanPageFrame(SheetPageSize(paper).size(QPageSize::Millimeter));
                double scale = 0;
                const PlanDrawing arranged = ArrangedPlan(plan, frame, scale);
                const auto at = std::find(standard.begin(), standard.end(), scale);
                ASSERT_NE(at, standard.end()) << scale;
                EXPECT_TRUE(Fits(arranged, scale, frame)) << ScaleText(scale).toStdString();
                if (at != standard.begin())
                    for (const PlanArrangement a :
                         {PlanArrangement::Beside, PlanArrangement::Stacked}) {
                        PlanDrawing other = plan;
                        other.arrangement = a;
                        EXPECT_FALSE(Fits(other, *(at - 1), frame))
                            << ScaleText(*(at - 1)).toStdString();
                    }
                const std::vector<PlanText> words = PlanTexts(arranged, scale);
                for (std::size_t a = 0; a < words.size(); ++a)
                    for (std::size_t b = a + 1; b < words.size(); ++b)
                        EXPECT_FALSE(words[a].box.intersects(words[b].box))
                            << words[a].text.toStdString() << " / " << words[b].text.toStdString()
                            << " at " << ScaleText(scale).toStdString();
                // A readable section: at least half the frame's width on the default design,
                // with or without the drawtube.
                if (name == "défaut") {
                    EXPECT_GE(SectionLength(plan) * scale, frame.width() / 2)
                        << ScaleText(scale).toStdString();
                }
                // The drawtube's few texts do not shrink these plans.
                if (!bore) withoutBore[paper] = scale;
                if (bore && (name == "défaut" || name == "254 mm f/4.7")) {
                    EXPECT_EQ(scale, withoutBore[paper]);
                }
            }
        }
    }
}

}  // namespace
}  // namespace zyk::ui
