// The position data editor ("X Axis Position Data(Pulse]"): a modeless window with the grid of the
// 300 steps of one axis's PositionTable. One window serves both axes; the main window creates it
// hidden at start-up and keeps it for its lifetime.
//
// How the main window uses it:
//     auto* positions = new CPosDataDlg(GridEditorEnvironment{records, ports, clock, messages,
//                                       [this](std::int32_t id) { setOpenEditor(id); }}, this);
//     positions->openForAxis(Axis::X);  // "X-Axis Position Data(&G)\tCtrl+G"
//     positions->openForAxis(Axis::Y);  // "Y-Axis Position Data(&B)\tCtrl+B"
// openForAxis sets the marker to the command's id; Cancel and the close box set it back to -1.
//
// O K stores the grid row by row into the axis's PositionTable; Write validates it into the
// position send copy and sends that; Read reads the module's table into the PositionTable and
// refills the grid. Write and Read are refused in the offline state and while monitoring runs.
#pragma once

#include <vector>

#include "editors/position_editor_logic.h"
#include "editors/qt/grid_editor_dialog.h"

namespace axiora {

class CPosDataDlg : public GridEditorDialog {
    Q_OBJECT

  public:
    explicit CPosDataDlg(GridEditorEnvironment environment, QWidget* parent = nullptr);
    ~CPosDataDlg() override;

    // The frame's Data Set command for an axis: sets the axis, the open editor marker (the command,
    // XAxisPositionData or YAxisPositionData) and the caption's first character, fills the grid
    // from that axis's PositionTable under the wait cursor, and shows the window.
    void openForAxis(Axis axis);

    // The axis O K, Write and Read act on.
    Axis axis() const { return axis_; }
    void setAxis(Axis axis) { axis_ = axis; }

    // Fills the grid from the axis's PositionTable ("exception error" for a mode with no name; that
    // row's mode cell keeps its text).
    void fillFromTable() override;
    // The texts of the grid rows, step 0 first.
    std::vector<PositionRowTexts> rowTexts() const;
    // What the last Write validated into and sent.
    const PositionTable& sendCopy() const { return sendCopy_; }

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
    // The cell that stopped a store or a check of the rows.
    void focusFault(const PositionStoreOutcome& outcome);

    Axis axis_ = Axis::X;
    PositionTable sendCopy_{};
    std::vector<PositionRowTexts> filled_;  // the rows as the last fill left them
};

}  // namespace axiora
