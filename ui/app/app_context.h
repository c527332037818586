// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the windows and commands of one run of the program share, handed to each as it is made:
// the user's eyepiece set (kept in the settings), how figures are written (the decimal
// separator and the unit) and the language. Made once at start-up (main); each test makes its
// own, so that no state passes from one test to the next.

#include <QObject>

#include "presentation.h"
#include "settings/eyepiece_set.h"
#include "translate.h"

namespace zyk::ui {

class AppContext : public QObject {
    Q_OBJECT

  public:
    AppContext() = default;
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    EyepieceSetStore& Eyepieces() { return eyepieces_; }
    const EyepieceSetStore& Eyepieces() const { return eyepieces_; }

    const Presentation& Shown() const { return presentation_; }
    // The separator and unit of every figure written from now on; a change is signalled so
    // that every open window writes its figures again at once.
    void SetPresentation(const Presentation& presentation);

    // The language of every window: applied on the GUI thread only, where every text is
    // translated (ApplyLanguage). False when Qt's French texts are not installed.
    bool SetLanguage(Language language);
    Language CurrentLanguage() const { return language_; }

  signals:
    void presentationChanged();

  private:
    EyepieceSetStore eyepieces_;
    Presentation presentation_;
    Language language_ = Language::French;
};

}  // namespace zyk::ui
