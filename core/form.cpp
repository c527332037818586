// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include "translate.h"

namespace zyk {

namespace {

struct FieldInfo {
    std::string_view name;
    std::string_view defaultText;
};

constexpr std::array<FieldInfo, kFieldCount> kFields{{
    {"designation1t", "Dobson de 300mm du Club d'Astronomie TALVEN"},
    {"dia1t", "300"},
    {"foc1t", "1500"},
    {"sec1t", "70"},
    {"chanf1t", "1"},
    {"dist_fst1", "170"},
    {"dist_fst2", "10"},
    {"dist_fst3", "40"},
    {"dist_fst4", "30"},
    {"dist_aet", "200"},
    {"dist_adt", "160"},
    {"foc1ot", "12"},
    {"cha1at", "82"},
}};

struct CaptionInfo {
    std::string_view name;
    const char* row;  // French; translated where it is read
};

constexpr std::array<CaptionInfo, kCaptionCount> kCaptions{{
    {"Label26", ""},
    {"res10", N_("Rapport F/D =")},
    {"res1", N_("Flèche du miroir primaire (sphère) =")},
    {"res7", N_("Flèche du miroir  (paraboloïde rév.) =")},
    {"res13", N_("Erreur de mise au point tolérable =")},
    {"res6", N_("Grand axe du miroir secondaire =")},
    {"res2", N_("Obstruction centrale (idéal < 0.3 voir < 0.25) = ")},
    {"res3", N_("Champ de pleine lumière (ZYK) =")},
    {"res4", N_("Champ de pleine lumière =")},
    {"res8", N_("Diamètre de la tache de diffraction =")},
    {"res9", N_("Longueur de l'aigrette au bord du ZYK (Coma) =")},
    {"res5", N_("Décalage du miroir secondaire (offset) = ")},
    {"res11", N_("Diamètre (B.) intérieur minimum du tube (ou baffle) = ")},
    {"res12", N_("Diamètre (C.) intérieur minimum du P.oc. (ou lentille) =")},
    {"res33", N_("Distance (D.) de réglage maxi. ('-y' = 25mm) =")},
    {"res32", N_("Grossissement avec l'oculaire , Diamètre pupille =")},
    {"res30", N_("Champ réel de vision sur le ciel avec l'oculaire =")},
    {"res31", N_("Lumière du miroir au bord du champ de l'oculaire =")},
}};

}  // namespace

const std::array<Caption, 17> kResultLabelsTopToBottom{
    Caption::FocalRatio, Caption::SphereSagitta,  Caption::ParaboloidSagitta,  Caption::FocusTolerance, Caption::MajorAxis,  Caption::Obstruction,
    Caption::FullLightDiameter,  Caption::FullLightAngle,  Caption::AiryDiameter,  Caption::ComaLength,  Caption::SecondaryOffset,  Caption::BaffleDiameter,
    Caption::FocuserDiameter, Caption::FocusTravel, Caption::MagnificationAndPupil, Caption::TrueField, Caption::EdgeIllumination,
};

std::string_view FieldName(Field field) {
    return kFields[static_cast<int>(field)].name;
}

std::string_view CaptionName(Caption caption) {
    return kCaptions[static_cast<int>(caption)].name;
}

std::string_view DefaultText(Field field) {
    return kFields[static_cast<int>(field)].defaultText;
}

std::string_view InitialCaption(Caption caption) {
    return caption == Caption::DistanceA ? "(A. = 250.0)" : ".";
}

std::string_view RowCaption(Caption caption) {
    const char* row = kCaptions[static_cast<int>(caption)].row;
    // An empty text is gettext's key of the catalogue's header, not a text.
    return *row ? Tr(row) : row;
}

std::optional<Field> FieldByName(std::string_view name) {
    for (int i = 0; i < kFieldCount; ++i)
        if (kFields[i].name == name) return static_cast<Field>(i);
    return std::nullopt;
}

std::map<Field, std::string> DefaultTexts() {
    std::map<Field, std::string> texts;
    for (int i = 0; i < kFieldCount; ++i)
        texts[static_cast<Field>(i)] = std::string(DefaultText(static_cast<Field>(i)));
    return texts;
}

std::map<Field, std::string> FieldTexts(const Form& form) {
    std::map<Field, std::string> texts;
    for (int i = 0; i < kFieldCount; ++i)
        texts[static_cast<Field>(i)] = form.Text(static_cast<Field>(i));
    return texts;
}

}  // namespace zyk
