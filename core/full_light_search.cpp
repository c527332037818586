#include "full_light_search.h"

#include "numbers.h"
#include "records.h"
#include "solver.h"

namespace zyk {

namespace {

// Both ends move together, so the flat stays where it is and only the apex moves.
void MoveApex(double radius, Ext step) {
    TDesignResults& r = DesignResults;
    r.SearchDistance = Store(r.SearchDistance + step);
    r.ConeLength = Store(r.ConeLength + step);
    SolveDiagonal(radius);
}

}  // namespace

void FullLightSearch() {
    TDesignResults& r = DesignResults;
    const double radius = r.PrimaryRadius;
    while (r.RequiredMajorAxis < r.UsefulMajorAxis) MoveApex(radius, 0.1L);
    while (r.RequiredMajorAxis > r.UsefulMajorAxis) MoveApex(radius, -0.001L);
    while (r.RequiredMajorAxis < r.UsefulMajorAxis) MoveApex(radius, 0.000001L);
}

void ZoneSearch(double radius, long double step) {
    TDesignResults& r = DesignResults;
    while (r.RequiredMajorAxis < r.UsefulMajorAxis) MoveApex(radius, step);
}

}  // namespace zyk
