// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the file-layer tests share: a clean program state, a scratch folder, fixture paths.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "calculation_state.h"

namespace zyk::test {

// Path of a small design file under tests/fixtures.
std::string FixturePath(const std::string& name);

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// The names in a folder, sorted: what a save left behind.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);

// Number of descriptors this process holds open.
int OpenDescriptorCount();

// Every test starts from a fresh calculation state, the start-up settings ("." as separator) in a
// fresh folder.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path Scratch(const std::string& name) const { return scratch_ / name; }
    std::filesystem::path scratch_;
    CalculationState state;
};

}  // namespace zyk::test
