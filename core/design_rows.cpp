// SPDX-License-Identifier: GPL-3.0-or-later
#include "design_rows.h"

#include "translate.h"

namespace zyk {

namespace {

// Holds the wording of the inputs box in one table indexed by InputLabel, and builds from it both
// the single captions and the rows of a design. Captions stay in French in the table and go
// through Tr at each reading. The inch variant replaces only the stock sizes and the chamfer hint.
struct LabelText {
    std::string_view name;
    const char* caption;  // French; translated where it is read
};

// In the order of InputLabel.
constexpr LabelText kLabels[kInputLabelCount] = {
    {"Label1", N_("Diamètre du miroir primaire  (surface optique) :")},
    {"Label2", N_("Focale du miroir primaire :")},
    {"Label3", N_("Petit axe du miroir secondaire (extérieur) , chanfrein :")},
    {"Label4", N_("Distance (A.) secondaire / foyer :")},
    {"Label16", "25 28 30 32 35 37 40 42 45 47 50 52 60 70 ..."},
    {"Label18", N_("Distance (B.) axe P.oc. / ext. tube (ou baffle '-B') :")},
    {"Label22", N_("Distance (C.) secondaire / P.oc. (ou 1ière lentille) :")},
    {"Label23", N_("Chanfrein : ~0.5mm jusqu'à 60 , 1mm après")},
    {"Label25", N_("(D. intérieur /2 + Epaisseur tube + Hauteur P.oc. + 'x')")},
    {"Label27", N_("Focale de l'oculaire (en mm) , Champ apparent (en °) :")},
};

std::string Text(InputLabel label) {
    return std::string(InputCaption(label));
}

}  // namespace

std::string_view InputLabelName(InputLabel label) {
    // The cast is the index, with no bounds check: a label added to the enumeration needs its
    // table entry at the same position.
    return kLabels[static_cast<int>(label)].name;
}

std::string_view InputCaption(InputLabel label) {
    return Tr(kLabels[static_cast<int>(label)].caption);
}

std::string InputCaption(InputLabel label, const Presentation& presentation) {
    if (presentation.unit != LengthUnit::Inch) return std::string(InputCaption(label));
    // An owned copy, because the loop below edits it. In "3.10 ..." the first point has no point
    // beside it and changes; those of the ellipsis touch one another, and the loop's bounds leave
    // out the first and last characters, which lack a neighbour.
    std::string caption;
    switch (label) {
        case InputLabel::StockSizes:
            // The smaller minor axes of the flats sold in inches, as the row has room for; the
            // chooser lists them all.
            caption = "0.75 1.00 1.30 1.52 1.83 2.14 2.60 3.10 ...";
            break;
        case InputLabel::ChamferHint:
            caption =
                Tr("Chanfrein : celui tapé, ~0.02 in");
            break;
        default:
            return std::string(InputCaption(label));
    }
    // The decimal points of the sizes, not the ellipsis.
    for (std::size_t i = 1; i + 1 < caption.size(); ++i)
        if (caption[i] == '.' && caption[i - 1] != '.' && caption[i + 1] != '.')
            caption[i] = presentation.decimal;
    return caption;
}

std::vector<DesignRow> DesignRows() {
    // The fourth row joins two labels, since the window's hint on the parts of A. explains the
    // four fields listed there. The two captions that vary with the unit are not used, so no
    // Presentation is needed.
    return {
        {Text(InputLabel::PrimaryDiameterRow), {Field::PrimaryDiameter}},
        {Text(InputLabel::PrimaryFocalRow), {Field::PrimaryFocal}},
        {Text(InputLabel::MinorAxisRow), {Field::MinorAxis, Field::Chamfer}},
        {Text(InputLabel::DistanceARow) + ' ' + Text(InputLabel::DistanceAParts),
         {Field::TubeHalfInner, Field::TubeWall, Field::FocuserHeight, Field::FocusMargin}},
        {Text(InputLabel::DistanceBRow), {Field::DistanceB}},
        {Text(InputLabel::DistanceCRow), {Field::DistanceC}},
        {Text(InputLabel::EyepieceRow), {Field::EyepieceFocal, Field::EyepieceField}},
    };
}

}  // namespace zyk
