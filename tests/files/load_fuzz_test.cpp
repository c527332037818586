// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded random design files: the reader never crashes or hangs, keeps its promises about
// state.CurrentFileName and the fields, and leaves no descriptor open.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "errors.h"
#include "file_commands.h"
#include "files_test_support.h"
#include "recording_form.h"
#include "records.h"

namespace zyk::test {
namespace {

class RandomDesign {
  public:
    explicit RandomDesign(unsigned seed) : random_(seed) {}

    std::string Next() {
        std::string bytes;
        if (Chance(2)) bytes += "ZYK-ZAZIDUZAVU" + LineEnd();
        if (Chance(2))
            bytes += Pick({"2.00", "1.7", "1.71", "2,00", "", "x", "1e400", " 3 "}) + LineEnd();
        for (int lines = Below(20); lines > 0; --lines)
            bytes += (Chance(2) ? Pick(kNumbers) : Noise()) + LineEnd();
        return bytes;
    }

  private:
    inline static const std::vector<std::string> kNumbers{"300",   "0", "-1",  "12,5",
                                                          "1.5e3", "",  " 7 ", "abc"};

    bool Chance(int oneIn) { return Below(oneIn) == 0; }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    std::string Pick(const std::vector<std::string>& choices) {
        return choices[Below(static_cast<int>(choices.size()))];
    }
    std::string LineEnd() { return Pick({"\r\n", "\r\n", "\r", "\n", "", "\x1a", "\r\r\n"}); }
    std::string Noise() {
        std::string bytes;
        for (int n = Below(12); n > 0; --n) bytes += static_cast<char>(Below(256));
        return bytes;
    }

    std::mt19937 random_;
};

TEST_F(FilesTest, RandomFilesAreReadSafely) {
    RandomDesign designs(20240501);
    const std::string path = Scratch("random.zyk").string();
    const int descriptors = OpenDescriptorCount();
    int recognised = 0, refused = 0, failed = 0;

    for (int i = 0; i < 3000; ++i) {
        const std::string bytes = designs.Next();
        WriteBytes(path, bytes);
        state.CurrentFileName = "earlier.zyk";
        RecordingForm form;
        bool loaded = false;
        try {
            loaded = LoadDesignFile(state, form, path, '.');
        } catch (const ZykError&) {
            // A version line that is not a number (or too large): lines 3 to 13 are in.
            ++failed;
            EXPECT_EQ(state.CurrentFileName, "earlier.zyk") << i;
            EXPECT_EQ(form.effects.size(), 11u) << i;
            continue;
        }
        if (loaded) {
            ++recognised;
            EXPECT_EQ(state.CurrentFileName, path) << i;
            EXPECT_TRUE(form.effects.size() == 11 || form.effects.size() == 13) << i;
            // What was read saves and reads back to the same texts.
            if (recognised <= 50) {
                const std::string copy = Scratch("copy.zyk").string();
                SaveDesignFile(state, form, copy);
                RecordingForm reread;
                ASSERT_TRUE(LoadDesignFile(state, reread, copy, '.')) << i;
                for (int f = 0; f < kFieldCount; ++f)
                    EXPECT_EQ(reread.Text(static_cast<Field>(f)), form.Text(static_cast<Field>(f)))
                        << i;
            }
        } else {
            ++refused;
            EXPECT_EQ(state.CurrentFileName, "") << i;
            EXPECT_TRUE(form.effects.empty()) << i;
        }
    }

    EXPECT_EQ(OpenDescriptorCount(), descriptors);
    // The generator reaches every outcome, so the checks above are not vacuous.
    EXPECT_GT(recognised, 100);
    EXPECT_GT(refused, 100);
    EXPECT_GT(failed, 100);
}

}  // namespace
}  // namespace zyk::test
