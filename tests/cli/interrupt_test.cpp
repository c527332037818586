// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl-C during a long zyk-calc run, with standard error on a terminal (a pseudo-terminal
// here) and on a file: the run stops, says so, writes nothing and exits with 130.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "zyk_calc_runner.h"

namespace {

using zyk::test::Contains;
using Clock = std::chrono::steady_clock;

// Minutes of searching: only Ctrl-C ends it within a test.
const std::vector<std::string> kSlowDesign = {"sec1t=69.9999999999", "chanf1t=0", "foc1ot=40",
                                              "cha1at=100"};

struct Interrupted {
    int status = -1;  // the exit status; -1 when killed by a signal or not started
    std::string out, err;
    bool progressShown = false;  // "Calcul en cours ..." arrived before Ctrl-C
    double secondsToExit = 1e9;  // from Ctrl-C to the end of the program
};

// Runs zyk-calc with standard error on `errFd`; `waitBeforeInterrupt` returns when it is time
// for Ctrl-C (and whether a progress line came), reading `errFd`'s other end if it likes.
// Standard error's text is the caller's to collect.
template <class Wait>
Interrupted RunAndInterrupt(std::vector<std::string> args, int errFd, Wait waitBeforeInterrupt) {
    char outPath[] = "/tmp/zyk-int-out-XXXXXX";
    const int outFd = mkstemp(outPath);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    args.insert(args.begin(), ZYK_CALC);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = zyk::test::ProgramEnvironment();
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    Interrupted result;
    pid_t pid = 0;
    if (posix_spawn(&pid, ZYK_CALC, &actions, nullptr, argv.data(), envp.data()) == 0) {
        result.progressShown = waitBeforeInterrupt();
        const auto interruptedAt = Clock::now();
        kill(pid, SIGINT);
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        result.secondsToExit = std::chrono::duration<double>(Clock::now() - interruptedAt).count();
        result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(outFd);
    result.out = zyk::test::Slurp(outPath);
    unlink(outPath);
    return result;
}

std::string SavePath() {
    return (std::filesystem::temp_directory_path() /
            ("zyk-interrupted-" + std::to_string(getpid()) + ".zyk"))
        .string();
}

// In either language, the progress line and the message in it.
TEST(ZykCalcInterrupt, OnATerminalTheProgressLineShowsThenCtrlCStopsTheRun) {
    const struct {
        std::vector<std::string> language;  // French without a choice
        const char* progress;
        const char* message;
    } cases[] = {
        {{}, "Calcul en cours ...", "Calcul interrompu."},
        {{"--lang", "en"}, "Calculating ...", "Calculation interrupted."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
        ASSERT_GE(terminal, 0);
        std::string seen;
        // Reads what the terminal shows until `until` returns true or the program has gone.
        auto readTerminal = [&](auto until, int timeoutMs) {
            const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
            while (!until() && Clock::now() < deadline) {
                pollfd ready{master, POLLIN, 0};
                if (poll(&ready, 1, 50) <= 0) continue;
                char buffer[512];
                const ssize_t n = read(master, buffer, sizeof buffer);
                if (n <= 0) return;  // EIO: nobody holds the terminal any more
                seen.append(buffer, static_cast<size_t>(n));
            }
        };
        const std::string save = SavePath();
        std::vector<std::string> args = kSlowDesign;
        args.insert(args.end(), {"--save", save});
        args.insert(args.end(), c.language.begin(), c.language.end());
        Interrupted r = RunAndInterrupt(args, terminal, [&] {
            close(terminal);  // only the program holds it now
            readTerminal([&] { return Contains(seen, c.progress); }, 20000);
            return Contains(seen, c.progress);
        });
        readTerminal([] { return false; }, 5000);
        close(master);
        r.err = seen;

        EXPECT_TRUE(r.progressShown) << seen;
        EXPECT_EQ(r.status, 130);
        EXPECT_LT(r.secondsToExit, 3.0);  // generous: the searches poll the flag constantly
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(std::filesystem::exists(save));
        // The progress line is erased before the message.
        const size_t message = seen.find(c.message);
        ASSERT_NE(message, std::string::npos) << seen;
        const size_t lastLine = seen.rfind(c.progress, message);
        const std::string between = seen.substr(lastLine, message - lastLine);
        EXPECT_NE(between.find(" \r"), std::string::npos) << between;
    }
}

TEST(ZykCalcInterrupt, OnAFileNoProgressLineAndCtrlCStopsTheRun) {
    char errPath[] = "/tmp/zyk-int-err-XXXXXX";
    const int errFd = mkstemp(errPath);
    ASSERT_GE(errFd, 0);
    const std::string save = SavePath();
    std::vector<std::string> args = kSlowDesign;
    args.insert(args.end(), {"--json", "--save", save});
    Interrupted r = RunAndInterrupt(args, errFd, [] {
        // Well past the start-up and the half second of a progress line, if one came.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return false;
    });
    close(errFd);
    r.err = zyk::test::Slurp(errPath);
    unlink(errPath);

    EXPECT_EQ(r.status, 130);
    EXPECT_LT(r.secondsToExit, 3.0);
    EXPECT_EQ(r.err, "Calcul interrompu.\n");
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(save));
}

}  // namespace
