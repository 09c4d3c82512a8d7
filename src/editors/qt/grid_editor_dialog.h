// What the position and speed data editors share as windows: a modeless dialog created hidden with
// the main window, the grid, the push buttons "Write" (1001), "Read" (1002), "O K" (1009) and
// "Cancel" (2), the progress bar (1007) and the status line (1052) that a transfer drives, the wait
// cursor, and the open editor marker of the main window. Every control carries its resource id as
// its object name. The window can be resized and maximised: the grid takes the room, the status
// line, the progress bar and the buttons keep their places below it.
#pragma once

#include <QDialog>
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "interfaces/cancel_request.h"
#include "interfaces/clock.h"
#include "interfaces/serial_port.h"
#include "interfaces/user_messages.h"
#include "records/shared_records.h"
#include "transfer/transfer_items.h"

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
    // Cancel, Escape and the close box: first settleUnstoredEdits; then the main window's marker back
    // to -1, and the window hides. "Go on editing" leaves the window as it was.
    void cancel();

    // O K's work: stores the grid into the data set; true when every row or cell was stored.
    virtual bool storeEdits() = 0;
    // Whether the shown grid holds edits that O K has not stored.
    virtual bool holdsUnstoredEdits() const = 0;
    // Before the grid is hidden or its edits otherwise dropped: when the shown grid holds unstored
    // edits, asks Store / Discard / Go on editing. True when the caller may go on: nothing to lose,
    // the edits were stored (a bad value stops O K with its message and keeps the window as it was),
    // or the user let them go.
    bool settleUnstoredEdits();

  signals:
    // O K, a completed Read, or the speed editor's Write has stored into the data set.
    void dataSetChanged();

  protected:
    GridEditorDialog(GridEditorEnvironment environment, const GridEditorLayout& layout, QWidget* parent);

    void reject() override;
    void resizeEvent(QResizeEvent* event) override;
    // Once the grid is set up: the window opens wide enough for all of the grid's columns, as far as
    // the screen has room.
    void sizeToGrid();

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
    bool running_ = false;
    bool transferring_ = false;
    CancelFlag cancel_;
};

}  // namespace axiora
