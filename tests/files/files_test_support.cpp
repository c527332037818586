// SPDX-License-Identifier: GPL-3.0-or-later
#include "files_test_support.h"

#include <algorithm>

#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "number_text.h"

namespace zyk::test {

// Gives the file tests a scratch folder that lives for one test, and helpers to read, write and
// list files and to count open descriptors. Trouble opening or writing a file is recorded as a
// test failure, not thrown, so the calling test carries on. Folder listings are sorted because
// directory iteration has no specified order.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

std::string FixturePath(const std::string& name) {
    return std::string(ZYK_FIXTURES_DIR) + "/" + name;
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The failure does not stop the function: an unreadable file also yields an empty string.
    if (!in) ADD_FAILURE() << "cannot read " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) ADD_FAILURE() << "cannot write " << path;
}

int OpenDescriptorCount() {
    // Linux lists one entry here for each descriptor the process has open.
    const std::filesystem::directory_iterator entries("/proc/self/fd");
    // The iterator itself holds one descriptor while it is open: count it out.
    return static_cast<int>(std::distance(entries, std::filesystem::directory_iterator())) - 1;
}

void FilesTest::SetUp() {
    // mkdtemp overwrites the six X's in place, hence a writable string instead of a constant.
    std::string folder = (std::filesystem::temp_directory_path() / "zyk-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    scratch_ = folder;
}

void FilesTest::TearDown() {
    std::error_code ignored;
    // A test may have taken rights away from the scratch folder; without write and search rights
    // for the owner its entries could not be deleted. Errors go to the ignored code, so cleaning
    // up does not throw.
    std::filesystem::permissions(scratch_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(scratch_, ignored);
}

}  // namespace zyk::test
