// SPDX-License-Identifier: GPL-3.0-or-later
#include "figure_format.h"

#include "number_text.h"

namespace zyk {

std::string FigureFormat::Digits(Quantity quantity, Ext value, int decimals) const {
    switch (quantity) {
        case Quantity::Length:
            switch (presentation_.unit) {
                case LengthUnit::Millimetre:
                    break;
            }
            break;
        case Quantity::EyeLength:
        case Quantity::Microns:
        case Quantity::Degrees:
        case Quantity::ArcMinutes:
        case Quantity::Percent:
        case Quantity::Plain:
            break;
    }
    return Fixed(value, decimals, presentation_.decimal);
}

std::string FigureFormat::Text(Quantity quantity, Ext value, int decimals) const {
    return Digits(quantity, value, decimals) + std::string(Symbol(quantity));
}

std::string_view FigureFormat::Symbol(Quantity quantity) const {
    switch (quantity) {
        case Quantity::Length:
            switch (presentation_.unit) {
                case LengthUnit::Millimetre:
                    return " mm";
            }
            return " mm";
        case Quantity::EyeLength:
            return " mm";
        case Quantity::Microns:
            return " microns";
        case Quantity::Degrees:
            return "°";
        case Quantity::ArcMinutes:
            return "'";
        case Quantity::Percent:
            return " %";
        case Quantity::Plain:
            return "";
    }
    return "";
}

}  // namespace zyk
