// SPDX-License-Identifier: GPL-3.0-or-later
// Reading design files: which texts reach which fields, in which order, and when a file is
// refused.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "design_names.h"
#include "errors.h"
#include "file_commands.h"
#include "files_test_support.h"
#include "number_text.h"
#include "recording_form.h"
#include "records.h"

namespace zyk::test {
namespace {

using Texts = std::vector<std::pair<std::string, std::string>>;  // field name, text, in order

// The texts of the sample_*.zyk fixtures, in the file's line order (lines 3 to 15).
const Texts kSample{{"designation1t", "Newton 250"},
                    {"dia1t", "250"},
                    {"foc1t", "1200"},
                    {"sec1t", "63"},
                    {"chanf1t", "0.5"},
                    {"dist_fst1", "150"},
                    {"dist_fst2", "5"},
                    {"dist_fst3", "60"},
                    {"dist_fst4", "20"},
                    {"dist_aet", "180"},
                    {"dist_adt", "140"},
                    {"foc1ot", "9"},
                    {"cha1at", "68"}};

Texts First(const Texts& texts, size_t n) {
    return Texts(texts.begin(), texts.begin() + n);
}

// Takes the first list by value, so appending leaves shared constants such as kSample untouched.
Texts Concat(Texts a, const Texts& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Expected after the first eleven fields when the eyepiece lines are expected but the file ends
// before them, as in sample_13_lines and sample_ctrl_z.
const Texts kEyepieceZeros{{"foc1ot", "0"}, {"cha1at", "0"}};

// Builds the entries in the form's log format: the pair dia1t and 250 becomes "text dia1t=250".
// Comparing whole lists checks the order and also that nothing else was recorded.
std::vector<std::string> TextEffects(const Texts& texts) {
    std::vector<std::string> effects;
    for (const auto& [field, text] : texts) effects.push_back("text " + field + "=" + text);
    return effects;
}

struct LoadCase {
    const char* fixture;
    // Handed to the loader as the decimal separator. The expected texts do not depend on it: with
    // ',' the chamfer of sample_crlf still arrives as "0.5".
    char separator;
    bool recognised;
    Texts texts;  // every text put into a field, in order
};

// FilesTest already derives from testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class LoadDesignFileTable : public FilesTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadDesignFileTable, PutsTheFileTextsIntoTheFieldsInFileOrder) {
    const LoadCase& c = GetParam();
    // Starts from a name that is neither empty nor the fixture's path, so that both outcomes show:
    // a recognised file replaces it, a refused one clears it.
    state.CurrentFileName = "earlier.zyk";
    RecordingForm form;
    const std::string path = FixturePath(c.fixture);

    EXPECT_EQ(LoadDesignFile(state, form, path, c.separator), c.recognised);

    // For a refused file the expected list is empty, so not one field may have been written before
    // the refusal.
    EXPECT_EQ(form.effects, TextEffects(c.texts));
    EXPECT_EQ(state.CurrentFileName, c.recognised ? path : "");
    for (const auto& [name, text] : c.texts) EXPECT_EQ(form.Text(*FieldByName(name)), text) << name;
}

// What a file yields when its data lines are absent: an empty designation and "0" for the ten
// numbers. The eyepiece fields are not in the list because they are not written at all here,
// unlike the zeros of kEyepieceZeros.
const Texts kMagicOnly{{"designation1t", ""}, {"dia1t", "0"},     {"foc1t", "0"},
                       {"sec1t", "0"},        {"chanf1t", "0"},   {"dist_fst1", "0"},
                       {"dist_fst2", "0"},    {"dist_fst3", "0"}, {"dist_fst4", "0"},
                       {"dist_aet", "0"},     {"dist_adt", "0"}};

// For sample_ctrl_z the list is four sample texts, the seven zeros of kMagicOnly from chanf1t on,
// and two eyepiece zeros: thirteen fields in all. The sample_v1_7 rows stop at eleven, with no
// eyepiece zeros. In bad_number "25O" ends in a letter and still reaches its field, since loading
// does not check the field texts as numbers. The cp1252_texts row expects UTF-8, and a lone LF
// kept inside a value.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, LoadDesignFileTable,
    ::testing::Values(
        LoadCase{"default.zyk",
                 '.',
                 true,
                 {{"designation1t", "Dobson de 300mm du Club d'Astronomie TALVEN"},
                  {"dia1t", "300"},
                  {"foc1t", "1500"},
                  {"sec1t", "70"},
                  {"chanf1t", "1"},
                  {"dist_fst1", "170"},
                  {"dist_fst2", "10"},
                  {"dist_fst3", "40"},
                  {"dist_fst4", "30"},
                  {"dist_aet", "200"},
                  {"dist_adt", "160"},
                  {"foc1ot", "12"},
                  {"cha1at", "82"}}},
        LoadCase{"sample_crlf.zyk", '.', true, kSample},
        LoadCase{"sample_cr.zyk", '.', true, kSample},
        LoadCase{"sample_no_final_end.zyk", '.', true, kSample},
        LoadCase{"sample_extra_lines.zyk", '.', true, kSample},
        LoadCase{"sample_comma_version.zyk", '.', true, kSample},
        LoadCase{"sample_crlf.zyk", ',', true, kSample},
        LoadCase{"sample_v1_71.zyk", '.', true, kSample},
        LoadCase{"sample_v1_71.zyk", ',', true, kSample},
        LoadCase{"sample_v1_7.zyk", '.', true, First(kSample, 11)},
        LoadCase{"sample_v1_7.zyk", ',', true, First(kSample, 11)},
        LoadCase{"sample_13_lines.zyk", '.', true, Concat(First(kSample, 11), kEyepieceZeros)},
        LoadCase{"sample_ctrl_z.zyk", '.', true,
                 Concat(Concat(First(kSample, 4), Texts(kMagicOnly.begin() + 4, kMagicOnly.end())),
                        kEyepieceZeros)},
        LoadCase{"magic_only.zyk", '.', true, kMagicOnly},
        LoadCase{"bad_number.zyk", '.', true,
                 Concat(Concat(First(kSample, 1), {{"dia1t", "25O"}}),
                        Texts(kSample.begin() + 2, kSample.end()))},
        LoadCase{
            "cp1252_texts.zyk", '.', true,
            Concat({{"designation1t", "T\u00e9lescope \u0152il \u00bd \u20ac"}, {"dia1t", "a\nb"}},
                   Texts(kSample.begin() + 2, kSample.end()))},
        LoadCase{"sample_lf.zyk", '.', false, {}},
        LoadCase{"magic_trailing_blank.zyk", '.', false, {}},
        LoadCase{"magic_leading_blank.zyk", '.', false, {}},
        LoadCase{"magic_lower_case.zyk", '.', false, {}}, LoadCase{"empty.zyk", '.', false, {}}),
    [](const auto& info) {
        std::string name = info.param.fixture;
        // Some fixtures run once with each separator, so the suffix keeps their names distinct:
        // sample_crlf and sample_crlf_comma. Cutting at the dot also removes a character that test
        // names may not contain.
        name = name.substr(0, name.find('.')) + (info.param.separator == ',' ? "_comma" : "");
        return name;
    });

// The version is converted only after eleven texts are in the form, and the exception does not
// take them back. The current file name keeps its earlier value, whereas a refused file clears it.
TEST_F(FilesTest, EmptyVersionLineFailsAfterTheFieldsOfLinesThreeToThirteen) {
    state.CurrentFileName = "earlier.zyk";
    RecordingForm form;
    try {
        LoadDesignFile(state, form, FixturePath("empty_version.zyk"), '.');
        // Reached only if no exception came; FAIL records the failure and returns without
        // throwing, so the handler below does not see it.
        FAIL() << "no conversion error";
    } catch (const EConvertError& e) {
        // The quotes at the start of the message enclose the text that could not be converted,
        // here the empty version line.
        EXPECT_STREQ(e.what(), "'' n'est pas une valeur en virgule flottante correcte");
    }
    EXPECT_EQ(form.effects, TextEffects(First(kSample, 11)));
    EXPECT_EQ(state.CurrentFileName, "earlier.zyk");
}

// An empty path stands for a cancelled choice: the loader returns false without throwing and
// writes no field, but it still clears the current file name.
TEST_F(FilesTest, CancelledPathReadsAsAnUnrecognisedFile) {
    state.CurrentFileName = "earlier.zyk";
    RecordingForm form;
    EXPECT_FALSE(LoadDesignFile(state, form, "", '.'));
    EXPECT_EQ(state.CurrentFileName, "");
    EXPECT_TRUE(form.effects.empty());
}

}  // namespace
}  // namespace zyk::test
