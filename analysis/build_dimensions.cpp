// SPDX-License-Identifier: GPL-3.0-or-later
#include "build_dimensions.h"

#include <cstring>

#include "number_text.h"
#include "numbers.h"
#include "translate.h"

namespace zyk::analysis {

BuildDimensions BuildDimensionsOf(const CalculationState& finished) {
    const TDesignValues& v = finished.DesignValues;
    const TDesignResults& r = finished.DesignResults;
    const Ext F = v.PrimaryFocal, A = v.DistanceA, B = v.DistanceB, o = r.SecondaryOffset;
    BuildDimensions d;
    d.vertexToFocuserAxis = Store(F - A);
    if (B >= 0) {
        d.focuserAxisToTubeEnd = Store(B);
        d.vertexToTubeEnd = Store((F - A) + B);
        d.flatCentreToTubeEnd = Store(B + o);
    } else {
        d.focuserAxisToBaffle = Store(-B);
        d.vertexToBaffle = Store((F - A) + B);
    }
    d.flatCentreTowardsPrimary = r.SecondaryOffset;
    d.flatCentreAwayFromFocuser = r.SecondaryOffset;
    d.focalPlaneFromTubeAxis = v.DistanceA;
    d.tubeOuterDiameter = Store((static_cast<Ext>(v.TubeHalfInner) + v.TubeWall) * 2);
    d.flatMajorAxis = r.MajorAxis;
    return d;
}

std::vector<BuildLine> BuildLines(const BuildDimensions& d) {
    return {
        {"vertex_to_focuser_axis", Tr("Sommet du primaire → axe du porte-oculaire"),
         d.vertexToFocuserAxis},
        {"focuser_axis_to_tube_end", Tr("Axe du porte-oculaire → extrémité du tube"),
         d.focuserAxisToTubeEnd},
        {"focuser_axis_to_baffle", Tr("Axe du porte-oculaire → baffle (côté primaire)"),
         d.focuserAxisToBaffle},
        {"vertex_to_tube_end", Tr("Sommet du primaire → extrémité du tube"), d.vertexToTubeEnd},
        {"vertex_to_baffle", Tr("Sommet du primaire → baffle"), d.vertexToBaffle},
        {"flat_centre_towards_primary", Tr("Centre du secondaire, décalé vers le primaire"),
         d.flatCentreTowardsPrimary},
        {"flat_centre_away_from_focuser",
         Tr("Centre du secondaire, décalé à l'opposé du porte-oculaire"),
         d.flatCentreAwayFromFocuser},
        {"flat_centre_to_tube_end", Tr("Centre du secondaire → extrémité du tube"),
         d.flatCentreToTubeEnd},
        {"focal_plane_from_tube_axis", Tr("Axe du tube → plan focal (A.)"),
         d.focalPlaneFromTubeAxis},
        {"tube_outer_diameter", Tr("Diamètre extérieur du tube"), d.tubeOuterDiameter},
        {"flat_major_axis", Tr("Grand axe du miroir secondaire"), d.flatMajorAxis},
    };
}

std::string BuildValueText(const BuildLine& line) {
    if (!line.value) return "—";
    const bool offset = std::strncmp(line.key, "flat_centre_towards", 19) == 0 ||
                        std::strncmp(line.key, "flat_centre_away", 16) == 0;
    return Fixed(*line.value, offset ? 3 : 1) + " mm";
}

}  // namespace zyk::analysis
