// The speed data editor ("Speed data(Unit:10pps)"): a modeless window with the grid of the 128
// speeds of the SpeedTable, 13 rows of 10, where a speed number is its row header plus its column
// header. The last two cells (speed numbers 128 and 129) belong to no entry: they are checked
// with the others but never filled or stored. The main window creates the window hidden at
// start-up and keeps it for its lifetime.
//
// How the main window uses it:
//     auto* speeds = new CSpeedDataDlg(GridEditorEnvironment{records, ports, clock, messages,
//                                      [this](std::int32_t id) { setOpenEditor(id); }}, this);
//     speeds->openEditor();  // "Speed Data(&S)\tAlt+S": marker SpeedData, fill, show
//
// O K stores cell by cell into the SpeedTable; Write validates every cell, stores them into both the
// SpeedTable and the speed send copy, and sends the copy; Read reads the module's table into the
// SpeedTable and refills the grid. Write and Read are refused in the offline state and while
// monitoring runs.
#pragma once

#include <vector>

#include "editors/qt/grid_editor_dialog.h"
#include "editors/speed_editor_logic.h"

namespace axiora {

class CSpeedDataDlg : public GridEditorDialog {
    Q_OBJECT

  public:
    explicit CSpeedDataDlg(GridEditorEnvironment environment, QWidget* parent = nullptr);
    ~CSpeedDataDlg() override;

    // The frame's "Speed Data" command: the open editor marker to the command (SpeedData), the grid
    // filled from the SpeedTable, the window shown.
    void openEditor();

    // Fills cells 0 to 127 from the SpeedTable; cells 128 and 129 keep their texts.
    void fillFromTable() override;
    // The texts of the 130 cells by speed number.
    std::vector<std::string> cellTexts() const;
    const SpeedTable& sendCopy() const { return sendCopy_; }

    void ok() override;
    void write() override;
    void read() override;
    bool storeEdits() override;
    bool holdsUnstoredEdits() const override;

  protected:
    std::string tableCsv() override;
    std::string_view csvHeader() const override;
    bool importTable(std::string_view csv) override;
    QString csvFileName() const override;

  private:
    void setUpGrid();

    SpeedTable sendCopy_{};
    std::vector<std::string> filled_;  // the cells as the last fill left them
};

}  // namespace axiora
