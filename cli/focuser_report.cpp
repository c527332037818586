// SPDX-License-Identifier: GPL-3.0-or-later
#include "focuser_report.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "drawtube.h"
#include "drawtube_bore.h"
#include "figure_format.h"
#include "number_text.h"
#include "translate.h"

namespace zyk::cli {

// Works on a copy in which commas become points, so "50,8" reads as 50.8 while the error message
// still quotes the text as typed.
double ParseBore(const std::string& text) {
    std::string number = text;
    for (char& c : number)
        if (c == ',') c = '.';
    double bore = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), bore);
    // The number must fill the whole text: "50mm" stops at the "m" and is refused, as is
    // "1,234.5", which has become "1.234.5". std::from_chars accepts "inf" and "nan", hence the
    // isfinite test.
    if (number.empty() || error != std::errc() || end != number.data() + number.size() ||
        !std::isfinite(bore) || !(bore > 0))
        throw std::invalid_argument(Format(Tr("diamètre incorrect pour --bore : %s"), {text}));
    return bore;
}

std::string FocuserText(double bore, const TDesignValues& values,
                        const Presentation& presentation) {
    const FigureFormat figures(presentation);
    const auto digits = [&](double mm, int decimals) {
        return figures.Digits(Quantity::Length, mm, decimals);
    };
    std::string out = "\n" +
                      Format(Tr("Porte-oculaire : tube de tirage de %s mm de diamètre intérieur, "
                                "extrémité intérieure à %s mm de l'axe du tube (rentré)"),
                             {digits(bore, 2), digits(values.DistanceC, 1)}) +
                      "\n";
    const double protrusion = analysis::DrawtubeProtrusion(values);
    // A drawtube that ends outside the tube or flush with it gets no second line; FocuserJson
    // writes its figure whatever the sign.
    if (protrusion > 0)
        out += Format(Tr("Le porte-oculaire rentré dépasse de %s mm dans le tube"),
                      {digits(protrusion, 1)}) +
               "\n";
    return out;
}

// RunStock passes a null `values` when no row of its table completed. The members stay in place as
// nulls, so the object has the same shape either way.
Json FocuserJson(double bore, const TDesignValues* values) {
    Json focuser = Json::object();
    focuser["bore"] = JsonFigure(bore);
    focuser["inner_end_racked_in"] = values ? JsonFigure(values->DistanceC) : Json(nullptr);
    focuser["protrudes_mm"] =
        values ? JsonFigure(analysis::DrawtubeProtrusion(*values)) : Json(nullptr);
    Json members = Json::object();
    members["focuser"] = std::move(focuser);
    return members;
}

// Shares its test with no other wording: ProfileText puts the result at the end of its drawtube
// line, after the needed diameter.
std::string BoreVerdict(double boreNeeded, double bore) {
    return analysis::BoreCutsLight(boreNeeded, bore) ? Tr("le tube de tirage coupe la lumière")
                                                     : Tr("le tube de tirage ne coupe rien");
}

}  // namespace zyk::cli
