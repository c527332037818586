// SPDX-License-Identifier: GPL-3.0-or-later
// A save that fails raises the file error, keeps the old file byte for byte and leaves no
// temporary file behind.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <exception>
#include <filesystem>

#include "errors.h"
#include "file_commands.h"
#include "files_test_support.h"
#include "recording_form.h"
#include "records.h"

namespace zyk::test {
namespace {

namespace fs = std::filesystem;

// Makes SaveDesignFile fail through bad paths, a size limit reached while writing, a read-only
// file and a lack of descriptors, and expects EInOutError each time. Afterwards the tests compare
// the old bytes, the folder listing or CurrentFileName with what was there before. FileSizeLimit
// and DescriptorLimit alter limits of the whole process in their constructors and restore them in
// their destructors, so the braces around them decide how long a limit holds. Checks that open
// files themselves must wait until the descriptor limit is gone.
const std::string kOldDesign = "ZYK-ZAZIDUZAVU\r\n2.00\r\nold design\r\n";

struct SaveFailure {
    const char* what;
    std::string
        target;  // inside the scratch folder, which holds "old.zyk" and the folder "folder.zyk"
    int code;
    const char* message;
};

class SaveFails : public FilesTest, public ::testing::WithParamInterface<SaveFailure> {};

TEST_P(SaveFails, RaisesTheFileErrorAndChangesNothing) {
    const SaveFailure& c = GetParam();
    WriteBytes(Scratch("old.zyk"), kOldDesign);
    fs::create_directory(Scratch("folder.zyk"));
    // Taken once the setup is complete, so that any extra or missing entry afterwards is the work
    // of the save.
    const std::vector<std::string> before = FolderEntries(scratch_);
    state.CurrentFileName = "earlier.zyk";
    RecordingForm form;
    // The row with no target must reach the save as an empty name, not as a path inside the
    // scratch folder.
    const std::string target = c.target.empty() ? "" : Scratch(c.target).string();
    const int descriptors = OpenDescriptorCount();

    try {
        SaveDesignFile(state, form, target);
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Code(), c.code);
        EXPECT_STREQ(e.what(), c.message);
    }

    EXPECT_EQ(ReadBytes(Scratch("old.zyk")), kOldDesign);
    EXPECT_EQ(FolderEntries(scratch_), before);
    // Catches a save that put something inside the folder instead of refusing it as a target.
    EXPECT_TRUE(fs::is_empty(Scratch("folder.zyk")));
    EXPECT_EQ(state.CurrentFileName, "earlier.zyk");
    EXPECT_TRUE(form.effects.empty());
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveFails,
    ::testing::Values(SaveFailure{"vanished_folder", "gone/design.zyk", 2, "Fichier introuvable"},
                      SaveFailure{"through_a_file", "old.zyk/design.zyk", 2, "Fichier introuvable"},
                      SaveFailure{"target_is_a_folder", "folder.zyk", 5, "Accès au fichier refusé"},
                      SaveFailure{"name_too_long", std::string(300, 'n'), 3,
                                  "Nom de fichier incorrect"},
                      SaveFailure{"empty_name", "", 3, "Nom de fichier incorrect"}),
    [](const auto& info) { return std::string(info.param.what); });

// Caps the size of files this process may write, so that writing fails even for root.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // The default action of SIGXFSZ ends the process, which would take the whole test run with
        // it.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
        rlimit limit = saved_;
        // Lowers the soft limit alone. The hard limit stays as it was, so the destructor can raise
        // the soft one again without privileges.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        // Restored after the limit, so that no write under the limit can meet the default action.
        std::signal(SIGXFSZ, previous_);
    }

  private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(FilesTest, WriteFailingHalfwayKeepsTheOldFileByteForByte) {
    const fs::path path = Scratch("old.zyk");
    WriteBytes(path, kOldDesign);
    state.CurrentFileName = "earlier.zyk";
    RecordingForm form;
    {
        // The magic line takes 16 bytes with its CRLF, so a limit of 20 lets the write begin and
        // stops it four bytes later. The scope is short because the limit also applies to test
        // output sent to a file.
        const FileSizeLimit limit(20);
        EXPECT_THROW(SaveDesignFile(state, form, path.string()), EInOutError);
    }
    EXPECT_EQ(ReadBytes(path), kOldDesign);
    EXPECT_EQ(FolderEntries(scratch_), std::vector<std::string>{"old.zyk"});
    EXPECT_EQ(state.CurrentFileName, "earlier.zyk");
    EXPECT_TRUE(form.messages.empty());
}

TEST_F(FilesTest, ReadOnlyFileIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes any file";
    const fs::path path = Scratch("old.zyk");
    WriteBytes(path, kOldDesign);
    // The folder stays writable, and a rename needs no more than that, so the refusal has to come
    // from the file's own permissions.
    fs::permissions(path, fs::perms::owner_read);
    RecordingForm form;
    try {
        SaveDesignFile(state, form, path.string());
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Code(), 5);
        EXPECT_STREQ(e.what(), "Accès au fichier refusé");
    }
    EXPECT_EQ(ReadBytes(path), kOldDesign);
}

// Caps the number of descriptors so that the next open fails.
class DescriptorLimit {
  public:
    DescriptorLimit() {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit limit = saved_;
        // A new descriptor must be numbered below the soft limit, so with 0 every open fails,
        // while descriptors already open keep working.
        limit.rlim_cur = 0;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &saved_); }

  private:
    rlimit saved_{};
};

void ExpectFileError(const std::exception_ptr& error, int code, const char* message) {
    try {
        // A null pointer means nothing was thrown, and rethrowing it would be undefined. An error
        // of another type passes the handler below and fails the test.
        if (error) std::rethrow_exception(error);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Code(), code);
        EXPECT_STREQ(e.what(), message);
    }
}

TEST_F(FilesTest, TooManyOpenFilesIsReportedOnOpenAndSave) {
    RecordingForm form;
    const std::string fixture = FixturePath("sample_crlf.zyk"),
                      target = Scratch("new.zyk").string();
    // The undefined-behaviour sanitizer needs a descriptor the first time it checks an object's
    // type: let it meet the form and the file error before descriptors run out, and look at
    // the errors only afterwards.
    EXPECT_TRUE(LoadDesignFile(state, form, fixture, '.'));
    EXPECT_THROW(SaveDesignFile(state, form, ""), EInOutError);
    // These keep the errors alive beyond their catch blocks, so they can be examined once
    // descriptors are available again.
    std::exception_ptr openError, saveError;
    {
        const DescriptorLimit limit;
        try {
            LoadDesignFile(state, form, fixture, '.');
        } catch (...) {
            openError = std::current_exception();
        }
        try {
            SaveDesignFile(state, form, target);
        } catch (...) {
            saveError = std::current_exception();
        }
    }
    ExpectFileError(openError, 4, "Trop de fichiers ouverts");
    ExpectFileError(saveError, 4, "Trop de fichiers ouverts");
    // Listing the folder needs a descriptor, so it waits for the limit to end. An empty result
    // rules out both the target and a temporary file.
    EXPECT_TRUE(FolderEntries(scratch_).empty());
}

}  // namespace
}  // namespace zyk::test
