// SPDX-License-Identifier: GPL-3.0-or-later
#include "zyk_calc_runner.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

// Starts the built program as a child process and hands back its exit status with what it wrote.
// Each run gets an environment derived from the caller's, with a fixed locale unless the test
// overrides it, and its two output streams go to temporary files. The child is waited for before
// the files are read, so their text is complete, and they are then removed.
extern char** environ;

namespace zyk::test {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> ProgramEnvironment(const std::vector<std::string>& extra) {
    // getenv takes the first entry of a name: an entry replaces, it is never appended.
    const auto name = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e, variable = name(entry);
        if (variable != "LANGUAGE" && variable != "LC_ALL" && variable != "LC_MESSAGES" &&
            variable != "LANG")
            environment.push_back(entry);
    }
    std::vector<std::string> entries = {"LC_ALL=C.UTF-8"};
    entries.insert(entries.end(), extra.begin(), extra.end());
    for (const std::string& entry : entries) {
        // Erasing first keeps one entry per name, and since extra comes after the default, an
        // LC_ALL=en_US.UTF-8 given there takes the place of LC_ALL=C.UTF-8.
        std::erase_if(environment, [&](const std::string& e) { return name(e) == name(entry); });
        environment.push_back(entry);
    }
    return environment;
}

ProgramResult RunZykCalc(const std::vector<std::string>& args,
                         const std::vector<std::string>& environment) {
    // mkstemp writes the unique name over the X's, so these must be writable arrays.
    char outPath[] = "/tmp/zyk-cli-out-XXXXXX";
    char errPath[] = "/tmp/zyk-cli-err-XXXXXX";
    const int outFd = mkstemp(outPath);
    const int errFd = mkstemp(errPath);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    std::vector<std::string> argStrings = {ZYK_CALC};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into argStrings, which must not grow or be destroyed before the spawn.
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = ProgramEnvironment(environment);
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    ProgramResult result;
    if (posix_spawn(&pid, ZYK_CALC, &actions, nullptr, argv.data(), envp.data()) == 0) {
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        // A child ended by a signal gives -1, the same value left in place when the spawn itself
        // fails.
        result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(outFd);
    close(errFd);
    result.out = Slurp(outPath);
    result.err = Slurp(errPath);
    unlink(outPath);
    unlink(errPath);
    return result;
}

}  // namespace zyk::test
