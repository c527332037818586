// SPDX-License-Identifier: GPL-3.0-or-later
#include "build_words.h"

#include "figure_format.h"
#include "translate.h"

namespace zyk::words {

// Words one build dimension in two independent halves: a translated caption chosen from the
// enumerator alone, and a text for the line's figure, which may be absent. Neither half keeps
// state, so a list can ask for them in any order.
std::string BuildCaption(analysis::BuildDimension dimension) {
    using enum analysis::BuildDimension;
    switch (dimension) {
        case VertexToFocuserAxis:
            return Tr("Sommet du primaire → axe du porte-oculaire");
        case FocuserAxisToTubeEnd:
            return Tr("Axe du porte-oculaire → extrémité du tube");
        case FocuserAxisToBaffle:
            return Tr("Axe du porte-oculaire → baffle (côté primaire)");
        case VertexToTubeEnd:
            return Tr("Sommet du primaire → extrémité du tube");
        case VertexToBaffle:
            return Tr("Sommet du primaire → baffle");
        case FlatCentreTowardsPrimary:
            return Tr("Centre du secondaire, décalé vers le primaire");
        case FlatCentreAwayFromFocuser:
            return Tr("Centre du secondaire, décalé à l'opposé du porte-oculaire");
        case FlatCentreToTubeEnd:
            return Tr("Centre du secondaire → extrémité du tube");
        case FocalPlaneFromTubeAxis:
            return Tr("Axe du tube → plan focal (A.)");
        case TubeOuterDiameter:
            return Tr("Diamètre extérieur du tube");
        case FlatMajorAxis:
            return Tr("Grand axe du miroir secondaire");
    }
    // Reached only by a value that has no case above. The switch has no default label, so a
    // compiler that checks enum switches can point out a dimension left without a caption.
    return {};
}

std::string BuildValueText(const analysis::BuildLine& line, const Presentation& presentation) {
    // Tested before the dereference below; a value of zero is still a value and gets written.
    if (!line.value) return "—";
    using enum analysis::BuildDimension;
    // An offset of 2.5 mm reads 2.500, a length of 1250 mm reads 1250.0.
    const bool offset =
        line.dimension == FlatCentreTowardsPrimary || line.dimension == FlatCentreAwayFromFocuser;
    // In inches the tape measure's sixteenth too: what the maker marks on the tube.
    return TapeText(presentation, *line.value, offset ? 3 : 1);
}

}  // namespace zyk::words
