// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Mes oculaires": the user's eyepieces in an editable table (EyepieceSetModel), kept in the
// user's settings, with the figures of each on the main window's last completed design. The
// panel's figures come first, the traced ones after them, both computed off the GUI thread
// (DesignFollower), the previous ones greyed meanwhile. A hidden window computes nothing until it
// is shown again.

#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "eyepiece_table.h"
#include "eyepieces/eyepiece_set_model.h"
#include "form.h"

class QLabel;
class QPushButton;

namespace zyk::ui {

class AppContext;
class BackgroundTask;
class DesignFollower;
class FittingTable;
class FocuserInputs;
struct CompletedDesign;

class EyepieceWindow : public QWidget {
    Q_OBJECT

  public:
    // The table's columns after the five the user types.
    using enum EyepieceSetModel::Figure;

    EyepieceWindow(AppContext& app, QWidget* parent = nullptr);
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
    // EyepieceFocal and EyepieceField of the chosen eyepiece.
    void eyepieceChosen(const std::map<zyk::Field, std::string>& changes);

  protected:
    // A change of the program's language: its texts, and the table traced again in it.
    void changeEvent(QEvent* event) override;

  private:
    void Retranslate();
    void LoadRows();
    // The rows changed: keeps the set, shows the figures known for its eyepieces and asks the
    // new ones.
    void RowsChanged();
    void StartTrace(std::shared_ptr<const CompletedDesign> design);
    void TraceEnded(std::shared_ptr<const CompletedDesign> design,
                    const std::vector<EyepieceSetModel::RowId>& ids,
                    const analysis::EyepieceTable& table, std::optional<double> bore);
    // The figures last computed for the rows' eyepieces on the latest design, greyed.
    void ShowKnownFigures();
    const analysis::EyepieceFigures* Known(const analysis::Eyepiece& eyepiece) const;
    void MoveRow(int by);
    int SelectedRow() const;

    AppContext& app_;
    EyepieceSetStore& store_;
    EyepieceSetModel* model_ = nullptr;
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

    // The last figures computed and the design they belong to, shown greyed until the new ones.
    struct KnownFigures {
        std::shared_ptr<const CompletedDesign> design;
        std::vector<analysis::EyepieceFigures> rows;
    } known_;
    bool ready_ = false;
    bool filling_ = false;  // the window sets the focuser's texts itself: no edit to react to
    int tablesComputed_ = 0;
    std::unique_ptr<BackgroundTask> task_;
    DesignFollower* follower_ = nullptr;
};

}  // namespace zyk::ui
