// What the position and speed data editors share as windows: a modeless dialog created hidden with
// the main window, the grid, the push buttons "Write", "Read", "O K" and "Cancel", the progress bar
// and the status line that a transfer drives, the wait cursor, and the open editor marker of the
// main window. Every control carries its resource id as its object name. The grid's context menu
// holds Undo (Ctrl+Z) and Redo (Ctrl+Y) of the edits not yet stored, and the import and export of
// the table as CSV in the command line's format. The window can be resized and maximised: the grid
// takes the room, the status line, the progress bar and the buttons keep their places below it.
#pragma once

#include <QDialog>
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "interfaces/cancel_request.h"
#include "interfaces/clock.h"
#include "interfaces/serial_port.h"
#include "interfaces/user_messages.h"
#include "records/shared_records.h"
#include "transfer/transfer_items.h"

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;

namespace axiora {

class DialogLine;
class LineDesk;

class GridControl;
class WidgetProgressOwner;

// What an editor works on: the shared records (the data set it edits, the model selection that
// decides whether it may transfer, CommSettings for the links of its transfers), where ports come
// from, the clock of those links, where messages go, and the main window's open editor marker.
struct GridEditorEnvironment {
    SharedRecords& records;
    SerialPortFactory& ports;
    Clock& clock;
    UserMessages& messages;
    // Sets the main window's open editor marker (a command id, or -1); may be empty.
    std::function<void(std::int32_t)> setOpenEditor;
    // The window's line, on which Write and Read go (null: at once on the window's thread).
    LineDesk* line = nullptr;
};

// Where an editor's controls sit, in dialog units.
struct GridEditorLayout {
    int dialogId;
    int width;
    int height;
    int gridId;
    QRect grid;
    QRect statusLine;
    QRect progressBar;
    int buttonTop;
    int buttonLeft;  // "Write", then "Read", "O K", "Cancel" to its right
};

// The wait cursor for as long as it lives.
class WaitCursor {
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

class GridEditorDialog : public QDialog {
    Q_OBJECT

  public:
    ~GridEditorDialog() override;

    GridControl& grid() { return *grid_; }
    const GridControl& grid() const { return *grid_; }
    QProgressBar& progressBar() { return *progressBar_; }
    QLabel& statusLine() { return *statusLine_; }

    // The buttons' work, as the buttons run it.
    virtual void ok() = 0;
    virtual void write() = 0;
    virtual void read() = 0;
    // Cancel, Escape and the close box: the main window's marker back to -1, and the window hides;
    // edits not stored with O K are dropped without a question. During a transfer Cancel stops it.
    void cancel();

    // O K's work: stores the grid into the data set; true when every row or cell was stored. A bad
    // value stops it with its message and leaves its cell current, selected and focused.
    virtual bool storeEdits() = 0;
    // Fills the grid from the data set; the undo history starts anew.
    virtual void fillFromTable() = 0;
    // Whether the shown grid holds edits that O K has not stored.
    virtual bool holdsUnstoredEdits() const = 0;
    // Before the main window drops the grid's edits without the user asking for it (closing, Open,
    // a dropped file): when the shown grid holds unstored edits, asks Store / Discard / Go on editing. True
    // when the caller may go on: nothing to lose, the edits were stored (a bad value stops O K with its
    // message and keeps the window as it was), or the user let them go.
    bool settleUnstoredEdits();

    // The table as the data set holds it, as CSV, into `path` (written whole or not at all). False
    // after the failure's message.
    bool exportCsvFile(const QString& path);
    // The table from a CSV file into the data set, each row checked as O K checks the grid, with its
    // messages; the grid then shows the table. A file that cannot be read, is too large or fails a
    // check shows one message and changes nothing.
    bool importCsvFile(const QString& path);
    // The context menu's import and export: unstored edits are asked about first (Discard drops
    // them), then the file is chosen.
    void chooseCsvToImport();
    void chooseCsvToExport();

    // The context menu's actions (object names "undo", "redo", "importCsv", "exportCsv").
    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }
    QAction* importAction() const { return import_; }
    QAction* exportAction() const { return export_; }

  signals:
    // O K, a completed Read, an import, or the speed editor's Write has stored into the data set.
    void dataSetChanged();

  protected:
    GridEditorDialog(GridEditorEnvironment environment, const GridEditorLayout& layout, QWidget* parent);

    void reject() override;
    void resizeEvent(QResizeEvent* event) override;
    // Once the grid is set up: the window opens wide enough for all of the grid's columns, as far as
    // the screen has room.
    void sizeToGrid();

    // The table as CSV, the header its file must begin with, the table replaced from CSV (true when
    // it was), and the name the export dialog offers.
    virtual std::string tableCsv() = 0;
    virtual std::string_view csvHeader() const = 0;
    virtual bool importTable(std::string_view csv) = 0;
    virtual QString csvFileName() const = 0;

    // A cell that stopped a store or a check: current, selected and focused, the window in front.
    void focusCell(int row, int column);

    SharedRecords& records() { return environment_.records; }
    const SharedRecords& records() const { return environment_.records; }
    // Messages shown with the normal cursor even while the wait cursor is up.
    UserMessages& messages() { return *messages_; }
    TransferEnvironment transferEnvironment();
    ProgressOwner& progress();
    // The progress bar and status line as a transfer on the line writes them.
    ProgressOwner& lineProgress();
    void setOpenEditor(std::int32_t command);

    // Runs a button's work unless another is still running (a transfer keeps the window busy).
    void runOnce(const std::function<void()>& work);
    // Runs a Write or Read once: refused while no module is selected online; otherwise `prepare` on
    // the window's thread (false: nothing goes out), then `transfer` on the line with a transfer
    // environment of its own (true: it completed), then `done` with that on the window's thread.
    // Meanwhile "Cancel" (2) is the only control that takes input: it stops the transfer after the
    // exchange in flight instead of closing.
    void runTransfer(std::function<bool()> prepare, std::function<bool(TransferEnvironment&)> transfer,
                     std::function<void(bool)> done);

  private:
    void buildContextMenu();
    void startTransfer(std::function<bool(TransferEnvironment&)> transfer, std::function<void(bool)> done);

    GridEditorEnvironment environment_;
    std::unique_ptr<UserMessages> messages_;
    GridControl* grid_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* statusLine_ = nullptr;
    std::vector<QPushButton*> buttons_;
    std::unique_ptr<WidgetProgressOwner> progress_;
    std::unique_ptr<DialogLine> line_;
    // The places of the controls in the window's own size, in pixels.
    QSize baseSize_;
    QRect gridPlace_;
    QRect statusPlace_;
    QRect progressPlace_;
    std::vector<QRect> buttonPlaces_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* import_ = nullptr;
    QAction* export_ = nullptr;
    bool running_ = false;
    bool transferring_ = false;
    CancelFlag cancel_;
};

}  // namespace axiora
