// SPDX-License-Identifier: GPL-3.0-or-later
#include "eyepiece_report.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "eyepiece_words.h"
#include "figure_format.h"
#include "focuser_report.h"
#include "number_text.h"
#include "report.h"
#include "stock_table.h"
#include "translate.h"
#include "validation.h"

namespace zyk::cli {

namespace {

using analysis::Eyepiece;
using analysis::EyepieceFigures;
using analysis::FocusVerdict;

// A number written with "." as the decimal separator, nothing else around it.
std::optional<double> Number(const std::string& text) {
    double value = 0;
    // from_chars ignores the locale, so "." is the separator on every system, and it skips no
    // leading blanks.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12mm" stops after "12" and is refused. The finite check is
    // needed because from_chars also reads "inf" and "nan".
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    // Starting with one empty part means the result is never empty: "" gives one empty string and
    // "25/" gives "25" and "".
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// Reads FOCAL/FIELD and then the optional parts in either order: "25/52/y=3/d=21" gives focal 25,
// field 52, y 3 and field stop 21.
Eyepiece ParseOne(const std::string& text) {
    // Builds the exception but leaves the throw to the caller; the message quotes the whole item
    // with the reason.
    const auto bad = [&](const std::string& why) {
        return std::invalid_argument(
            Format(Tr("oculaire incorrect pour --eyepieces : « %s » (%s)"), {text, why}));
    };
    const std::vector<std::string> parts = Split(text, '/');
    if (parts.size() < 2) throw bad(Tr("attendu FOCALE/CHAMP"));
    Eyepiece eyepiece;
    // The item as typed serves as the eyepiece's name in the text table.
    eyepiece.name = text;
    const std::optional<double> focal = Number(parts[0]), field = Number(parts[1]);
    // Number has already refused NaN and infinity, so only the sign and zero are left to check.
    if (!focal || !(*focal > 0)) throw bad(Tr("focale incorrecte"));
    if (!field || !ApparentFieldAccepted(*field)) throw bad(Tr("champ apparent incorrect"));
    eyepiece.focal = *focal;
    eyepiece.apparentField = *field;
    // y always holds a number, so unlike the optional field stop it cannot tell whether it was
    // given; this flag does.
    bool yGiven = false;
    for (std::size_t i = 2; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        // What follows the two characters of "d=" or "y=". A bare "d=" leaves an empty value,
        // which Number refuses.
        const std::string value = part.size() > 2 ? part.substr(2) : std::string();
        // A second "d=" fails this test because the stop is already set, and ends in the last
        // branch, whose message says once each.
        if (part.rfind("d=", 0) == 0 && !eyepiece.fieldStop) {
            const std::optional<double> stop = Number(value);
            if (!stop || !(*stop > 0)) throw bad(Tr("diaphragme incorrect"));
            eyepiece.fieldStop = stop;
        } else if (part.rfind("y=", 0) == 0 && !yGiven) {
            // Zero and negative values are accepted for y; only an unreadable number is an error.
            const std::optional<double> y = Number(value);
            if (!y) throw bad(Tr("y incorrect"));
            eyepiece.y = y.value();
            yGiven = true;
        } else {
            throw bad(Tr("attendu d=DIAPHRAGME ou y=Y, une fois chacun"));
        }
    }
    return eyepiece;
}

// The value is already a percentage; nothing is multiplied by 100 here.
std::string Percent(double value, char separator) {
    return Fixed(value, 3, separator) + " %";
}

// Starts with a comma because it is appended to a percentage. No magnitude means no light at all,
// for which a loss has no finite figure.
std::string Loss(const std::optional<double>& magnitudes, char separator) {
    return magnitudes ? Format(Tr(", perte %s mag"), {Fixed(*magnitudes, 2, separator)})
                      : std::string(Tr(", aucune lumière"));
}

std::string FocusText(const EyepieceFigures& row, const Presentation& presentation) {
    const std::string travel = LengthText(presentation, row.travelNeeded, 1);
    switch (row.focus) {
        case FocusVerdict::TooFarIn:
            // The needed travel is negated to show what is missing: -4.2 mm is written as 4.2 mm.
            return Format(Tr("impossible (il manque %s)"),
                          {LengthText(presentation, -static_cast<Ext>(row.travelNeeded), 1)});
        case FocusVerdict::TooFarOut:
            return Format(Tr("%s : course insuffisante"), {travel});
        case FocusVerdict::Ok:
            return Format(Tr("%s : ok"), {travel});
        // Without a verdict the needed travel is given bare, by the return after the switch.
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

// Never returns an empty set: an empty list splits into one empty item, which throws, as does a
// doubled or trailing comma.
std::vector<Eyepiece> ParseEyepieces(const std::string& list) {
    std::vector<Eyepiece> set;
    for (const std::string& item : Split(list, ',')) {
        if (item.empty())
            throw std::invalid_argument(Tr("oculaire vide dans la liste de --eyepieces"));
        set.push_back(ParseOne(item));
    }
    return set;
}

// Zero is a valid travel. ParseArguments has already turned the text into millimetres, so no unit
// is expected here.
double ParseTravel(const std::string& text) {
    const std::optional<double> travel = Number(text);
    if (!travel || !(*travel >= 0))
        throw std::invalid_argument(Format(Tr("course incorrecte pour --travel : %s"), {text}));
    return *travel;
}

std::string EyepieceText(const analysis::EyepieceTable& table, std::optional<double> focuserTravel,
                         std::optional<double> bore, const Presentation& presentation) {
    const FigureFormat format(presentation);
    const char separator = presentation.decimal;
    // These lambdas fix the separator for the rest of the function. They hide the functions of the
    // same name, so the calls inside must be qualified or they would name the lambda itself.
    const auto Fixed = [&](Ext value, int decimals) {
        return zyk::Fixed(value, decimals, separator);
    };
    const auto Percent = [&](double value) { return cli::Percent(value, separator); };
    const auto Loss = [&](const std::optional<double>& magnitudes) {
        return cli::Loss(magnitudes, separator);
    };
    std::string out = "\n" +
                      Format(Tr("Oculaires (course du porte-oculaire : %s)"),
                             {focuserTravel ? LengthText(presentation, *focuserTravel, 1)
                                            : std::string(Tr("inconnue"))}) +
                      "\n";
    for (const EyepieceFigures& row : table.rows) {
        const Eyepiece& e = row.eyepiece;
        out += "\n" +
               Format(Tr("%s : focale %s mm, champ apparent %s°"),
                      {e.name, Fixed(e.focal, 1), Fixed(e.apparentField, 1)}) +
               (e.fieldStop ? Format(Tr(", diaphragme %s mm"), {Fixed(*e.fieldStop, 1)})
                            : std::string()) +
               ", y " + Fixed(e.y, 1) + " mm\n";
        // The texts start in one column; a caption that reaches it keeps one blank.
        const auto line = [&](const char* caption, const std::string& text) {
            // Counted in code points, not bytes, because an accented letter takes two bytes in
            // UTF-8 but one column. A caption of 25 gets 15 blanks, one of 40 or more gets one.
            const size_t width = CodePoints(caption);
            out += std::string("  ") + caption + std::string(width < 40 ? 40 - width : 1, ' ') +
                   text + "\n";
        };
        line(Tr("Grossissement, pupille de sortie"),
             Fixed(row.magnification, 0) + "x , " + Fixed(row.exitPupil, 1) + " mm");
        // The field in degrees, then in arcminutes: 1.25° is also 75.0'.
        line(Tr("Champ réel"),
             Fixed(row.trueField, 2) + "°  (" + Fixed(row.trueField * 60.0L, 1) + "')");
        line(Tr("Rayon du champ au foyer"), Fixed(row.fieldRadiusMm, 2) + " mm");
        line(Tr("Lumière au bord (panneau)"), words::PanelEdgeText(row, presentation));
        line(Tr("Lumière au bord, tracée : minimum"),
             Format(Tr("%s (azimut %s°)"),
                    {Percent(row.edgeLeast), Fixed(row.edgeLeastAzimuthDeg, 1)}) +
                 Loss(row.edgeLossMag));
        line(Tr("Lumière au bord, tracée : moyenne"), Percent(row.edgeMean));
        line(Tr("Lumière moyenne sur le champ"), Percent(row.fieldMean) + Loss(row.fieldLossMag));
        line(Tr("Mise au point : course nécessaire"), FocusText(row, presentation));
        // Both lines need the bore given and the two figures present; otherwise neither is
        // written.
        if (bore && row.drawtubeEnd && row.boreNeeded) {
            line(
                Tr("Tube de tirage : extrémité intérieure"),
                Format(Tr("%s de l'axe du tube"), {LengthText(presentation, *row.drawtubeEnd, 1)}));
            line(Tr("Tube de tirage : diamètre nécessaire"),
                 format.Text(Quantity::Length, *row.boreNeeded, 2) + ", " +
                     BoreVerdict(*row.boreNeeded, *bore));
        }
    }
    return out;
}

// Takes no presentation, so the figures do not change with the unit or decimal separator chosen
// for the text.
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
        // The one worded entry; its separator is fixed to '.' and the other settings keep their
        // defaults.
        item["panel_text"] = words::PanelEdgeText(row, {.decimal = '.'});
        item["edge_least"] = JsonFigure(row.edgeLeast);
        item["edge_least_azimuth"] = JsonFigure(row.edgeLeastAzimuthDeg);
        item["edge_mean"] = JsonFigure(row.edgeMean);
        item["field_mean"] = JsonFigure(row.fieldMean);
        item["edge_loss_mag"] = Optional(row.edgeLossMag);
        item["field_loss_mag"] = Optional(row.fieldLossMag);
        item["travel_needed"] = JsonFigure(row.travelNeeded);
        item["focus"] = focus ? Json(*focus) : Json(nullptr);
        // These two keys are left out when there is no figure, while the optional ones above stay
        // as null.
        if (row.drawtubeEnd) item["drawtube_end"] = JsonFigure(*row.drawtubeEnd);
        if (row.boreNeeded) item["bore_needed"] = JsonFigure(*row.boreNeeded);
        list.push_back(std::move(item));
    }
    Json members = Json::object();
    // An empty table still gives the key, with an empty array.
    members["eyepieces"] = std::move(list);
    return members;
}

}  // namespace zyk::cli
