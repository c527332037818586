// SPDX-License-Identifier: GPL-3.0-or-later
#include "eyepiece_report.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "focuser_report.h"
#include "number_text.h"
#include "report.h"
#include "stock_table.h"
#include "validation.h"

namespace zyk::cli {

namespace {

using analysis::Eyepiece;
using analysis::EyepieceFigures;
using analysis::FocusVerdict;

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
    if (!field || !ApparentFieldAccepted(*field)) throw bad("champ apparent incorrect");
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

// A figure that may be missing: null without it, and null when it is not finite.
Json Optional(const std::optional<double>& value) {
    return value ? JsonFigure(*value) : Json(nullptr);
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

std::string EyepieceText(const analysis::EyepieceTable& table, std::optional<double> focuserTravel,
                         std::optional<double> bore) {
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
        if (bore && row.drawtubeEnd && row.boreNeeded) {
            line("Tube de tirage : extrémité intérieure",
                 Fixed(*row.drawtubeEnd, 1) + " mm de l'axe du tube");
            line("Tube de tirage : diamètre nécessaire",
                 Fixed(*row.boreNeeded, 2) + " mm, " + BoreVerdict(*row.boreNeeded, *bore));
        }
    }
    return out;
}

Json EyepieceJson(const analysis::EyepieceTable& table) {
    Json list = Json::array();
    for (const EyepieceFigures& row : table.rows) {
        const std::optional<std::string> focus = analysis::FocusVerdictName(row.focus);
        Json item = Json::object();
        item["focal"] = JsonFigure(row.eyepiece.focal);
        item["apparent_field"] = JsonFigure(row.eyepiece.apparentField);
        item["field_stop"] = Optional(row.eyepiece.fieldStop);
        item["y"] = JsonFigure(row.eyepiece.y);
        item["magnification"] = JsonFigure(row.magnification);
        item["exit_pupil"] = JsonFigure(row.exitPupil);
        item["true_field"] = JsonFigure(row.trueField);
        item["field_radius_mm"] = JsonFigure(row.fieldRadiusMm);
        item["panel_edge"] = Optional(row.panelEdge);
        item["panel_text"] = row.panelText;
        item["edge_least"] = JsonFigure(row.edgeLeast);
        item["edge_least_azimuth"] = JsonFigure(row.edgeLeastAzimuthDeg);
        item["edge_mean"] = JsonFigure(row.edgeMean);
        item["field_mean"] = JsonFigure(row.fieldMean);
        item["edge_loss_mag"] = Optional(row.edgeLossMag);
        item["field_loss_mag"] = Optional(row.fieldLossMag);
        item["travel_needed"] = JsonFigure(row.travelNeeded);
        item["focus"] = focus ? Json(*focus) : Json(nullptr);
        if (row.drawtubeEnd) item["drawtube_end"] = JsonFigure(*row.drawtubeEnd);
        if (row.boreNeeded) item["bore_needed"] = JsonFigure(*row.boreNeeded);
        list.push_back(std::move(item));
    }
    Json members = Json::object();
    members["eyepieces"] = std::move(list);
    return members;
}

}  // namespace zyk::cli
