// SPDX-License-Identifier: GPL-3.0-or-later
// The French texts of the file errors, from the system's error numbers.
#include <gtest/gtest.h>

#include <cerrno>

#include "io_error.h"

namespace zyk {
namespace {

// Checks how a system error number becomes the error code and French message shown to the user.
// Each row of the table runs as one test that builds the error and compares both parts. Several
// error numbers with a similar cause share one code and text, while the last two rows keep their
// own number.
struct ErrnoCase {
    int errorNumber;
    int code;
    std::string message;
};

class IoErrorTable : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(IoErrorTable, GivesTheUsersText) {
    const EInOutError error = IoError(GetParam().errorNumber);
    EXPECT_EQ(error.Code(), GetParam().code);
    // The expected side is a std::string, so the characters are compared and not the pointers.
    EXPECT_EQ(error.what(), GetParam().message);
}

// EIO and EFBIG show the fallback: the code is the error number itself and the message ends with
// it. On Linux EIO is 5, the same code as refused access, so there only the message tells them
// apart. The rows have no names of their own and are reported by index, so inserting one renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(Table, IoErrorTable,
                         ::testing::Values(ErrnoCase{ENOENT, 2, "Fichier introuvable"},
                                           ErrnoCase{ENOTDIR, 2, "Fichier introuvable"},
                                           ErrnoCase{ENAMETOOLONG, 3, "Nom de fichier incorrect"},
                                           ErrnoCase{EINVAL, 3, "Nom de fichier incorrect"},
                                           ErrnoCase{EMFILE, 4, "Trop de fichiers ouverts"},
                                           ErrnoCase{ENFILE, 4, "Trop de fichiers ouverts"},
                                           ErrnoCase{EACCES, 5, "Accès au fichier refusé"},
                                           ErrnoCase{EPERM, 5, "Accès au fichier refusé"},
                                           ErrnoCase{EROFS, 5, "Accès au fichier refusé"},
                                           ErrnoCase{EISDIR, 5, "Accès au fichier refusé"},
                                           ErrnoCase{ENOSPC, 101, "Disque plein"},
                                           ErrnoCase{EDQUOT, 101, "Disque plein"},
                                           ErrnoCase{EIO, EIO, "Erreur E/S " + std::to_string(EIO)},
                                           ErrnoCase{EFBIG, EFBIG,
                                                     "Erreur E/S " + std::to_string(EFBIG)}));

}  // namespace
}  // namespace zyk
