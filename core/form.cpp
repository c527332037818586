// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include "translate.h"

namespace zyk {

namespace {

// Holds the fixed texts behind the form's fields and labels, as lookups by enum value, and builds
// maps that cover the whole form. Both tables are indexed by the integer value of Field or
// Caption, so their rows must stay in the enums' order. DefaultTexts takes its texts from the
// table and FieldTexts from a live form, but both walk the same index range, so each map has an
// entry for every field.
constexpr std::array<std::string_view, kFieldCount> kDefaultTexts{{
    "Dobson de 300mm du Club d'Astronomie TALVEN",
    "300",
    "1500",
    "70",
    "1",
    "170",
    "10",
    "40",
    "30",
    "200",
    "160",
    "12",
    "82",
}};

// Each row's caption, French; translated where it is read.
constexpr std::array<const char*, kCaptionCount> kRowCaptions{{
    "",
    N_("Rapport F/D ="),
    N_("Flèche du miroir primaire (sphère) ="),
    N_("Flèche du miroir  (paraboloïde rév.) ="),
    N_("Erreur de mise au point tolérable ="),
    N_("Grand axe du miroir secondaire ="),
    N_("Obstruction centrale (idéal < 0.3 voir < 0.25) = "),
    N_("Champ de pleine lumière (ZYK) ="),
    N_("Champ de pleine lumière ="),
    N_("Diamètre de la tache de diffraction ="),
    N_("Longueur de l'aigrette au bord du ZYK (Coma) ="),
    N_("Décalage du miroir secondaire (offset) = "),
    N_("Diamètre (B.) intérieur minimum du tube (ou baffle) = "),
    N_("Diamètre (C.) intérieur minimum du P.oc. (ou lentille) ="),
    N_("Distance (D.) de réglage maxi. ('-y' = 25mm) ="),
    N_("Grossissement avec l'oculaire , Diamètre pupille ="),
    N_("Champ réel de vision sur le ciel avec l'oculaire ="),
    N_("Lumière du miroir au bord du champ de l'oculaire ="),
}};

}  // namespace

// DistanceA is left out, as it is no result label. A new result caption has to be added here by
// hand, and the array's size changed in the header too.
const std::array<Caption, 17> kResultLabelsTopToBottom{
    Caption::FocalRatio,        Caption::SphereSagitta,    Caption::ParaboloidSagitta,
    Caption::FocusTolerance,    Caption::MajorAxis,        Caption::Obstruction,
    Caption::FullLightDiameter, Caption::FullLightAngle,   Caption::AiryDiameter,
    Caption::ComaLength,        Caption::SecondaryOffset,  Caption::BaffleDiameter,
    Caption::FocuserDiameter,   Caption::FocusTravel,      Caption::MagnificationAndPupil,
    Caption::TrueField,         Caption::EdgeIllumination,
};

std::string_view DefaultText(Field field) {
    // The index is not checked, so field must be one of the enumerators, 0 to 12.
    return kDefaultTexts[static_cast<int>(field)];
}

std::string_view InitialCaption(Caption caption) {
    return caption == Caption::DistanceA ? "(A. = 250.0)" : ".";
}

std::string_view RowCaption(Caption caption) {
    // DistanceA has value 0 and so picks the empty first row, the case the test below exists for.
    const char* row = kRowCaptions[static_cast<int>(caption)];
    // An empty text is gettext's key of the catalogue's header, not a text.
    return *row ? Tr(row) : row;
}

std::map<Field, std::string> DefaultTexts() {
    std::map<Field, std::string> texts;
    for (int i = 0; i < kFieldCount; ++i)
        texts[static_cast<Field>(i)] = std::string(DefaultText(static_cast<Field>(i)));
    return texts;
}

// Lists the exceptions only: a field added to the enum counts as a length until it is named here.
bool IsLengthField(Field field) {
    switch (field) {
        case Field::Designation:
        case Field::EyepieceFocal:
        case Field::EyepieceField:
            return false;
        default:
            return true;
    }
}

std::map<Field, std::string> FieldTexts(const Form& form) {
    std::map<Field, std::string> texts;
    for (int i = 0; i < kFieldCount; ++i)
        texts[static_cast<Field>(i)] = form.Text(static_cast<Field>(i));
    return texts;
}

}  // namespace zyk
