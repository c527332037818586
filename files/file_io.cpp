// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "io_error.h"

namespace zyk {

namespace {

// Owns a descriptor so that no error path leaves a file open.
class UniqueFd {
  public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return fd_; }
    // Closing can report a late write error, so the normal path closes here and checks.
    int Close() { return ::close(std::exchange(fd_, -1)); }

  private:
    int fd_;
};

// Removes the temporary file unless the save went through.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    void Keep() { path_.clear(); }

  private:
    std::string path_;
};

[[noreturn]] void ThrowLastError() {
    throw IoError(errno);
}

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowLastError();
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

// Reading the mask through umask() would change it for a moment under other threads.
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("Umask:"))
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    return 022;
}

}  // namespace

std::string ReadWholeFile(const std::string& path) {
    if (path.empty()) throw BadFileNameError();
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) ThrowLastError();
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowLastError();  // a directory fails here with EISDIR
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    if (fd.Close() != 0) ThrowLastError();
    return bytes;
}

void ReplaceWholeFile(const std::string& path, std::string_view bytes) {
    if (path.empty()) throw BadFileNameError();
    std::string target = path;
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists) {
        // Renaming over a folder, device or pipe would not write into it: refuse, as a
        // system that cannot open them for writing does.
        if (!S_ISREG(old.st_mode)) throw IoError(S_ISDIR(old.st_mode) ? EISDIR : EACCES);
        if (::access(path.c_str(), W_OK) != 0) ThrowLastError();
        // A symbolic link keeps pointing at the design: replace the file it names.
        if (const std::unique_ptr<char, decltype(&std::free)> real(
                ::realpath(path.c_str(), nullptr), &std::free);
            real)
            target = real.get();
    } else if (errno != ENOENT) {
        ThrowLastError();
    }

    std::string temporary = target + ".tmp-XXXXXX";
    UniqueFd fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0) ThrowLastError();
    TemporaryFile guard(temporary);

    const mode_t mode = exists ? (old.st_mode & 07777) : (0666 & ~CurrentUmask());
    if (::fchmod(fd.get(), mode) != 0) ThrowLastError();
    if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
        ::fchown(fd.get(), old.st_uid, old.st_gid) != 0) {
        // Giving the file back to its owner needs privileges; without them it stays ours.
    }

    WriteAll(fd.get(), bytes);
    if (::fsync(fd.get()) != 0) ThrowLastError();
    if (fd.Close() != 0) ThrowLastError();
    if (::rename(temporary.c_str(), target.c_str()) != 0) ThrowLastError();
    guard.Keep();
}

}  // namespace zyk
