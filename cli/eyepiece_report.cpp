// SPDX-License-Identifier: GPL-3.0-or-later
#include "eyepiece_report.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "number_text.h"
#include "report.h"
#include "stock_table.h"

namespace zyk::cli {

namespace {

using analysis::Eyepiece;
using analysis::EyepieceFigures;
using analysis::FocusVerdict;
using nlohmann::ordered_json;

// A number written with "." as the decimal separator, nothing else around it.
std::optional<double> Number(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

Eyepiece ParseOne(const std::string& text) {
    const auto bad = [&](const std::string& why) {
        return std::invalid_argument("oculaire incorrect pour --eyepieces : « " + text + " » (" +
                                     why + ")");
    };
    const std::vector<std::string> parts = Split(text, '/');
    if (parts.size() < 2) throw bad("attendu FOCALE/CHAMP");
    Eyepiece eyepiece;
    eyepiece.name = text;
    const std::optional<double> focal = Number(parts[0]), field = Number(parts[1]);
    if (!focal || !(*focal > 0)) throw bad("focale incorrecte");
    // The panel refuses an apparent field under 20 degrees.
    if (!field || !(*field >= 20)) throw bad("champ apparent incorrect");
    eyepiece.focal = *focal;
    eyepiece.apparentField = *field;
    bool yGiven = false;
    for (std::size_t i = 2; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        const std::string value = part.size() > 2 ? part.substr(2) : std::string();
        if (part.rfind("d=", 0) == 0 && !eyepiece.fieldStop) {
            const std::optional<double> stop = Number(value);
            if (!stop || !(*stop > 0)) throw bad("diaphragme incorrect");
            eyepiece.fieldStop = stop;
        } else if (part.rfind("y=", 0) == 0 && !yGiven) {
            const std::optional<double> y = Number(value);
            if (!y) throw bad("y incorrect");
            eyepiece.y = y.value();
            yGiven = true;
        } else {
            throw bad("attendu d=DIAPHRAGME ou y=Y, une fois chacun");
        }
    }
    return eyepiece;
}

std::string Percent(double value) {
    return Fixed(value, 3) + " %";
}

std::string Loss(const std::optional<double>& magnitudes) {
    return magnitudes ? ", perte " + Fixed(*magnitudes, 2) + " mag" : ", aucune lumière";
}

std::string FocusText(const EyepieceFigures& row) {
    const std::string travel = Fixed(row.travelNeeded, 1) + " mm";
    switch (row.focus) {
        case FocusVerdict::TooFarIn:
            return "impossible (il manque " + Fixed(-static_cast<Ext>(row.travelNeeded), 1) +
                   " mm)";
        case FocusVerdict::TooFarOut:
            return travel + " : course insuffisante";
        case FocusVerdict::Ok:
            return travel + " : ok";
        case FocusVerdict::Unknown:
            break;
    }
    return travel;
}

ordered_json Optional(const std::optional<double>& value) {
    return value ? ordered_json(*value) : ordered_json(nullptr);
}

}  // namespace

std::vector<Eyepiece> ParseEyepieces(const std::string& list) {
    std::vector<Eyepiece> set;
    for (const std::string& item : Split(list, ',')) {
        if (item.empty()) throw std::invalid_argument("oculaire vide dans la liste de --eyepieces");
        set.push_back(ParseOne(item));
    }
    return set;
}

double ParseTravel(const std::string& text) {
    const std::optional<double> travel = Number(text);
    if (!travel || !(*travel >= 0))
        throw std::invalid_argument("course incorrecte pour --travel : " + text);
    return *travel;
}

std::string EyepieceText(const analysis::EyepieceTable& table,
                         std::optional<double> focuserTravel) {
    std::string out = "\nOculaires (course du porte-oculaire : " +
                      (focuserTravel ? Fixed(*focuserTravel, 1) + " mm" : std::string("inconnue")) +
                      ")\n";
    for (const EyepieceFigures& row : table.rows) {
        const Eyepiece& e = row.eyepiece;
        out += "\n" + e.name + " : focale " + Fixed(e.focal, 1) + " mm, champ apparent " +
               Fixed(e.apparentField, 1) + "°" +
               (e.fieldStop ? ", diaphragme " + Fixed(*e.fieldStop, 1) + " mm" : std::string()) +
               ", y " + Fixed(e.y, 1) + " mm\n";
        const auto line = [&](const std::string& caption, const std::string& text) {
            out += "  " + caption + std::string(40 - CodePoints(caption), ' ') + text + "\n";
        };
        line("Grossissement, pupille de sortie",
             Fixed(row.magnification, 0) + "x , " + Fixed(row.exitPupil, 1) + " mm");
        line("Champ réel",
             Fixed(row.trueField, 2) + "°  (" + Fixed(row.trueField * 60.0L, 1) + "')");
        line("Rayon du champ au foyer", Fixed(row.fieldRadiusMm, 2) + " mm");
        line("Lumière au bord (panneau)", row.panelText);
        line("Lumière au bord, tracée : minimum", Percent(row.edgeLeast) + " (azimut " +
                                                      Fixed(row.edgeLeastAzimuthDeg, 1) + "°)" +
                                                      Loss(row.edgeLossMag));
        line("Lumière au bord, tracée : moyenne", Percent(row.edgeMean));
        line("Lumière moyenne sur le champ", Percent(row.fieldMean) + Loss(row.fieldLossMag));
        line("Mise au point : course nécessaire", FocusText(row));
    }
    return out;
}

ordered_json EyepieceJson(const analysis::EyepieceTable& table) {
    ordered_json list = ordered_json::array();
    for (const EyepieceFigures& row : table.rows) {
        const std::optional<std::string> focus = analysis::FocusVerdictName(row.focus);
        list.push_back({
            {"focal", row.eyepiece.focal},
            {"apparent_field", row.eyepiece.apparentField},
            {"field_stop", Optional(row.eyepiece.fieldStop)},
            {"y", row.eyepiece.y},
            {"magnification", row.magnification},
            {"exit_pupil", row.exitPupil},
            {"true_field", row.trueField},
            {"field_radius_mm", row.fieldRadiusMm},
            {"panel_edge", Optional(row.panelEdge)},
            {"panel_text", row.panelText},
            {"edge_least", row.edgeLeast},
            {"edge_least_azimuth", row.edgeLeastAzimuthDeg},
            {"edge_mean", row.edgeMean},
            {"field_mean", row.fieldMean},
            {"edge_loss_mag", Optional(row.edgeLossMag)},
            {"field_loss_mag", Optional(row.fieldLossMag)},
            {"travel_needed", row.travelNeeded},
            {"focus", focus ? ordered_json(*focus) : ordered_json(nullptr)},
        });
    }
    return list;
}

std::string EyepieceJsonMember(const analysis::EyepieceTable& table) {
    std::string value = EyepieceJson(table).dump(2);
    std::string indented;
    for (char c : value) indented += c == '\n' ? std::string("\n  ") : std::string(1, c);
    return "  \"eyepieces\": " + indented;
}

}  // namespace zyk::cli
