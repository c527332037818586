// SPDX-License-Identifier: GPL-3.0-or-later
#include "design_file.h"

#include "about.h"
#include "cp1252.h"

namespace zyk {

// Builds a design file in memory, one text per line in the order of kFileFields; the Form overload
// passes its field texts to the map overload. A missing field still gets its line, because lines
// are known by position.
std::string DesignFileBytes(const std::map<Field, std::string>& texts) {
    static constexpr std::string_view kLineEnd = "\r\n";
    std::string bytes;
    bytes.append(FileMagic).append(kLineEnd);
    bytes.append(FileVersion).append(kLineEnd);
    for (const Field field : kFileFields) {
        const auto found = texts.find(field);
        bytes.append(Utf8ToCp1252(found != texts.end() ? found->second : DefaultText(field)))
            .append(kLineEnd);
    }
    return bytes;
}

std::string DesignFileBytes(const Form& form) {
    return DesignFileBytes(FieldTexts(form));
}

}  // namespace zyk
