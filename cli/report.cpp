// SPDX-License-Identifier: GPL-3.0-or-later
#include "report.h"

#include <charconv>
#include <functional>

namespace zyk::cli {

size_t CodePoints(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            static const char* hex = "0123456789abcdef";
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The shortest text that reads back to the same double.
std::string JsonNumber(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string JsonMessages(const std::vector<std::string>& messages) {
    std::string out = "[";
    const char* separator = "";
    for (const std::string& message : messages) {
        out += separator + JsonString(message);
        separator = ", ";
    }
    return out + "]";
}

std::string JsonLines(const std::function<std::string(Caption)>& text) {
    std::string out = "{";
    const char* separator = "";
    for (Caption label : kResultLabelsTopToBottom) {
        out += separator + JsonString(CaptionName(label)) + ": " + JsonString(text(label));
        separator = ", ";
    }
    return out + "}";
}

namespace {

template <typename Record>
std::string JsonRecord(const Record& record) {
    std::string out = "{";
    const char* separator = "";
    ForEachField(record, [&](const char* name, double value) {
        out += separator + JsonString(name) + ": " + JsonNumber(value);
        separator = ", ";
    });
    return out + "}";
}

}  // namespace

std::string_view OutcomeName(Outcome outcome) {
    return outcome ? RunOutcomeName(*outcome) : "error";
}

std::string TextReport(const CaptureForm& form, Outcome outcome) {
    std::string out;
    for (const std::string& message : form.Messages()) out += message + "\n";
    if (outcome != RunOutcome::Shown && outcome != RunOutcome::Warned) return out;

    size_t width = 0;
    for (Caption label : kResultLabelsTopToBottom)
        width = std::max(width, CodePoints(RowCaption(label)));
    out += form.CaptionText(Caption::Label26) + "\n";
    for (Caption label : kResultLabelsTopToBottom) {
        const std::string_view caption = RowCaption(label);
        out += caption;
        out += std::string(width + 1 - CodePoints(caption), ' ');
        out += form.CaptionText(label) + "\n";
    }
    return out;
}

std::string JsonReport(const CaptureForm& form, const CalculationState& state, Outcome outcome,
                       const std::string& extra) {
    std::string out = "{\n";
    out += "  \"label26\": " + JsonString(form.CaptionText(Caption::Label26)) + ",\n";
    out += "  \"outcome\": " + JsonString(OutcomeName(outcome)) + ",\n";
    out += "  \"messages\": " + JsonMessages(form.Messages()) + ",\n";
    out +=
        "  \"lines\": " + JsonLines([&](Caption label) { return form.CaptionText(label); }) + ",\n";
    out += "  \"values\": " + JsonRecord(state.DesignValues) + ",\n";
    out += "  \"results\": " + JsonRecord(state.DesignResults);
    out += extra.empty() ? "\n}\n" : ",\n" + extra + "\n}\n";
    return out;
}

}  // namespace zyk::cli
