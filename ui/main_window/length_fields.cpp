// SPDX-License-Identifier: GPL-3.0-or-later
// The window's length fields in the program's unit. The commands read and write millimetre
// texts (the form's texts, as the design file keeps them); the fields show them in the unit, and
// a text left as shown keeps its very number.
#include <QLineEdit>
#include <QLocale>

#include "app/app_context.h"
#include "length_text.h"
#include "main_window/main_window.h"
#include "results_text.h"
#include "settings/settings.h"
#include "validation.h"

namespace zyk::ui {

std::string MainWindow::Text(zyk::Field field) const {
    const int f = static_cast<int>(field);
    const QString shown = fields_[f]->text();
    if (!zyk::IsLengthField(field)) return shown.toStdString();
    // The commands read millimetres: the number behind an untouched text, else what is typed
    // in the unit shown (or in the unit it names).
    if (!shownText_[f].isNull() && shown == shownText_[f]) return keptMillimetres_[f];
    return zyk::MillimetreText(shown.toStdString(), shown_.unit, shown_.decimal);
}

void MainWindow::SetText(zyk::Field field, const std::string& text) {
    const int f = static_cast<int>(field);
    QString shown = QString::fromStdString(text);
    if (zyk::IsLengthField(field)) {
        keptMillimetres_[f] = text;
        shown = QString::fromStdString(zyk::LengthFieldText(text, shown_.unit, shown_.decimal));
        shownText_[f] = shown;
    }
    QLineEdit* edit = fields_[f];
    edit->setText(shown);
    edit->setCursorPosition(0);
}

void MainWindow::ShowLengthsAs(const Presentation& presentation) {
    const std::map<zyk::Field, std::string> millimetres = FieldTexts();
    shown_ = presentation;
    for (const auto& [field, text] : millimetres)
        if (zyk::IsLengthField(field)) SetText(field, text);
    RetranslateControls();
    if (panelShowsRecords_) {
        zyk::ShowResults(state_, shown_, *this);
        SetCaption(zyk::Caption::DistanceA,
                   zyk::DistanceACaption(state_.DesignValues.DistanceA, shown_));
    } else if (!lastCompleted_ && !run_->Going()) {
        // Nothing calculated yet: the default design's sum, in the unit.
        zyk::TDesignValues defaults;
        double sum = 0;
        zyk::ReadDesignValues(zyk::DefaultTexts(), '.', defaults, [&](double a) { sum = a; });
        SetCaption(zyk::Caption::DistanceA, zyk::DistanceACaption(sum, shown_));
    }
}

void MainWindow::ChooseUnit(std::optional<zyk::LengthUnit> unit) {
    KeepUnit(unit);
    Presentation presentation = app_.Shown();
    presentation.unit = unit.value_or(UnitOfLocale(QLocale::system()));
    app_.SetPresentation(presentation);
}

}  // namespace zyk::ui
