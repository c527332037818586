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
    Designation,
    PrimaryDiameter,
    PrimaryFocal,
    MinorAxis,
    Chamfer,
    TubeHalfInner,
    TubeWall,
    FocuserHeight,
    FocusMargin,
    DistanceB,
    DistanceC,
    EyepieceFocal,
    EyepieceField,
};
inline constexpr int kFieldCount = 13;

// The labels a command writes: DistanceA and the seventeen result labels, top to bottom.
enum class Caption {
    DistanceA,
    FocalRatio,
    SphereSagitta,
    ParaboloidSagitta,
    FocusTolerance,
    MajorAxis,
    Obstruction,
    FullLightDiameter,
    FullLightAngle,
    AiryDiameter,
    ComaLength,
    SecondaryOffset,
    BaffleDiameter,
    FocuserDiameter,
    FocusTravel,
    MagnificationAndPupil,
    TrueField,
    EdgeIllumination,
};
inline constexpr int kCaptionCount = 18;

// The window's text of a field at start-up.
std::string_view DefaultText(Field field);

// Every field's default text, as the window starts with them.
std::map<Field, std::string> DefaultTexts();

// What a label shows when the window opens: "(A. = 250.0)" for DistanceA, "." for the results.
std::string_view InitialCaption(Caption caption);

// The caption of the row a result label stands on ("Rapport F/D =" for FocalRatio), in the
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

// The ten lengths of the telescope, typed in the program's length unit; the designation and the
// eyepiece's focal length (millimetres, as eyepieces are sold) and field (degrees) are not.
bool IsLengthField(Field field);

// Every field's text as the form holds it now: the snapshot a command, a row of the chooser
// or the build sheet starts from.
std::map<Field, std::string> FieldTexts(const Form& form);

}  // namespace zyk
