// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_report_text.h"

#include "field_illumination.h"
#include "number_text.h"
#include "report.h"

namespace zyk::cli {

namespace {

using analysis::Direction;
using analysis::ProfilePoint;

const char* DirectionKey(Direction direction) {
    switch (direction) {
        case Direction::OpenEnd:
            return "open_end";
        case Direction::Primary:
            return "primary";
        case Direction::Across:
            return "across";
    }
    return "?";
}

std::string Percent(double value) {
    return Fixed(value, 2) + " %";
}

std::string Table(const std::vector<ProfilePoint>& points) {
    std::string out =
        "Angle (°)   Rayon (mm)  Vers l'ouverture  Vers le primaire  Latéral     Modèle du "
        "panneau\n";
    const auto cell = [](const std::string& text, size_t width) {
        return text + std::string(width > CodePoints(text) ? width - CodePoints(text) : 1, ' ');
    };
    for (const ProfilePoint& p : points)
        out += cell(Fixed(p.angleDeg, 4), 12) + cell(Fixed(p.radiusMm, 3), 12) +
               cell(Percent(p.openEnd), 18) + cell(Percent(p.primary), 18) +
               cell(Percent(p.across), 12) + Percent(p.panelModel) + "\n";
    return out;
}

std::string PointJson(const ProfilePoint& p) {
    return "{\"angle\": " + JsonNumber(p.angleDeg) + ", \"radius_mm\": " + JsonNumber(p.radiusMm) +
           ", \"open_end\": " + JsonNumber(p.openEnd) + ", \"primary\": " + JsonNumber(p.primary) +
           ", \"across\": " + JsonNumber(p.across) +
           ", \"panel_model\": " + JsonNumber(p.panelModel) + "}";
}

std::string PointsJson(const std::vector<ProfilePoint>& points) {
    std::string out = "[";
    const char* separator = "\n    ";
    for (const ProfilePoint& p : points) {
        out += separator + PointJson(p);
        separator = ",\n    ";
    }
    return out + "\n  ]";
}

}  // namespace

std::string IlluminationText(const std::vector<ProfilePoint>& points) {
    return "\nÉclairement du champ (tracé de rayons), en % de la lumière du miroir entier :\n" +
           Table(points);
}

std::string ProfileText(const analysis::FieldReport& report, const CalculationState& finished) {
    std::string out =
        "\nProfil d'éclairement du champ (tracé de rayons) :\n" + Table(report.profile.points);
    out += "\nRayon du champ où la lumière passe sous chaque niveau :\n";
    for (const analysis::DirectionEntry& direction : analysis::kDirections) {
        out += std::string("  ") + direction.name + " :";
        for (const analysis::ContourRadius& c : report.contours.radii) {
            if (c.direction != direction.direction) continue;
            out += "  " + Fixed(c.level, 0) + " % ";
            out +=
                c.found ? Fixed(c.radiusMm, 2) + " mm (" + Fixed(c.arcMinutes, 1) + "')" : "jamais";
        }
        out += "\n";
    }
    const double edgeDeg = analysis::EyepieceEdgeDeg(finished);
    out += "Bord du champ de l'oculaire (" + Fixed(edgeDeg * 60, 1) + "') : minimum " +
           Percent(report.edge.least) + " (azimut " + Fixed(report.edge.leastAzimuthDeg, 0) +
           "°), moyenne " + Percent(report.edge.mean) + " ; modèle du panneau " +
           Percent(finished.DesignResults.EdgeIllumination) + "\n";
    return out;
}

std::string IlluminationJson(const std::vector<ProfilePoint>& points) {
    return "  \"illumination\": " + PointsJson(points);
}

std::string ProfileJson(const analysis::FieldReport& report, const CalculationState& finished) {
    std::string out = "  \"profile\": " + PointsJson(report.profile.points) + ",\n";
    out += "  \"contours\": [";
    const char* separator = "\n    ";
    for (const analysis::ContourRadius& c : report.contours.radii) {
        out += separator;
        out += "{\"direction\": " + JsonString(DirectionKey(c.direction)) +
               ", \"level\": " + JsonNumber(c.level) +
               ", \"found\": " + (c.found ? "true" : "false");
        if (c.found)
            out += ", \"angle\": " + JsonNumber(c.angleDeg) +
                   ", \"radius_mm\": " + JsonNumber(c.radiusMm) +
                   ", \"arc_minutes\": " + JsonNumber(c.arcMinutes);
        out += "}";
        separator = ",\n    ";
    }
    out += "\n  ],\n";
    out += "  \"edge\": {\"angle\": " + JsonNumber(analysis::EyepieceEdgeDeg(finished)) +
           ", \"least\": " + JsonNumber(report.edge.least) +
           ", \"least_azimuth\": " + JsonNumber(report.edge.leastAzimuthDeg) +
           ", \"mean\": " + JsonNumber(report.edge.mean) +
           ", \"panel\": " + JsonNumber(finished.DesignResults.EdgeIllumination) + "}";
    return out;
}

}  // namespace zyk::cli
