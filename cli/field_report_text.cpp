// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_report_text.h"

#include "direction_words.h"
#include "field_illumination.h"
#include "figure_format.h"
#include "focuser_report.h"
#include "number_text.h"
#include "report.h"
#include "thin_mirror.h"
#include "translate.h"

namespace zyk::cli {

namespace {

using analysis::Direction;
using analysis::ProfilePoint;

// Names a direction for the "direction" member of each contour in ProfileJson. The words are the
// same as the member names PointJson gives the light figures, so a script can go from a contour
// with "across" to the "across" figure of the profile points. Keep the two in step. They are not
// translated, unlike the names ProfileText takes from words::DirectionName.
const char* DirectionKey(Direction direction) {
    switch (direction) {
        case Direction::OpenEnd:
            return "open_end";
        case Direction::Primary:
            return "primary";
        case Direction::Across:
            return "across";
    }
    // Reached only by a value outside the three enumerators. With no default case, a compiler that
    // warns about switches can point out a new enumerator left without a key.
    return "?";
}

// Gives the light figures of the tables and of the edge line two decimals. The contour levels do
// not pass through here; ProfileText prints them with none.
std::string Percent(const FigureFormat& figures, double value) {
    return figures.Text(Quantity::Percent, value, 2);
}

// The points; with `thin`, a last column of the thin-mirror model's light of that design.
std::string Table(const FigureFormat& figures, const std::vector<ProfilePoint>& points,
                  const TDesignValues* thin = nullptr) {
    // Pads by code points, not bytes, since "°" and "é" take two bytes in UTF-8 but one column:
    // "Angle (°)" is 9 code points, so width 12 adds 3 spaces. A text as wide as its column or
    // wider, as a translation may be, still gets one space; the test also keeps the unsigned
    // subtraction from wrapping round.
    const auto cell = [](const std::string& text, size_t width) {
        return text + std::string(width > CodePoints(text) ? width - CodePoints(text) : 1, ' ');
    };
    // The widths 12, 12, 18, 18 and 12 are repeated in the rows below; change both places together
    // or the headings drift off their figures.
    std::string out = cell(Tr("Angle (°)"), 12) + cell(Tr("Rayon (mm)"), 12) +
                      cell(Tr("Vers l'ouverture"), 18) + cell(Tr("Vers le primaire"), 18) +
                      cell(Tr("Latéral"), 12);
    // The last column is left unpadded so that lines do not end in blanks, which is why the
    // panel's model gets its width of 20 only when the thin-mirror column follows.
    out += thin ? cell(Tr("Modèle du panneau"), 20) + Tr("Miroir mince") + "\n"
                : std::string(Tr("Modèle du panneau")) + "\n";
    for (const ProfilePoint& p : points) {
        out += cell(figures.Digits(Quantity::Degrees, p.angleDeg, 4), 12) +
               cell(figures.Digits(Quantity::Length, p.radiusMm, 3), 12) +
               cell(Percent(figures, p.openEnd), 18) + cell(Percent(figures, p.primary), 18) +
               cell(Percent(figures, p.across), 12);
        // The thin-mirror light is not part of a ProfilePoint: it is worked out here from the
        // design and the point's radius. `thin` is dereferenced only in the branch where it is
        // set.
        out += thin ? cell(Percent(figures, p.panelModel), 20) +
                          Percent(figures, analysis::ThinMirrorLight(*thin, p.radiusMm))
                    : Percent(figures, p.panelModel);
        out += "\n";
    }
    return out;
}

// Serves both "profile" and "illumination", so a member added here appears in both. No
// Presentation comes in: the figures are not rounded to the decimals of the text tables.
Json PointJson(const ProfilePoint& p) {
    Json point = Json::object();
    point["angle"] = JsonFigure(p.angleDeg);
    point["radius_mm"] = JsonFigure(p.radiusMm);
    point["open_end"] = JsonFigure(p.openEnd);
    point["primary"] = JsonFigure(p.primary);
    point["across"] = JsonFigure(p.across);
    point["panel_model"] = JsonFigure(p.panelModel);
    return point;
}

// Keeps the order and number of the points, which IlluminationJson relies on to index the result.
// Without points it gives an empty array, not null.
Json PointsJson(const std::vector<ProfilePoint>& points) {
    Json out = Json::array();
    for (const ProfilePoint& p : points) out.push_back(PointJson(p));
    return out;
}

}  // namespace

std::string IlluminationText(const std::vector<ProfilePoint>& points,
                             const CalculationState& finished, const Presentation& presentation) {
    // The heading goes through Format, though it has no arguments, because it is written as a
    // format, with "%%" for one percent sign.
    return "\n" +
           Format(Tr("Éclairement du champ (tracé de rayons), en %% de la lumière du miroir "
                     "entier (miroir mince : l'approximation des autres calculateurs) :"),
                  {}) +
           "\n" + Table(FigureFormat(presentation), points, &finished.DesignValues);
}

// Lays out a report that is already traced: the points, the contour radii by direction, the edge
// of the eyepiece's field and, given a bore, the drawtube. The table gets no design here, so it
// has no thin-mirror column.
std::string ProfileText(const analysis::FieldReport& report, const CalculationState& finished,
                        const Presentation& presentation, std::optional<double> bore) {
    const FigureFormat figures(presentation);
    std::string out = std::string("\n") + Tr("Profil d'éclairement du champ (tracé de rayons) :") +
                      "\n" + Table(figures, report.profile.points);
    out += std::string("\n") + Tr("Rayon du champ où la lumière passe sous chaque niveau :") + "\n";
    // One line per direction, picked out of the single list of contours. The list need not be
    // grouped by direction, but the levels on a line appear in the order the list holds them.
    for (const analysis::DirectionEntry& direction : analysis::kDirections) {
        // TRANSLATORS: a direction in the focal plane, before its radii.
        out += "  " + Format(Tr("%s :"), {words::DirectionName(direction.direction)});
        for (const analysis::ContourRadius& c : report.contours.radii) {
            if (c.direction != direction.direction) continue;
            out += "  " + figures.Text(Quantity::Percent, c.level, 0) + " ";
            // A level that was not found prints "jamais", and its radius and arc minutes are not
            // read.
            out += c.found ? figures.Text(Quantity::Length, c.radiusMm, 2) + " (" +
                                 figures.Text(Quantity::ArcMinutes, c.arcMinutes, 1) + ")"
                           : Tr("jamais");
        }
        out += "\n";
    }
    // The angle is in degrees and is printed in arc minutes, hence the factor 60 below: 0.4° reads
    // 24.0'.
    const double edgeDeg = analysis::EyepieceEdgeDeg(finished);
    // The minimum, its azimuth and the mean come from the trace, the last figure from the finished
    // run's own results. The arguments follow the order of the placeholders.
    out += Format(Tr("Bord du champ de l'oculaire (%s') : minimum %s (azimut %s°), moyenne %s ; "
                     "modèle du panneau %s"),
                  {figures.Digits(Quantity::ArcMinutes, edgeDeg * 60, 1),
                   Percent(figures, report.edge.least),
                   figures.Digits(Quantity::Degrees, report.edge.leastAzimuthDeg, 0),
                   Percent(figures, report.edge.mean),
                   Percent(figures, finished.DesignResults.EdgeIllumination)}) +
           "\n";
    // All three must be present before they are dereferenced: the bore is the caller's, the other
    // two are optional members of the report.
    if (bore && report.drawtubeEnd && report.boreNeeded)
        out += Format(Tr("Tube de tirage pour l'oculaire de la conception (extrémité intérieure à "
                         "%s mm de l'axe du tube) : diamètre nécessaire %s mm, %s"),
                      {figures.Digits(Quantity::Length, *report.drawtubeEnd, 1),
                       figures.Digits(Quantity::Length, *report.boreNeeded, 2),
                       BoreVerdict(*report.boreNeeded, *bore)}) +
               "\n";
    return out;
}

Json IlluminationJson(const std::vector<ProfilePoint>& points, const CalculationState& finished) {
    Json out = PointsJson(points);
    // Adds "thin" by position, out[i] belonging to points[i]. It is added here and not in
    // PointJson so that the points of "profile" stay without it.
    for (size_t i = 0; i < points.size(); ++i)
        out[i]["thin"] =
            JsonFigure(analysis::ThinMirrorLight(finished.DesignValues, points[i].radiusMm));
    // An object with a single member, the form that FieldOutput::Add in main.cpp merges into the
    // run's JSON.
    return Json{{"illumination", std::move(out)}};
}

Json ProfileJson(const analysis::FieldReport& report, const CalculationState& finished) {
    Json out = Json::object();
    out["profile"] = PointsJson(report.profile.points);
    // A flat array in the report's own order, each entry naming its direction; only the text
    // groups them.
    Json contours = Json::array();
    for (const analysis::ContourRadius& c : report.contours.radii) {
        Json contour = Json::object();
        contour["direction"] = DirectionKey(c.direction);
        contour["level"] = JsonFigure(c.level);
        contour["found"] = c.found;
        // "found" is written for each contour, but the three figures only when it is true. They
        // are left out, not null, so a reader has to test "found" first.
        if (c.found) {
            contour["angle"] = JsonFigure(c.angleDeg);
            contour["radius_mm"] = JsonFigure(c.radiusMm);
            contour["arc_minutes"] = JsonFigure(c.arcMinutes);
        }
        contours.push_back(std::move(contour));
    }
    out["contours"] = std::move(contours);
    Json edge = Json::object();
    // In degrees, where the text prints the same angle in arc minutes.
    edge["angle"] = JsonFigure(analysis::EyepieceEdgeDeg(finished));
    edge["least"] = JsonFigure(report.edge.least);
    edge["least_azimuth"] = JsonFigure(report.edge.leastAzimuthDeg);
    edge["mean"] = JsonFigure(report.edge.mean);
    edge["panel"] = JsonFigure(finished.DesignResults.EdgeIllumination);
    // Each of these two members depends only on its own optional and is absent when that is empty.
    // ProfileText, by contrast, also asks for the bore, which it needs for its verdict.
    if (report.drawtubeEnd) edge["drawtube_end"] = JsonFigure(*report.drawtubeEnd);
    if (report.boreNeeded) edge["bore_needed"] = JsonFigure(*report.boreNeeded);
    out["edge"] = std::move(edge);
    return out;
}

}  // namespace zyk::cli
