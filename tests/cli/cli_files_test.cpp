// SPDX-License-Identifier: GPL-3.0-or-later
// zyk-calc with design files: FILE.zyk loads the texts as Open does, --save writes them as
// Save As does.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "zyk_calc_runner.h"

namespace zyk::test {
namespace {

namespace fs = std::filesystem;

// Runs zyk-calc on design files and judges it by exit status, output streams and the bytes it
// leaves on disk. Loading is checked by comparison: a fixture file and the same texts typed as
// overrides must give identical results. Unreadable files have a table of their own, with expected
// status and message. Saving tests write into a scratch folder made for each test, so the fixtures
// are only ever read.
std::string Fixture(const std::string& name) {
    return std::string(ZYK_FIXTURES_DIR) + "/" + name;
}

// The texts of sample_crlf.zyk as command-line overrides.
const std::vector<std::string> kSampleOverrides{"designation1t=Newton 250",
                                                "dia1t=250",
                                                "foc1t=1200",
                                                "sec1t=63",
                                                "chanf1t=0.5",
                                                "dist_fst1=150",
                                                "dist_fst2=5",
                                                "dist_fst3=60",
                                                "dist_fst4=20",
                                                "dist_aet=180",
                                                "dist_adt=140",
                                                "foc1ot=9",
                                                "cha1at=68"};

// The first list is taken by value, so the shared kSampleOverrides is not changed; the words of b
// come last.
std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Gives each test its own folder, made before the body and deleted with its contents afterwards.
class ZykCalcFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The six X are the part mkdtemp replaces, in place, so the path has to be a writable
        // string.
        std::string folder = (fs::temp_directory_path() / "zyk-cli-files-XXXXXX").string();
        // A fatal failure here keeps the test body from running without a folder.
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        scratch_ = folder;
    }
    void TearDown() override { fs::remove_all(scratch_); }
    // The temporary stream is closed at the end of the statement, so the three bytes are on disk
    // before zyk-calc starts.
    void WriteOld() const { std::ofstream(scratch_ / "old.zyk", std::ios::binary) << "old"; }
    std::string Scratch(const std::string& name) const { return (scratch_ / name).string(); }
    fs::path scratch_;
};

// A file and the same texts typed as overrides give the same report, byte for byte.
struct SameAsTyped {
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char* what;
    std::vector<std::string> withFile;
    std::vector<std::string> typed;
};

class FileLoadsAsTyped : public ::testing::TestWithParam<SameAsTyped> {};

TEST_P(FileLoadsAsTyped, ReportsWhatTheSameTextsTypedWouldGive) {
    const ProgramResult fromFile = RunZykCalc(GetParam().withFile);
    const ProgramResult typed = RunZykCalc(GetParam().typed);
    EXPECT_EQ(fromFile.status, typed.status);
    EXPECT_EQ(fromFile.out, typed.out);
    EXPECT_EQ(fromFile.err, typed.err);
    // Guards against an empty success: two runs that both ignored their input would agree with
    // each other and with the default report.
    EXPECT_NE(typed.out, RunZykCalc({}).out) << "the case does not change the design";
}

// Leaves out the last two of the thirteen overrides, foc1ot and cha1at, so it depends on the order
// of kSampleOverrides.
std::vector<std::string> First11() {
    return {kSampleOverrides.begin(), kSampleOverrides.begin() + 11};
}

// Where foc1ot=10 follows the sample, the typed list sets that field twice, 9 then 10, as the file
// and then the override do. The double dash case puts the file last yet expects the same list, so
// the file's position must not matter. The 1.7 sample leaves the two eyepiece fields at their
// defaults, while the thirteen-line one sets both to 0. The magic-line case empties the
// designation and zeroes ten numbers, again without touching the eyepiece.
INSTANTIATE_TEST_SUITE_P(
    Table, FileLoadsAsTyped,
    ::testing::Values(
        SameAsTyped{"crlf", {Fixture("sample_crlf.zyk")}, kSampleOverrides},
        SameAsTyped{"cr", {Fixture("sample_cr.zyk")}, kSampleOverrides},
        SameAsTyped{"overrides_come_after_the_file",
                    {Fixture("sample_crlf.zyk"), "foc1ot=10", "--json"},
                    Plus(kSampleOverrides, {"foc1ot=10", "--json"})},
        SameAsTyped{"after_a_double_dash",
                    {"--json", "foc1ot=10", "--", Fixture("sample_crlf.zyk")},
                    Plus(kSampleOverrides, {"foc1ot=10", "--json"})},
        SameAsTyped{"version_1_7_keeps_the_eyepiece", {Fixture("sample_v1_7.zyk")}, First11()},
        SameAsTyped{"thirteen_lines",
                    {Fixture("sample_13_lines.zyk")},
                    Plus(First11(), {"foc1ot=0", "cha1at=0"})},
        SameAsTyped{
            "magic_line_only",
            {Fixture("magic_only.zyk"), "--json"},
            {"designation1t=", "dia1t=0", "foc1t=0", "sec1t=0", "chanf1t=0", "dist_fst1=0",
             "dist_fst2=0", "dist_fst3=0", "dist_fst4=0", "dist_aet=0", "dist_adt=0", "--json"}}),
    [](const auto& info) { return std::string(info.param.what); });

struct FileError {
    const char* what;
    std::vector<std::string> args;
    int status;
    // A fragment to look for in the error output, not the whole of it.
    const char* err;
};

class FileErrors : public ::testing::TestWithParam<FileError> {};

TEST_P(FileErrors, EndWithAFrenchMessageAndNoReport) {
    const ProgramResult r = RunZykCalc(GetParam().args);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_TRUE(Contains(r.err, GetParam().err)) << r.err;
    // Nothing at all may reach standard output, not even the start of a report.
    EXPECT_EQ(r.out, "");
}

// Most rows are refused as not being a ZYK file. The empty_version row instead gets the message
// for a text that is not a number, with nothing between its quotes.
INSTANTIATE_TEST_SUITE_P(
    Table, FileErrors,
    ::testing::Values(
        FileError{"lf_only", {Fixture("sample_lf.zyk")}, 2, "n'est pas un fichier ZYK"},
        FileError{
            "trailing_blank", {Fixture("magic_trailing_blank.zyk")}, 2, "n'est pas un fichier ZYK"},
        FileError{"empty_file", {Fixture("empty.zyk")}, 2, "n'est pas un fichier ZYK"},
        FileError{"missing_file", {Fixture("missing.zyk")}, 2, "Fichier introuvable.\n"},
        FileError{"empty_version",
                  {Fixture("empty_version.zyk")},
                  2,
                  "'' n'est pas une valeur en virgule flottante correcte.\n"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ZykCalcFiles, SaveWritesTheFifteenLinesOfTheFields) {
    const ProgramResult r = RunZykCalc({"--save", Scratch("out.zyk")});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(Contains(r.out, "Fichier enregistré avec succès !")) << r.out;
    // Compared byte for byte, line ends included; with no override the saved design is the default
    // one.
    EXPECT_EQ(Slurp(Scratch("out.zyk")), Slurp(Fixture("default.zyk")));
}

TEST_F(ZykCalcFiles, SavedFileReopensToTheSameReport) {
    const std::vector<std::string> design{Fixture("sample_crlf.zyk"), "foc1ot=10",
                                          "designation1t=T\u00e9lescope \u6708", "--json"};
    const ProgramResult saved = RunZykCalc(Plus(design, {"--save", Scratch("out.zyk")}));
    ASSERT_EQ(saved.status, 0) << saved.err;
    // The é is stored as the single byte E9, and the character that has no such byte becomes a
    // question mark.
    EXPECT_TRUE(Contains(Slurp(Scratch("out.zyk")), "\r\nT\xe9lescope ?\r\n"));
    // The designation is typed again because the file has lost its last character; every other
    // text has to come from the file.
    const ProgramResult reopened =
        RunZykCalc({Scratch("out.zyk"), "designation1t=T\u00e9lescope \u6708", "--json"});
    // Compared with a fresh run without --save, so that only the design can make a difference.
    EXPECT_EQ(reopened.out, RunZykCalc(design).out);
}

struct RefusedSave {
    const char* what;
    std::vector<std::string> overrides;
    int status;
    const char* err;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second Test base
// beside the one from ZykCalcFiles.
class SaveRefused : public ZykCalcFiles, public ::testing::WithParamInterface<RefusedSave> {};

TEST_P(SaveRefused, WritesNothingAndKeepsTheOldFile) {
    // The old file must exist before the run, or an overwrite or truncation could not be seen.
    WriteOld();
    const ProgramResult r = RunZykCalc(Plus(GetParam().overrides, {"--save", Scratch("old.zyk")}));
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_TRUE(Contains(r.err, GetParam().err)) << r.err;
    EXPECT_FALSE(Contains(r.out, "Fichier enregistré")) << r.out;
    EXPECT_EQ(Slurp(Scratch("old.zyk")), "old");
    // Counts the folder's entries: old.zyk alone may remain, so a leftover temporary file would
    // fail the test.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch_), fs::directory_iterator()), 1);
}

// The statuses differ: 1 for numbers that make no valid design, 2 for a text that is not a number.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveRefused,
    ::testing::Values(RefusedSave{"invalid_design", {"dia1t=0"}, 1, ""},
                      RefusedSave{"not_a_number", {"dia1t=abc"}, 2, "n'est pas une valeur"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ZykCalcFiles, SaveIntoAVanishedFolderFails) {
    // The folder gone is never created, so the save has no parent folder to write in and ends with
    // status 2.
    const ProgramResult r = RunZykCalc({"--save", Scratch("gone/out.zyk")});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(Contains(r.err, "Fichier introuvable.")) << r.err;
}

}  // namespace
}  // namespace zyk::test
