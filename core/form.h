// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a command may ask of the window and the platform around it. The Qt window, the terminal
// companion and the tests each implement it; every command is written once against it.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zyk {

// The thirteen edit fields.
enum class Field {
    designation1t,
    dia1t,
    foc1t,
    sec1t,
    chanf1t,
    dist_fst1,
    dist_fst2,
    dist_fst3,
    dist_fst4,
    dist_aet,
    dist_adt,
    foc1ot,
    cha1at,
};
inline constexpr int kFieldCount = 13;

// The labels a command writes: Label26 and the seventeen result labels, top to bottom.
enum class Caption {
    Label26,
    res10,
    res1,
    res7,
    res13,
    res6,
    res2,
    res3,
    res4,
    res8,
    res9,
    res5,
    res11,
    res12,
    res33,
    res32,
    res30,
    res31,
};
inline constexpr int kCaptionCount = 18;

std::string_view FieldName(Field field);
std::string_view CaptionName(Caption caption);
std::optional<Field> FieldByName(std::string_view name);

// The window's text of a field at start-up.
std::string_view DefaultText(Field field);

// Every field's default text, as the window starts with them.
std::map<Field, std::string> DefaultTexts();

// What a label shows when the window opens: "(A. = 250.0)" for Label26, "." for the results.
std::string_view InitialCaption(Caption caption);

// The caption of the row a result label stands on ("Rapport F/D =" for res10), in the
// program's language.
std::string_view RowCaption(Caption caption);

// The result labels in the window's order, top to bottom.
extern const std::array<Caption, 17> kResultLabelsTopToBottom;

class Form {
  public:
    virtual ~Form() = default;

    virtual std::string Text(Field field) const = 0;
    virtual void SetText(Field field, const std::string& text) = 0;
    virtual void SetCaption(Caption caption, const std::string& text) = 0;
    virtual void Beep() = 0;
    // A modal box titled "ZYK-ZAZIDUZAVU" with the text and one OK button; returns when closed.
    virtual void ShowMessage(const std::string& text) = 0;
    // Starts the one-shot display timer; enabling it while it runs keeps its schedule.
    virtual void EnableTimer() = 0;
    virtual void DisableTimer() = 0;
    // The chosen path, or nothing when the user cancels.
    virtual std::optional<std::string> ExecuteOpenDialog() = 0;
    virtual std::optional<std::string> ExecuteSaveDialog() = 0;
};

// Every field's text as the form holds it now: the snapshot a command, a row of the chooser
// or the build sheet starts from.
std::map<Field, std::string> FieldTexts(const Form& form);

}  // namespace zyk
