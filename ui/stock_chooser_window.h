// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Choix du miroir secondaire": the main window's design calculated again for every flat one
// can buy, in a table beside it. The rows are computed off the GUI thread and appear when
// ready; a new design stops the table still being computed.

#include <QWidget>
#include <atomic>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "form.h"
#include "stock_table.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zyk::ui {

class TForm2;

class StockChooserWindow : public QWidget {
    Q_OBJECT

  public:
    explicit StockChooserWindow(TForm2& main);
    ~StockChooserWindow() override;

    // Calculates the table for these field texts (those of the last Calculer or Open).
    void Follow(const std::map<zyk::Field, std::string>& texts);
    // Whether every row of the latest table is in.
    bool Ready() const { return ready_; }
    const std::optional<analysis::StockTable>& Table() const { return table_; }

    // Writes the chosen row's flat into the main window and calculates there.
    void UseRow(int row);

  signals:
    void tableReady();

  private:
    void Recalculate();
    void ShowRow(std::size_t index, const analysis::RowResult& row);
    void ShowPicks();
    void StopJobs();

    TForm2& main_;
    QLineEdit* moreSizes_ = nullptr;
    QTableWidget* table_widget_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* use_ = nullptr;

    std::map<zyk::Field, std::string> texts_;
    std::vector<analysis::Candidate> candidates_;
    std::optional<analysis::StockTable> table_;
    bool ready_ = false;
    unsigned generation_ = 0;
    // Jobs still running; a job of an earlier generation has been asked to stop.
    struct Job {
        std::atomic<bool> stop{false};
        std::jthread thread;
    };
    std::list<std::unique_ptr<Job>> jobs_;
};

}  // namespace zyk::ui
