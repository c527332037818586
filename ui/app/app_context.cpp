// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_context.h"

#include "app/startup.h"

namespace zyk::ui {

void AppContext::SetPresentation(const Presentation& presentation) {
    // Compared before the assignment overwrites the old value; the signal goes out after it, so
    // slots reading Shown() get the new one.
    const bool changed = !(presentation == presentation_);
    presentation_ = presentation;
    if (changed) emit presentationChanged();
}

bool AppContext::SetLanguage(Language language) {
    language_ = language;
    return ApplyLanguage(language);
}

}  // namespace zyk::ui
