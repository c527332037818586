// SPDX-License-Identifier: GPL-3.0-or-later
#include "validation.h"

#include "figure_format.h"
#include "number_text.h"
#include "numbers.h"
#include "translate.h"

namespace zyk {

namespace {

// Turns the texts of a design's fields into numbers, checks them against the rules of a valid
// design and words the first one broken. ReadAndValidateInputs runs the whole path:
// ReadDesignValues fills the state's DesignValues and reports DistanceA midway for the caption,
// FirstBrokenRule checks the result, and InputRuleText gives the message left in ErrorText. A text
// that cannot be read ends this path with an exception, before any rule is checked.
double ReadField(const std::map<Field, std::string>& texts, Field field, char separator) {
    const auto found = texts.find(field);
    const std::string text = found != texts.end() ? found->second : std::string(DefaultText(field));
    return StrToFloat(NormalizeDecimal(text, separator), separator);
}

}  // namespace

bool ApparentFieldAccepted(double degrees) {
    return degrees >= kLeastApparentFieldDeg;
}

// Each value is stored as soon as it is read, so the order of these lines decides which unreadable
// text throws first and which values are already replaced by then.
void ReadDesignValues(const std::map<Field, std::string>& texts, char separator, TDesignValues& v,
                      const std::function<void(double)>& distanceAKnown) {
    ClearMathFlags();
    v.PrimaryDiameter = ReadField(texts, Field::PrimaryDiameter, separator);
    v.PrimaryFocal = ReadField(texts, Field::PrimaryFocal, separator);
    v.MinorAxis = ReadField(texts, Field::MinorAxis, separator);
    v.TubeHalfInner = ReadField(texts, Field::TubeHalfInner, separator);
    v.TubeWall = ReadField(texts, Field::TubeWall, separator);
    v.FocuserHeight = ReadField(texts, Field::FocuserHeight, separator);
    v.FocusMargin = ReadField(texts, Field::FocusMargin, separator);
    // The cast makes the whole chain of additions run in Ext; Store then gives the value kept. For
    // example 110 + 5 + 100 + 35 gives 250.
    v.DistanceA =
        Store(((static_cast<Ext>(v.TubeHalfInner) + v.TubeWall) + v.FocuserHeight) + v.FocusMargin);
    // An empty std::function throws when called, and the default argument is an empty one.
    if (distanceAKnown) distanceAKnown(v.DistanceA);
    v.DistanceB = ReadField(texts, Field::DistanceB, separator);
    v.DistanceC = ReadField(texts, Field::DistanceC, separator);
    v.Chamfer = ReadField(texts, Field::Chamfer, separator);
    v.EyepieceFocal = ReadField(texts, Field::EyepieceFocal, separator);
    v.EyepieceField = ReadField(texts, Field::EyepieceField, separator);
}

// The order of the tests is part of the result: a design that breaks several rules gets the
// message of the first only.
std::optional<InputRule> FirstBrokenRule(const TDesignValues& v) {
    using R = InputRule;
    const double D = v.PrimaryDiameter, F = v.PrimaryFocal, s = v.MinorAxis, c = v.Chamfer;
    const double A = v.DistanceA, B = v.DistanceB, C = v.DistanceC;
    // The tests are written as "not (valid)" because every comparison with a NaN is false: a NaN
    // is refused here, where `D <= 0` would let it through.
    if (!(D > 0)) return R::PrimaryDiameter;
    if (!(F > 0)) return R::PrimaryFocal;
    if (!(s > 0)) return R::MinorAxis;
    // The minor axis may take up to nine tenths of the primary's diameter: with D = 200, 170
    // passes and 190 does not.
    if (!(s <= 0.9L * D)) return R::MinorAxis;
    if (!(c >= 0)) return R::Chamfer;
    if (!(c <= 10)) return R::Chamfer;
    if (!(v.TubeHalfInner >= 0)) return R::TubeInnerDiameter;
    if (!(v.TubeWall >= 0)) return R::TubeWall;
    if (!(v.FocuserHeight >= 0)) return R::FocuserHeight;
    if (!(v.FocusMargin >= 0)) return R::FocusMargin;
    // A must be more than the primary's radius and less than its focal length, both bounds
    // excluded: with D = 200 and F = 1200, 100 is refused and 250 passes.
    if (!(D * 0.5L < A)) return R::DistanceA;
    if (!(A < F)) return R::DistanceA;
    // B may be negative, down to -(F - A): with F = 1200 and A = 250 the least value is -950.
    if (!(B >= (static_cast<Ext>(F) - A) * -1)) return R::DistanceB;
    if (!(C > 0)) return R::DistanceCPositive;
    // Together with the rule above, C lies strictly between 0 and A; they are two rules because
    // each has its own message.
    if (!(C < A)) return R::DistanceCBelowA;
    if (!(v.EyepieceFocal > 0)) return R::EyepieceFocal;
    if (!ApparentFieldAccepted(v.EyepieceField)) return R::ApparentField;
    return std::nullopt;
}

std::string InputRuleText(InputRule rule) {
    switch (rule) {
        case InputRule::PrimaryDiameter:
            return Tr("Erreur valeur 'Diamètre du miroir primaire' !");
        case InputRule::PrimaryFocal:
            return Tr("Erreur valeur 'Focale du miroir primaire' !");
        case InputRule::MinorAxis:
            return Tr("Erreur valeur 'Petit axe du miroir secondaire' !");
        case InputRule::Chamfer:
            return Tr("Erreur valeur 'Chanfrein du miroir secondaire (0..10)' !");
        case InputRule::TubeInnerDiameter:
            return Tr("Erreur valeur 'Diamètre intérieur du tube' !");
        case InputRule::TubeWall:
            return Tr("Erreur valeur 'Epaisseur du tube' !");
        case InputRule::FocuserHeight:
            return Tr("Erreur valeur 'Hauteur du porte-oculaire' !");
        case InputRule::FocusMargin:
            return Tr("Erreur valeur 'x' !");
        case InputRule::DistanceA:
            return Tr("Erreur valeur 'Distance secondaire / foyer' !");
        case InputRule::DistanceB:
            return Tr(
                "Erreur valeur 'Distance axe porte-oculaire / extrémité du tube (ou baffle)' !");
        case InputRule::DistanceCPositive:
            return Tr("Erreur valeur 'Distance C.' <= 0.0 !");
        case InputRule::DistanceCBelowA:
            return Tr("Erreur valeur 'Distance C.' <= 'Distance A.' !");
        case InputRule::EyepieceFocal:
            return Tr("Erreur valeur 'Focale de l'oculaire' !");
        case InputRule::ApparentField:
            return Tr("Erreur valeur 'Champ apparent de l'oculaire' !");
    }
    // Reached only by a value outside the enumeration. A new rule needs its own case above, or its
    // message is empty.
    return {};
}

std::string DistanceACaption(double distanceA, const Presentation& presentation) {
    return "(A. = " + LengthFigure(presentation, distanceA, 1) + ")";
}

// ErrorText is written only when a rule is broken, so callers must go by the returned value and
// not by the text. DesignValues holds the values read even when the result is false.
bool ReadAndValidateInputs(CalculationState& state, Form& form, const Presentation& presentation) {
    ReadDesignValues(
        FieldTexts(form), presentation.decimal, state.DesignValues, [&](double distanceA) {
            // Capturing by reference is enough, as ReadDesignValues calls this before it returns
            // and does not keep it.
            form.SetCaption(Caption::DistanceA, DistanceACaption(distanceA, presentation));
        });
    if (const std::optional<InputRule> broken = FirstBrokenRule(state.DesignValues)) {
        state.ErrorText = InputRuleText(*broken);
        return false;
    }
    return true;
}

}  // namespace zyk
