// SPDX-License-Identifier: GPL-3.0-or-later
#include "design_file_text.h"

#include <fstream>

namespace zyk::test {

// Lays out a design file as bytes in memory, and WriteDesignFile puts those same bytes on disk.
// The two header lines come first, then one line per field in `order`, so changing that array
// changes the format the tests write.
std::string DesignFileText(const std::map<Field, std::string>& texts) {
    // The order of lines 3 to 15, written out here rather than taken from the program's writer.
    const Field order[] = {
        Field::Designation, Field::PrimaryDiameter,     Field::PrimaryFocal,     Field::MinorAxis,     Field::Chamfer,
        Field::TubeHalfInner,     Field::TubeWall, Field::FocuserHeight, Field::FocusMargin, Field::DistanceB,
        Field::DistanceC,      Field::EyepieceFocal,    Field::EyepieceField};
    std::string bytes = "ZYK-ZAZIDUZAVU\r\n2.00\r\n";
    for (Field field : order) {
        const auto given = texts.find(field);
        bytes += given != texts.end() ? given->second : std::string(DefaultText(field));
        bytes += "\r\n";
    }
    return bytes;
}

bool WriteDesignFile(const std::string& path, const std::map<Field, std::string>& texts) {
    // Binary mode keeps CR LF as built; a Windows text stream would write CR CR LF.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << DesignFileText(texts);
    // Closing flushes the buffer, so the state returned next covers opening, writing and flushing.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace zyk::test
