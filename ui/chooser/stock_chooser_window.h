// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Choix du miroir secondaire": the main window's last completed design calculated again for
// every flat one can buy, in a table beside it. The rows are computed off the GUI thread and
// appear when ready; a newer design stops the table still being computed, and a hidden window
// computes nothing until it is shown again (DesignFollower).

#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "form.h"
#include "presentation.h"
#include "stock_table.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zyk::ui {

class AppContext;
class BackgroundTask;
class EyepieceSetStore;
class DesignFollower;
class FittingTable;
class StockTableModel;
struct CompletedDesign;

class StockChooserWindow : public QWidget {
    Q_OBJECT

  public:
    StockChooserWindow(AppContext& app, QWidget* parent = nullptr);
    ~StockChooserWindow() override;

    // The design to tabulate: its field texts, each row run again from them with the row's
    // flat. Computed now, or when the window is next shown.
    void Follow(std::shared_ptr<const CompletedDesign> design);
    // Tables computed to their end since the window was made.
    int TablesComputed() const { return tablesComputed_; }
    // Whether every row of the latest table is in.
    bool Ready() const { return ready_; }
    const std::optional<analysis::StockTable>& Table() const { return table_; }

    // Hands the chosen row's flat to whoever calculates with it (flatChosen).
    void UseRow(int row);

    QSize sizeHint() const override;

  protected:
    // A change of the program's language: its texts and the table's words written again.
    void changeEvent(QEvent* event) override;

  signals:
    void tableReady();
    // MinorAxis and Chamfer of the chosen flat, as millimetre texts.
    void flatChosen(const std::map<zyk::Field, std::string>& changes);

  private:
    void Recalculate(std::shared_ptr<const CompletedDesign> design);
    void ShowRow(std::size_t index, const analysis::RowResult& row);
    void ShowPicks();
    int SelectedRow() const;
    // The flats of the table for a design: the stock list of the unit, the further sizes.
    std::vector<analysis::Candidate> Flats(const CompletedDesign& design) const;
    // A change of the separator or of the unit: the figures written again, the further sizes
    // shown in the new unit, and the table computed again when the unit changes its list.
    void PresentationChanged();
    // Whether the latest table traces the focuser's drawtube.
    void ShowFocuser();
    void Retranslate();

    QLineEdit* moreSizes_ = nullptr;
    AppContext& app_;
    Presentation shown_;  // how the table's figures and the further sizes are written
    EyepieceSetStore& store_;
    StockTableModel* model_ = nullptr;
    FittingTable* table_widget_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* focuser_ = nullptr;  // whether the traces hold the focuser's drawtube
    QPushButton* use_ = nullptr;
    QPushButton* close_ = nullptr;
    QLabel* intro_ = nullptr;
    QLabel* sizesLabel_ = nullptr;
    std::optional<double> tracedBore_;
    bool focuserKnown_ = false;

    std::optional<analysis::StockTable> table_;
    std::vector<analysis::Eyepiece> weighedSet_;  // the set the latest table is weighed against
    bool ready_ = false;
    int tablesComputed_ = 0;
    std::unique_ptr<BackgroundTask> task_;
    DesignFollower* follower_ = nullptr;
};

}  // namespace zyk::ui
