// SPDX-License-Identifier: GPL-3.0-or-later
#include "validation.h"

#include "number_text.h"
#include "numbers.h"
#include "translate.h"

namespace zyk {

namespace {

double ReadField(const Form& form, Field field) {
    return StrToFloat(NormalizeDecimal(form.Text(field)));
}

// The message of the first rule the design breaks, or nullptr.
const char* FirstBrokenRule(const TDesignValues& v) {
    const double D = v.PrimaryDiameter, F = v.PrimaryFocal, s = v.MinorAxis, c = v.Chamfer;
    const double A = v.DistanceA, B = v.DistanceB, C = v.DistanceC;
    if (!(D > 0)) return Tr("Erreur valeur 'Diamètre du miroir primaire' !");
    if (!(F > 0)) return Tr("Erreur valeur 'Focale du miroir primaire' !");
    if (!(s > 0)) return Tr("Erreur valeur 'Petit axe du miroir secondaire' !");
    if (!(s <= 0.9L * D)) return Tr("Erreur valeur 'Petit axe du miroir secondaire' !");
    if (!(c >= 0)) return Tr("Erreur valeur 'Chanfrein du miroir secondaire (0..10)' !");
    if (!(c <= 10)) return Tr("Erreur valeur 'Chanfrein du miroir secondaire (0..10)' !");
    if (!(v.TubeHalfInner >= 0)) return Tr("Erreur valeur 'Diamètre intérieur du tube' !");
    if (!(v.TubeWall >= 0)) return Tr("Erreur valeur 'Epaisseur du tube' !");
    if (!(v.FocuserHeight >= 0)) return Tr("Erreur valeur 'Hauteur du porte-oculaire' !");
    if (!(v.FocusMargin >= 0)) return Tr("Erreur valeur 'x' !");
    if (!(D * 0.5L < A)) return Tr("Erreur valeur 'Distance secondaire / foyer' !");
    if (!(A < F)) return Tr("Erreur valeur 'Distance secondaire / foyer' !");
    if (!(B >= (static_cast<Ext>(F) - A) * -1))
        return Tr("Erreur valeur 'Distance axe porte-oculaire / extrémité du tube (ou baffle)' !");
    if (!(C > 0)) return Tr("Erreur valeur 'Distance C.' <= 0.0 !");
    if (!(C < A)) return Tr("Erreur valeur 'Distance C.' <= 'Distance A.' !");
    if (!(v.EyepieceFocal > 0)) return Tr("Erreur valeur 'Focale de l'oculaire' !");
    if (!ApparentFieldAccepted(v.EyepieceField))
        return Tr("Erreur valeur 'Champ apparent de l'oculaire' !");
    return nullptr;
}

}  // namespace

bool ApparentFieldAccepted(double degrees) {
    return degrees >= kLeastApparentFieldDeg;
}

bool ReadAndValidateInputs(CalculationState& state, Form& form) {
    ClearMathFlags();
    TDesignValues& v = state.DesignValues;
    v.PrimaryDiameter = ReadField(form, Field::dia1t);
    v.PrimaryFocal = ReadField(form, Field::foc1t);
    v.MinorAxis = ReadField(form, Field::sec1t);
    v.TubeHalfInner = ReadField(form, Field::dist_fst1);
    v.TubeWall = ReadField(form, Field::dist_fst2);
    v.FocuserHeight = ReadField(form, Field::dist_fst3);
    v.FocusMargin = ReadField(form, Field::dist_fst4);
    v.DistanceA =
        Store(((static_cast<Ext>(v.TubeHalfInner) + v.TubeWall) + v.FocuserHeight) + v.FocusMargin);
    form.SetCaption(Caption::Label26, "(A. = " + Fixed(v.DistanceA, 1) + ")");
    v.DistanceB = ReadField(form, Field::dist_aet);
    v.DistanceC = ReadField(form, Field::dist_adt);
    v.Chamfer = ReadField(form, Field::chanf1t);
    v.EyepieceFocal = ReadField(form, Field::foc1ot);
    v.EyepieceField = ReadField(form, Field::cha1at);

    if (const char* message = FirstBrokenRule(v)) {
        state.ErrorText = message;
        return false;
    }
    return true;
}

}  // namespace zyk
