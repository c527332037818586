// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Mes oculaires": the user's eyepieces in an editable table, kept in the user's settings, with
// the figures of each on the main window's last completed design. The panel's figures appear at
// once; the traced ones are computed off the GUI thread (DesignFollower) and fill in when ready,
// the previous ones greyed meanwhile. A hidden window computes nothing until it is shown again.

#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "settings/eyepiece_set.h"
#include "eyepiece_table.h"
#include "form.h"

class QLabel;
class QPushButton;

namespace zyk::ui {

class BackgroundTask;
class DesignFollower;
class FittingTable;
class FocuserInputs;
struct CompletedDesign;

class EyepieceWindow : public QWidget {
    Q_OBJECT

  public:
    // The table's columns after the five the user types.
    enum Figure {
        kMagnification = kEyepieceInputs,
        kExitPupil,
        kTrueField,
        kFieldRadius,
        kPanelEdge,
        kEdgeLeast,
        kEdgeMean,
        kFieldMean,
        kLosses,
        kTravelNeeded,
        kFocus,
        kBoreNeeded,
        kColumnCount
    };

    explicit EyepieceWindow(QWidget* parent = nullptr);
    ~EyepieceWindow() override;

    // The design whose figures the table shows, now or when the window is next shown. An empty
    // set starts with this design's eyepiece.
    void Follow(std::shared_ptr<const CompletedDesign> design);
    // An empty table starts with the design's eyepiece, as typed in the main window; kept in
    // the settings once the user changes the table.
    void SeedIfEmpty(const QString& focal, const QString& field);
    // Tables traced to their end since the window was made.
    int TablesComputed() const { return tablesComputed_; }
    // Whether the traced figures of the rows shown are in.
    bool Ready() const { return ready_; }

    // Hands the row's focal length and apparent field to whoever calculates with them.
    void UseRow(int row);

  signals:
    void tableReady();
    // foc1ot and cha1at of the chosen eyepiece.
    void eyepieceChosen(const std::map<zyk::Field, std::string>& changes);

  protected:
    // A change of the program's language: its texts, and the table traced again in it.
    void changeEvent(QEvent* event) override;

  private:
    void Retranslate();
    void RetranslateHeaders();
    void LoadRows();
    void AddRow(const EyepieceRowTexts& texts);
    std::vector<EyepieceRowTexts> RowTexts() const;
    // The rows changed: checks the cells, keeps the set, shows the panel's figures and asks
    // the traced ones again.
    void RowsChanged();
    void CheckCells();
    void StartTrace(std::shared_ptr<const CompletedDesign> design);
    // The figures of the eyepiece on row `r`: the panel's alone, or with the traced ones;
    // greyed while newer ones are being computed.
    void ShowFigures(int r, const analysis::EyepieceFigures& row, bool traced, bool stale);
    // The figures last computed for the rows' eyepieces on the latest design, greyed.
    void ShowKnownFigures();
    const analysis::EyepieceFigures* Known(const analysis::Eyepiece& eyepiece) const;
    void MoveRow(int by);
    int SelectedRow() const;

    FittingTable* table_ = nullptr;
    FocuserInputs* focuser_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* use_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
    QPushButton* close_ = nullptr;
    QLabel* intro_ = nullptr;

    // The eyepieces read from the rows, and the row each stands on.
    std::vector<analysis::Eyepiece> set_;
    std::vector<int> rowOf_;
    // The last figures computed and the design they belong to, shown greyed until the new ones.
    struct KnownFigures {
        std::shared_ptr<const CompletedDesign> design;
        std::vector<analysis::EyepieceFigures> rows;
    } known_;
    int generation_ = 0;  // of the work whose rows the posted figures go to
    bool ready_ = false;
    bool filling_ = false;  // the window writes cells itself: no edit to react to
    int tablesComputed_ = 0;
    BackgroundTask* task_ = nullptr;
    DesignFollower* follower_ = nullptr;
};

}  // namespace zyk::ui
