// SPDX-License-Identifier: GPL-3.0-or-later
#include "design_file_text.h"

#include <fstream>

namespace zyk::test {

std::string DesignFileText(const std::map<Field, std::string>& texts) {
    // The order of lines 3 to 15, written out here rather than taken from the program's writer.
    const Field order[] = {
        Field::designation1t, Field::dia1t,     Field::foc1t,     Field::sec1t,     Field::chanf1t,
        Field::dist_fst1,     Field::dist_fst2, Field::dist_fst3, Field::dist_fst4, Field::dist_aet,
        Field::dist_adt,      Field::foc1ot,    Field::cha1at};
    std::string bytes = "ZYK-ZAZIDUZAVU\r\n2.00\r\n";
    for (Field field : order) {
        const auto given = texts.find(field);
        bytes += given != texts.end() ? given->second : std::string(DefaultText(field));
        bytes += "\r\n";
    }
    return bytes;
}

bool WriteDesignFile(const std::string& path, const std::map<Field, std::string>& texts) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << DesignFileText(texts);
    out.close();
    return static_cast<bool>(out);
}

}  // namespace zyk::test
