// SPDX-License-Identifier: GPL-3.0-or-later
// The Open command: dialog, loading, success message, calculation, and CurrentFileName.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "design_names.h"
#include "errors.h"
#include "file_commands.h"
#include "files_test_support.h"
#include "recording_form.h"
#include "records.h"

namespace zyk::test {
namespace {

// Drives OpenCommand with a RecordingForm whose queued openAnswers stand in for the user's choice
// in the dialog, then compares state.CurrentFileName, the field texts, the boxes and the ordered
// effects list. Has and IndexOf search that list, so a test can check both that something happened
// and when. One table covers opens that end quietly with the name cleared, the other opens that
// raise EInOutError with the name kept. The answer must be queued before the command runs, because
// the command takes it from the form.
bool Has(const std::vector<std::string>& effects, const std::string& effect) {
    return std::find(effects.begin(), effects.end(), effect) != effects.end();
}

// Index of the first effect that starts with `prefix`, or -1.
long IndexOf(const std::vector<std::string>& effects, const std::string& prefix) {
    // A prefix is enough because effects carry variable text: "text dist_adt=" matches whatever
    // value follows the equals sign.
    for (size_t i = 0; i < effects.size(); ++i)
        if (effects[i].starts_with(prefix)) return static_cast<long>(i);
    return -1;
}

TEST_F(FilesTest, OpenOfMagicLineOnlyFillsFallbacksThenTheCalculationComplains) {
    RecordingForm form;
    // Set beforehand so that a text kept by the load can be told from one overwritten with a
    // fallback.
    form.SetText(Field::EyepieceFocal, "25");
    form.SetText(Field::EyepieceField, "60");
    // Effects left by the setup would sit ahead of the dialog and spoil the check that "open
    // dialog" is at index 0.
    form.effects.clear();
    const std::string path = FixturePath("magic_only.zyk");
    form.openAnswers.push_back(path);

    OpenCommand(state, form, Presentation{});

    EXPECT_EQ(form.Text(Field::Designation), "");
    for (Field f : {Field::PrimaryDiameter, Field::PrimaryFocal, Field::MinorAxis, Field::Chamfer,
                    Field::TubeHalfInner, Field::TubeWall, Field::FocuserHeight, Field::FocusMargin,
                    Field::DistanceB, Field::DistanceC})
        EXPECT_EQ(form.Text(f), "0") << FieldName(f);
    EXPECT_EQ(form.Text(Field::EyepieceFocal), "25");
    EXPECT_EQ(form.Text(Field::EyepieceField), "60");
    // A file with nothing after its magic line still counts as loaded, so the success box comes
    // first; the calculation then rejects the primary diameter of "0".
    EXPECT_EQ(form.messages,
              (std::vector<std::string>{"Fichier chargé avec succès !",
                                        "Erreur valeur 'Diamètre du miroir primaire' !"}));
    EXPECT_EQ(state.CurrentFileName, path);
    // The success box comes after the last field and before the calculation's beep.
    const long message = IndexOf(form.effects, "message Fichier chargé");
    EXPECT_GT(message, IndexOf(form.effects, "text dist_adt="));
    // A missing beep fails here too, since IndexOf would give -1, which is never above `message`.
    EXPECT_GT(IndexOf(form.effects, "beep"), message);
    EXPECT_EQ(IndexOf(form.effects, "open dialog"), 0);
}

TEST_F(FilesTest, OpenOfAGoodFileShowsSuccessThenCalculates) {
    RecordingForm form;
    const std::string path = FixturePath("sample_crlf.zyk");
    form.openAnswers.push_back(path);

    OpenCommand(state, form, Presentation{});

    EXPECT_EQ(form.messages, std::vector<std::string>{"Fichier chargé avec succès !"});
    EXPECT_TRUE(form.timerEnabled);
    EXPECT_EQ(state.DesignValues.PrimaryDiameter, 250);
    EXPECT_EQ(state.DesignValues.EyepieceField, 68);
    EXPECT_EQ(state.CurrentFileName, path);
}

TEST_F(FilesTest, ThirteenLineFileReportsTheEyepieceFocal) {
    RecordingForm form;
    form.openAnswers.push_back(FixturePath("sample_13_lines.zyk"));
    OpenCommand(state, form, Presentation{});
    EXPECT_EQ(form.messages.back(), "Erreur valeur 'Focale de l'oculaire' !");
}

TEST_F(FilesTest, CalculationErrorAfterOpenKeepsTheNameAndTheMessage) {
    RecordingForm form;
    const std::string path = FixturePath("bad_number.zyk");
    form.openAnswers.push_back(path);
    EXPECT_THROW(OpenCommand(state, form, Presentation{}), EConvertError);
    // The name and the success box are both in place before the calculation starts, so its
    // conversion error undoes neither.
    EXPECT_EQ(state.CurrentFileName, path);
    EXPECT_EQ(form.messages, std::vector<std::string>{"Fichier chargé avec succès !"});
}

// One row of the refusal table. `what` becomes part of the test name, so it must be unique and
// hold only letters, digits and underscores.
struct RefusedOpen {
    const char* what;
    std::optional<std::string> answer;  // nothing: the dialog is cancelled
};

class OpenRefused : public FilesTest, public ::testing::WithParamInterface<RefusedOpen> {};

TEST_P(OpenRefused, ClearsTheCurrentNameSilentlyAndChangesNoField) {
    state.CurrentFileName = "earlier.zyk";
    RecordingForm form;
    form.openAnswers.push_back(GetParam().answer);
    OpenCommand(state, form, Presentation{});
    // The name is cleared even though nothing was loaded, so a later Save has to ask for one.
    EXPECT_EQ(state.CurrentFileName, "");
    // With the dialog as the sole effect, this one comparison rules out field changes, boxes and a
    // calculation together.
    EXPECT_EQ(form.effects, std::vector<std::string>{"open dialog"});
}

// The rows are built when tests are registered, before a fixture object exists, so they can use
// only what is callable without one.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenRefused,
    ::testing::Values(RefusedOpen{"cancelled", std::nullopt},
                      RefusedOpen{"lf_only", FixturePath("sample_lf.zyk")},
                      RefusedOpen{"trailing_blank", FixturePath("magic_trailing_blank.zyk")},
                      RefusedOpen{"letter_case", FixturePath("magic_lower_case.zyk")},
                      RefusedOpen{"empty_file", FixturePath("empty.zyk")}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(FilesTest, OpenWithAnEmptyVersionStopsBeforeTheMessage) {
    state.CurrentFileName = "earlier.zyk";
    RecordingForm form;
    form.openAnswers.push_back(FixturePath("empty_version.zyk"));
    EXPECT_THROW(OpenCommand(state, form, Presentation{}), EConvertError);
    // Unlike a refused file, a version that cannot be converted raises an error and leaves the
    // earlier name in place.
    EXPECT_EQ(state.CurrentFileName, "earlier.zyk");
    EXPECT_TRUE(form.messages.empty());
    EXPECT_FALSE(Has(form.effects, "timer on"));
    EXPECT_EQ(IndexOf(form.effects, "caption"), -1);  // no calculation started
}

struct ReadFailure {
    const char* what;
    std::string relativePath;  // inside the scratch folder, which holds a file "plain.zyk"
    int code;
    const char* message;
};

class OpenFails : public FilesTest, public ::testing::WithParamInterface<ReadFailure> {};

TEST_P(OpenFails, RaisesTheFileErrorAndKeepsEverything) {
    const ReadFailure& c = GetParam();
    // The regular file lets the row "plain.zyk/x.zyk" use a file where a folder is needed; the
    // directory made next serves the row that opens a folder.
    WriteBytes(Scratch("plain.zyk"), ReadBytes(FixturePath("sample_crlf.zyk")));
    std::filesystem::create_directory(Scratch("folder.zyk"));
    state.CurrentFileName = "earlier.zyk";
    RecordingForm form;
    form.openAnswers.push_back(Scratch(c.relativePath).string());
    // Counted after the setup, so a difference at the end can only come from the command.
    const int descriptors = OpenDescriptorCount();
    try {
        OpenCommand(state, form, Presentation{});
        // FAIL() returns from the test, so the checks after the catch run only when the error was
        // raised.
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Code(), c.code);
        EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(state.CurrentFileName, "earlier.zyk");
    EXPECT_EQ(form.effects, std::vector<std::string>{"open dialog"});
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

// Three different causes share code 2. The 300-character name exceeds the usual 255-byte limit for
// one path component.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenFails,
    ::testing::Values(ReadFailure{"missing_file", "missing.zyk", 2, "Fichier introuvable"},
                      ReadFailure{"missing_folder", "gone/x.zyk", 2, "Fichier introuvable"},
                      ReadFailure{"through_a_file", "plain.zyk/x.zyk", 2, "Fichier introuvable"},
                      ReadFailure{"a_folder", "folder.zyk", 5, "Accès au fichier refusé"},
                      ReadFailure{"name_too_long", std::string(300, 'n'), 3,
                                  "Nom de fichier incorrect"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace zyk::test
