#pragma once

namespace zyk {

// Moves the apex of the cone based on the whole primary beyond the focal plane, in steps of
// 0.1, then back by 0.001, then on by 0.000001 mm, until the flat's useful major axis is just
// filled. Starts from the state of the first solve, which it expects in DesignResults.
void FullLightSearch();

// One trial of the edge illumination: from the apex at SearchDistance/ConeLength, steps of
// `step` mm until RequiredMajorAxis is no longer below the useful major axis.
void ZoneSearch(double radius, long double step);

}  // namespace zyk
