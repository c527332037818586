// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers.h"

#include <cfenv>
#include <cmath>

#include "errors.h"
#include "translate.h"

namespace zyk {

namespace {
// Underflow and inexact are left out: a tiny result may round quietly to zero, and nearly every
// operation raises inexact.
constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}

Ext Sqrt2() {
    static const Ext value = sqrtl(2.0L);
    return value;
}

void ClearMathFlags() {
    std::feclearexcept(FE_ALL_EXCEPT);
}

double Store(Ext value) {
    // volatile keeps the conversion, and the formula before it, ahead of the flag test.
    volatile double rounded = static_cast<double>(value);
    const double stored = rounded;
    const int raised = std::fetestexcept(kFaults);
    // Both tests are needed: 1/(1/0) ends as a finite 0 with a flag raised, while an infinity or
    // NaN passed in may raise none.
    if (raised != 0 || !std::isfinite(stored)) {
        // Cleared before the throw, or the next Store would report this same fault again.
        std::feclearexcept(FE_ALL_EXCEPT);
        if (raised & FE_INVALID || std::isnan(stored))
            throw EMathError(ZykError::French{N_("Opération en virgule flottante incorrecte")});
        if (raised & FE_DIVBYZERO)
            throw EMathError(ZykError::French{N_("Division par zéro en virgule flottante")});
        throw EMathError(ZykError::French{N_("Débordement en virgule flottante")});
    }
    return stored;
}

double DegreesToRadians(double x) {
    return Store((x / 180.0L) * kPi);
}

double RadiansToDegrees(double x) {
    return Store((x * 180.0L) / kPi);
}

double SqrtOneMinusSquare(double x) {
    // For |x| > 1 the root of a negative number raises invalid, and Store throws.
    return Store(sqrtl(1.0L - static_cast<Ext>(x) * x));
}

double Tangent(double x) {
    return Store(sinl(x) / cosl(x));
}

}  // namespace zyk
