// SPDX-License-Identifier: GPL-3.0-or-later
// The plan's words, written above the geometry: the protrusion's sentence and note, and the
// dimensions' figures in the separator the drawing is handed.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>
#include <string>
#include <utility>

#include "calculer_run.h"
#include "drawing/plan_annotations.h"
#include "drawtube.h"
#include "number_text.h"
#include "records.h"

namespace zyk::ui {
namespace {

TEST(PlanWords, TheProtrusionIsWrittenWithOneDecimalInTheSeparatorGiven) {
    const struct {
        double halfInner, c;
        char separator;
        std::optional<std::string> text;
    } cases[] = {
        {170, 160, '.', "Le porte-oculaire rentré dépasse de 10.0 mm dans le tube"},
        {150.25, 150, '.', "Le porte-oculaire rentré dépasse de 0.3 mm dans le tube"},
        {170, 160, ',', "Le porte-oculaire rentré dépasse de 10,0 mm dans le tube"},
        {170, 170, '.', std::nullopt},
        {170, 180, '.', std::nullopt},
    };
    for (const auto& c : cases) {
        TDesignValues v;
        v.TubeHalfInner = c.halfInner;
        v.DistanceC = c.c;
        EXPECT_EQ(
            ProtrusionText(analysis::DrawtubeProtrusion(v), Presentation{.decimal = c.separator}),
            c.text)
            << c.halfInner << " / " << c.c;
    }
}

// The worked example's drawtube sticks 5 mm into the tube: one note says so on the section,
// with or without a bore; with C. at the tube's outer face none does.
TEST(PlanWords, TheProtrusionIsNotedOnTheSection) {
    const std::map<Field, std::string> example{
        {Field::PrimaryDiameter, "300"}, {Field::PrimaryFocal, "1200"},
        {Field::MinorAxis, "70"},        {Field::Chamfer, "1"},
        {Field::TubeHalfInner, "170"},   {Field::TubeWall, "5"},
        {Field::FocuserHeight, "60"},    {Field::FocusMargin, "20"},
        {Field::DistanceB, "150"},       {Field::DistanceC, "165"},
        {Field::EyepieceFocal, "30"},    {Field::EyepieceField, "82"}};
    const CalculationState state = test::FinishedDesign(example).state;
    ASSERT_EQ(analysis::DrawtubeProtrusion(state.DesignValues), 5.0);
    for (const std::optional<double> bore : {std::optional<double>(), std::optional(47.0)}) {
        const PlanDrawing plan = PlanDrawingOf(state, "essai", bore, Presentation{});
        int noted = 0;
        for (const PlanNote& note : plan.section.notes)
            noted += note.text == "Le porte-oculaire rentré dépasse\nde 5.0 mm dans le tube";
        EXPECT_EQ(noted, 1);
    }
    auto texts = example;
    texts[Field::DistanceC] = "180";
    const PlanDrawing plain =
        PlanDrawingOf(test::FinishedDesign(texts).state, "essai", 47.0, Presentation{});
    for (const PlanNote& note : plain.section.notes)
        EXPECT_EQ(note.text.find("dépasse"), std::string::npos);
}

// Every figure on the plan follows the Presentation it is handed, not the program-wide
// separator; the words stay where they were.
TEST(PlanWords, TheFiguresFollowTheSeparatorTheDrawingIsHanded) {
    const CalculationState state = test::FinishedDesign().state;
    const PlanDrawing point = PlanDrawingOf(state, "essai", 47.5, Presentation{.decimal = '.'});
    const PlanDrawing comma = PlanDrawingOf(state, "essai", 47.5, Presentation{.decimal = ','});
    // The separator between two digits; the abbreviations' points ("A.", "P.oc.") stay.
    const auto swapped = [](const std::string& text) {
        return std::regex_replace(text, std::regex("([0-9])\\.([0-9])"), "$1,$2");
    };
    for (const auto& [a, b] :
         {std::pair{&point.section, &comma.section}, std::pair{&point.endView, &comma.endView}}) {
        ASSERT_EQ(a->dimensions.size(), b->dimensions.size());
        for (std::size_t i = 0; i < a->dimensions.size(); ++i)
            EXPECT_EQ(swapped(a->dimensions[i].text), b->dimensions[i].text);
        ASSERT_EQ(a->notes.size(), b->notes.size());
        for (std::size_t i = 0; i < a->notes.size(); ++i)
            EXPECT_EQ(swapped(a->notes[i].text), b->notes[i].text);
    }
    EXPECT_EQ(point.section.dimensions.back().text, "Ø int. tirage 47.5");
}

}  // namespace
}  // namespace zyk::ui
