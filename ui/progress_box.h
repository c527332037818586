#pragma once
// The box shown while a long computation runs: the application title, "Calcul en cours ...",
// a busy bar and "Annuler". It is application-modal; "Annuler", Escape and closing it reject it.

class QDialog;
class QWidget;

namespace zyk::ui {

// A hidden box (objectName "ProgressBox", its button "annulerCalcul"), child of `parent`.
QDialog* NewProgressBox(QWidget* parent);

}  // namespace zyk::ui
