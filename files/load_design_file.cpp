// SPDX-License-Identifier: GPL-3.0-or-later
#include <functional>
#include <map>

#include "about.h"
#include "cp1252.h"
#include "design_file.h"
#include "file_commands.h"
#include "file_io.h"
#include "line_reader.h"
#include "number_text.h"

namespace zyk {

namespace {

// Puts the file's texts one by one, in the file's order, through `put`.
bool LoadInto(CalculationState& state, const std::string& path, char separator,
              const std::function<void(Field, const std::string&)>& put,
              const std::function<std::map<Field, std::string>()>& texts) {
    // A cancelled dialog gives no path; its "first line" is empty and so not the magic line.
    const std::string bytes = path.empty() ? std::string() : ReadWholeFile(path);
    LineReader lines(bytes);
    if (lines.Next().value_or("") != FileMagic) {
        state.CurrentFileName.clear();
        return false;
    }
    const std::string version = Cp1252ToUtf8(lines.Next().value_or("0"));

    // Lines missing at the end of the file leave the fallback: empty designation, "0" numbers.
    const auto putNextLine = [&](Field field) {
        const std::string_view fallback = field == Field::Designation ? "" : "0";
        put(field, Cp1252ToUtf8(lines.Next().value_or(fallback)));
    };
    for (const Field field : kFileFields)
        if (field != Field::EyepieceFocal && field != Field::EyepieceField) putNextLine(field);
    if (StrToFloat(NormalizeDecimal(version, separator), separator) > kEyepieceLinesSince) {
        putNextLine(Field::EyepieceFocal);
        putNextLine(Field::EyepieceField);
    }
    state.CurrentFileName = path;
    state.FileTexts = texts();
    return true;
}

}  // namespace

bool LoadDesignFile(CalculationState& state, Form& form, const std::string& path, char separator) {
    return LoadInto(
        state, path, separator,
        [&](Field field, const std::string& text) { form.SetText(field, text); },
        [&] { return FieldTexts(form); });
}

bool LoadDesignFile(CalculationState& state, std::map<Field, std::string>& texts,
                    const std::string& path, char separator) {
    return LoadInto(
        state, path, separator, [&](Field field, const std::string& text) { texts[field] = text; },
        [&] { return texts; });
}

}  // namespace zyk
