// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole-file reading and writing with the user's file errors. Design files are a few hundred
// bytes, so they are read and written in one piece and no descriptor outlives a call.

#include <string>
#include <string_view>

namespace zyk {

// The file's bytes. Throws EInOutError (a directory gives "Accès au fichier refusé").
std::string ReadWholeFile(const std::string& path);

// Puts `bytes` at `path` so that a reader sees either the old file whole or the new one whole:
// a temporary file beside it, flushed to disk, then renamed over it with the old file's
// permission bits. An existing file we may not write is refused like on a system that locks
// read-only files. On failure the temporary file is removed and EInOutError thrown.
void ReplaceWholeFile(const std::string& path, std::string_view bytes);

}  // namespace zyk
