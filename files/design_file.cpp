// SPDX-License-Identifier: GPL-3.0-or-later
#include "design_file.h"

#include "about.h"
#include "cp1252.h"

namespace zyk {

std::string DesignFileBytes(const Form& form) {
    static constexpr std::string_view kLineEnd = "\r\n";
    std::string bytes;
    bytes.append(FileMagic).append(kLineEnd);
    bytes.append(FileVersion).append(kLineEnd);
    for (const Field field : kFileFields)
        bytes.append(Utf8ToCp1252(form.Text(field))).append(kLineEnd);
    return bytes;
}

}  // namespace zyk
