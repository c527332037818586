#pragma once
// Keeps the floating-point exception flags of a running command across a modal box or dialog.
// Their nested event loops run Qt code (painting, layout) and possibly a pending display, which
// may raise or clear flags; the core turns raised flags into errors at its next store, so the
// command must find its own flags unchanged when the box returns.

#include <cfenv>

namespace zyk::ui {

class KeepMathFlags {
public:
    KeepMathFlags() { std::fegetexceptflag(&saved_, FE_ALL_EXCEPT); }
    ~KeepMathFlags() {
        std::feclearexcept(FE_ALL_EXCEPT);
        std::fesetexceptflag(&saved_, FE_ALL_EXCEPT);
    }
    KeepMathFlags(const KeepMathFlags&) = delete;
    KeepMathFlags& operator=(const KeepMathFlags&) = delete;

private:
    std::fexcept_t saved_{};
};

}  // namespace zyk::ui
