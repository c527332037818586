// SPDX-License-Identifier: GPL-3.0-or-later
// Save and Save As: what is written, when nothing is, and CurrentFileName.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "errors.h"
#include "file_commands.h"
#include "files_test_support.h"
#include "number_text.h"
#include "recording_form.h"
#include "records.h"

namespace zyk::test {
namespace {

namespace fs = std::filesystem;

// Writes designs into the scratch folder through SaveDesignFile, SaveCommand and SaveAsCommand,
// then compares the bytes on disk, state.CurrentFileName and the form's effects. SaveDesignFile is
// given its path directly, while the two commands validate the inputs and take a name from
// saveAnswers when they have to ask. Round-trip tests load into a second RecordingForm, so the
// texts compared come from the file and not from the form that wrote it. Later tests cover what
// survives when a file is replaced, and the cases in which nothing may be written.
TEST_F(FilesTest, DefaultTextsAreWrittenAsTheFifteenLineFile) {
    RecordingForm form;
    const std::string path = Scratch("default.zyk");
    SaveDesignFile(state, form, path);
    EXPECT_EQ(ReadBytes(path), ReadBytes(FixturePath("default.zyk")));
    EXPECT_EQ(state.CurrentFileName, path);
    EXPECT_EQ(form.effects, std::vector<std::string>{"message Fichier enregistré avec succès !"});
}

TEST_F(FilesTest, TextsAreWrittenInWindows1252AndReadBack) {
    RecordingForm form;
    // The accented e and the one-half sign have the same codes in Latin-1 and Windows-1252, but
    // the OE ligature (0x8C) and the euro sign (0x80) do not, so a plain Latin-1 conversion would
    // fail here.
    form.SetText(Field::Designation, "T\u00e9lescope \u0152il \u00bd \u20ac");
    // A lone LF inside a text is written as it stands and must not end the line when the file is
    // read back.
    form.SetText(Field::PrimaryDiameter, "a\nb");
    const std::string path = Scratch("texts.zyk");
    SaveDesignFile(state, form, path);
    const std::string written = ReadBytes(path);
    // Lines 1 to 4 of the fixture hold the same texts in Windows-1252.
    const std::string fixture = ReadBytes(FixturePath("cp1252_texts.zyk"));
    const size_t fourLines = fixture.find("1200\r\n");
    EXPECT_EQ(written.substr(0, fourLines), fixture.substr(0, fourLines));

    RecordingForm reopened;
    ASSERT_TRUE(LoadDesignFile(state, reopened, path, '.'));
    EXPECT_EQ(reopened.Text(Field::Designation), form.Text(Field::Designation));
    EXPECT_EQ(reopened.Text(Field::PrimaryDiameter), "a\nb");
}

TEST_F(FilesTest, CharacterOutsideWindows1252IsWrittenAsQuestionMark) {
    RecordingForm form;
    form.SetText(Field::Designation, "Lune \u6708 \u03b1");
    const std::string path = Scratch("moon.zyk");
    SaveDesignFile(state, form, path);
    // One question mark per character, not per byte: the first of the two takes three bytes in
    // UTF-8 and still gives a single mark.
    EXPECT_NE(ReadBytes(path).find("\r\nLune ? ?\r\n"), std::string::npos);
}

TEST_F(FilesTest, CommaNumberSavedUnderCommaReopensUnderPoint) {
    RecordingForm form;
    form.SetText(Field::EyepieceFocal, "12,5");
    const std::string path = Scratch("comma.zyk");
    form.saveAnswers.push_back(path);
    SaveAsCommand(state, form, Presentation{.decimal = ','});
    // The comma reaches the file as typed; no conversion to a point takes place on the way out.
    EXPECT_NE(ReadBytes(path).find("\r\n12,5\r\n82\r\n"), std::string::npos);

    RecordingForm reopened;
    reopened.openAnswers.push_back(path);
    OpenCommand(state, reopened, Presentation{});
    // The field keeps its comma while the record holds 12.5, so the calculation run by OpenCommand
    // reads "12,5" as a number under the default Presentation too.
    EXPECT_EQ(reopened.Text(Field::EyepieceFocal), "12,5");
    EXPECT_EQ(state.DesignValues.EyepieceFocal, 12.5);
}

TEST_F(FilesTest, CancelledOpenMakesSaveAskForAName) {
    RecordingForm form;
    const std::string first = Scratch("first.zyk"), second = Scratch("second.zyk");
    // Gives the state a current name, which the cancelled open then has to clear; otherwise Save
    // would write to the first file again.
    SaveDesignFile(state, form, first);
    OpenCommand(state, form, Presentation{});  // no answer queued: the dialog is cancelled
    // Drops the effects of the first save and the open, so the "save dialog" found below belongs
    // to SaveCommand.
    form.effects.clear();
    form.saveAnswers.push_back(second);

    SaveCommand(state, form, Presentation{});

    EXPECT_EQ(form.effects.back(), "message Fichier enregistré avec succès !");
    EXPECT_NE(std::find(form.effects.begin(), form.effects.end(), "save dialog"),
              form.effects.end());
    EXPECT_EQ(state.CurrentFileName, second);
    EXPECT_EQ(ReadBytes(second), ReadBytes(FixturePath("default.zyk")));
}

TEST_F(FilesTest, SaveWithACurrentFileOverwritesItWithoutAsking) {
    RecordingForm form;
    const std::string path = Scratch("design.zyk");
    // Sets CurrentFileName, which SaveCommand then uses. No save answer is queued, so a dialog
    // would count as cancelled and the new designation would not reach the file.
    SaveDesignFile(state, form, path);
    form.SetText(Field::Designation, "Newton 250");
    form.effects.clear();

    SaveCommand(state, form, Presentation{});

    EXPECT_EQ(std::count(form.effects.begin(), form.effects.end(), "save dialog"), 0);
    EXPECT_EQ(form.effects.back(), "message Fichier enregistré avec succès !");
    EXPECT_NE(ReadBytes(path).find("\r\nNewton 250\r\n"), std::string::npos);
    EXPECT_EQ(state.CurrentFileName, path);
}

TEST_F(FilesTest, SaveAsOverAnExistingFileReplacesItWholeAndKeepsItsPermissions) {
    const fs::path path = Scratch("old.zyk");
    // Far longer than the new design, so a save that overwrote the start without cutting the file
    // would leave a visible tail.
    WriteBytes(path, std::string(5000, 'o'));
    // Mode 0640 differs from the 0644 a new file gets under a umask of 022, so a replacement that
    // did not carry the mode over would show.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    RecordingForm form;
    form.saveAnswers.push_back(path.string());

    SaveAsCommand(state, form, Presentation{});

    EXPECT_EQ(ReadBytes(path), ReadBytes(FixturePath("default.zyk")));
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The replaced file is the sole entry, so no temporary file stayed behind.
    EXPECT_EQ(FolderEntries(scratch_), std::vector<std::string>{"old.zyk"});
}

TEST_F(FilesTest, NewFileGetsTheUsualPermissions) {
    // The umask belongs to the whole process: it is fixed here for a predictable result and put
    // back straight after the save. 0666 without 022 gives 0644.
    const mode_t mask = ::umask(022);
    RecordingForm form;
    SaveDesignFile(state, form, Scratch("new.zyk"));
    ::umask(mask);
    EXPECT_EQ(fs::status(Scratch("new.zyk")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST_F(FilesTest, SaveThroughASymbolicLinkWritesTheFileItNames) {
    WriteBytes(Scratch("real.zyk"), "old");
    // The relative target is resolved from the link's own folder, not from the working directory.
    fs::create_symlink("real.zyk", Scratch("link.zyk"));
    RecordingForm form;
    SaveDesignFile(state, form, Scratch("link.zyk"));
    // Renaming a finished file onto the link's path would turn the link into a regular file and
    // leave real.zyk with its old content.
    EXPECT_TRUE(fs::is_symlink(Scratch("link.zyk")));
    EXPECT_EQ(ReadBytes(Scratch("real.zyk")), ReadBytes(FixturePath("default.zyk")));
    // The name is kept as given, not resolved to the file behind the link.
    EXPECT_EQ(state.CurrentFileName, Scratch("link.zyk").string());
}

TEST_F(FilesTest, CancelledSaveAsWritesNothing) {
    state.CurrentFileName = "earlier.zyk";
    RecordingForm form;
    SaveAsCommand(state, form, Presentation{});
    EXPECT_EQ(state.CurrentFileName, "earlier.zyk");
    EXPECT_TRUE(form.messages.empty());
    EXPECT_TRUE(FolderEntries(scratch_).empty());
}

// Each save command with an input that validation refuses or cannot read.
struct InvalidSave {
    const char* what;
    // A plain function pointer lets one test body run both commands.
    void (*command)(CalculationState&, Form&, const Presentation&);
    const char* PrimaryDiameter;
    // True when the text cannot be read as a number and EConvertError leaves the command; false
    // when it is read but refused and the command returns normally.
    bool conversionError;
};

class SaveWithInvalidInputs : public FilesTest,
                              public ::testing::WithParamInterface<InvalidSave> {};

TEST_P(SaveWithInvalidInputs, WritesNothingAndShowsNothing) {
    const InvalidSave& c = GetParam();
    const fs::path path = Scratch("design.zyk");
    WriteBytes(path, "previous");
    // Makes the existing file the current one, so a Save that skipped validation would overwrite
    // "previous".
    state.CurrentFileName = path.string();
    RecordingForm form;
    form.SetText(Field::PrimaryDiameter, c.PrimaryDiameter);
    form.effects.clear();
    // A Save As that got as far as the dialog would create other.zyk, which the folder listing
    // below would reveal.
    form.saveAnswers.push_back(Scratch("other.zyk").string());

    if (c.conversionError)
        EXPECT_THROW(c.command(state, form, {}), EConvertError);
    else
        EXPECT_NO_THROW(c.command(state, form, {}));

    EXPECT_EQ(ReadBytes(path), "previous");
    EXPECT_EQ(FolderEntries(scratch_), std::vector<std::string>{"design.zyk"});
    EXPECT_EQ(state.CurrentFileName, path.string());
    // Updates of this one caption are tolerated, and so is an empty list; a dialog, a box or a
    // field change fails.
    for (const std::string& effect : form.effects)
        EXPECT_TRUE(effect.starts_with("caption Label26=")) << effect;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveWithInvalidInputs,
    ::testing::Values(InvalidSave{"save_empty_diameter", SaveCommand, "", true},
                      InvalidSave{"save_zero_diameter", SaveCommand, "0", false},
                      InvalidSave{"save_as_empty_diameter", SaveAsCommand, "", true},
                      InvalidSave{"save_as_zero_diameter", SaveAsCommand, "0", false}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace zyk::test
