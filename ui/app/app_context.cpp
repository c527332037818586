// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_context.h"

#include "app/startup.h"
#include "number_text.h"

namespace zyk::ui {

void AppContext::SetPresentation(const Presentation& presentation) {
    const bool changed = !(presentation == presentation_);
    presentation_ = presentation;
    // The core's writers still take the separator from here until every writer is handed one.
    SetDecimalSeparator(presentation.decimal);
    if (changed) emit presentationChanged();
}

bool AppContext::SetLanguage(Language language) {
    language_ = language;
    return ApplyLanguage(language);
}

}  // namespace zyk::ui
