// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's focuser under the eyepiece table: its travel and its drawtube's clear diameter, as
// typed (either decimal separator; a bad value red, with its reason, and not used), with the
// one line and the small sketch that say what 'y', the travel and the racked position are.

#include <QWidget>
#include <optional>

#include "presentation.h"

class QLabel;
class QLineEdit;

namespace zyk::ui {

class FocuserInputs : public QWidget {
    Q_OBJECT

  public:
    explicit FocuserInputs(QWidget* parent = nullptr);

    // As kept: millimetre texts, shown in the presentation's unit; no edited() signal for these.
    void SetTexts(const QString& travel, const QString& bore);
    // The texts to keep: millimetre texts of what is shown (a bad text as typed).
    QString TravelText() const;
    QString BoreText() const;
    // The unit and separator of the texts shown: the values shown stay the same numbers.
    void SetPresentation(const Presentation& presentation);
    // The values read; nothing for an empty or a bad text.
    std::optional<double> Travel() const { return travel_; }
    std::optional<double> Bore() const { return bore_; }

  signals:
    // The user changed a value (after its check).
    void edited();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void Check();
    void Retranslate();

    QLineEdit* travelEdit_ = nullptr;
    QLineEdit* boreEdit_ = nullptr;
    QLabel* travelLabel_ = nullptr;
    QLabel* boreLabel_ = nullptr;
    QLabel* explanation_ = nullptr;
    std::optional<double> travel_, bore_;
    Presentation presentation_;
};

}  // namespace zyk::ui
