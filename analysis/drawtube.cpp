// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawtube.h"

#include "number_text.h"
#include "numbers.h"
#include "panel_figures.h"
#include "records.h"
#include "translate.h"

namespace zyk::analysis {

double DrawtubeInnerEnd(const TDesignValues& values, double eyepieceY) {
    const double travel = Store(FocusTravel(values.FocusMargin, eyepieceY));
    if (travel < 0) return values.DistanceC;
    return Store(static_cast<Ext>(values.DistanceC) + travel);
}

double DrawtubeProtrusion(const TDesignValues& values) {
    if (!(values.DistanceC < values.TubeHalfInner)) return 0;
    return Store(static_cast<Ext>(values.TubeHalfInner) - values.DistanceC);
}

std::optional<std::string> DrawtubeProtrusionText(const TDesignValues& values, bool lineBreak) {
    const double protrusion = DrawtubeProtrusion(values);
    if (!(protrusion > 0)) return std::nullopt;
    // Two whole texts, so that a language breaks the line where its own words allow.
    return Format(lineBreak ? Tr("Le porte-oculaire rentré dépasse\nde %s mm dans le tube")
                            : Tr("Le porte-oculaire rentré dépasse de %s mm dans le tube"),
                  {Fixed(protrusion, 1)});
}

TraceDesign WithDrawtube(TraceDesign design, std::optional<double> bore, double innerEnd) {
    if (bore) design.Drawtube = DrawtubeOpening{*bore, innerEnd};
    return design;
}

}  // namespace zyk::analysis
