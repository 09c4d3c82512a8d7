/*
 * Builds the window around an editor's grid, with a status line, a progress bar and four buttons,
 * and runs the grid's undo, table import and export, and transfers. Two flags order the work:
 * running_ is held by runOnce for work done in one call and by runTransfer until its last step,
 * while transferring_ marks the stretch in which Cancel stops a transfer instead of closing the
 * window. A transfer passes from the window to the line and back twice, first for the refusal
 * check and then for the transfer itself. Import and export settle edits not yet stored before
 * they ask for a file.
 */
#include "editors/qt/grid_editor_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

#include "app/enable_rules.h"
#include "app/keep_work.h"
#include "data/file_failure.h"
#include "data/file_input.h"
#include "data/file_output.h"
#include "data/qt/pls_file_dialogs.h"
#include "data/qt/save_file_dialog.h"
#include "editors/grid_editor_rules.h"
#include "editors/qt/grid_control.h"
#include "editors/table_csv.h"
#include "line/qt/dialog_line.h"
#include "resources/qt/qt_text.h"
#include "widgets/qt/widget_progress_owner.h"
#include "widgets/qt/dialog_units.h"
#include "widgets/qt/window_fitting.h"

namespace axiora {
namespace {

// A message box is answered with the normal cursor: the wait cursor gives way while it shows.
class ArrowCursorMessages final : public UserMessages {
  public:
    explicit ArrowCursorMessages(UserMessages& target) : target_(target) {}

    // The guard is a local in each of these methods, so the arrow stays until the target returns,
    // for ask() until the answer is known.
    void showMessage(const std::string& text) override {
        const Arrow arrow;
        target_.showMessage(text);
    }
    void showError(const std::string& caption, const std::string& text) override {
        const Arrow arrow;
        target_.showError(caption, text);
    }
    std::size_t ask(const UserQuestion& question) override {
        const Arrow arrow;
        return target_.ask(question);
    }

  private:
    // Qt keeps override cursors on a stack. The arrow is pushed only over an override already
    // there; pushed without one, it would hide the widgets' own cursors, such as the text beam.
    // active remembers that choice, so the destructor pops exactly what the constructor pushed.
    struct Arrow {
        Arrow() : active(QApplication::overrideCursor() != nullptr) {
            if (active) {
                QApplication::setOverrideCursor(Qt::ArrowCursor);
            }
        }
        ~Arrow() {
            if (active) {
                QApplication::restoreOverrideCursor();
            }
        }
        // A copy would pop the cursor stack a second time.
        Arrow(const Arrow&) = delete;
        Arrow& operator=(const Arrow&) = delete;
        bool active;
    };

    UserMessages& target_;
};

// The constructor takes these as dialog units, which scale with the font: the left edges of
// neighbouring buttons lie 48 + 4 = 52 units apart.
constexpr int kButtonWidth = 48;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;

}  // namespace

// Pushes one entry on Qt's cursor stack and the destructor pops the top one, so overrides set
// during its life must be gone before it ends.
WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

// messages_ wraps the messages of environment_, not of the parameter, which has been moved from by
// then; environment_ must therefore be initialised first.
GridEditorDialog::GridEditorDialog(GridEditorEnvironment environment, const GridEditorLayout& layout,
                                   QWidget* parent)
    : QDialog(parent),
      environment_(std::move(environment)),
      messages_(std::make_unique<ArrowCursorMessages>(environment_.messages)) {
    setObjectName(QString::number(layout.dialogId));
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    const DialogUnits du(font());
    const auto place = [&du](const QRect& units) {
        return du.rect(units.x(), units.y(), units.width(), units.height());
    };
    // The laid-out size and places are kept in pixels as the reference for resizeEvent, which
    // works from the difference to them and not from the last size, so repeated resizing adds up
    // no error.
    baseSize_ = du.size(layout.width, layout.height);
    gridPlace_ = place(layout.grid);
    statusPlace_ = place(layout.statusLine);
    progressPlace_ = place(layout.progressBar);

    grid_ = new GridControl(this);
    grid_->setObjectName(QString::number(layout.gridId));

    statusLine_ = new QLabel(this);
    statusLine_->setObjectName(QStringLiteral("1052"));

    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("1007"));
    progressBar_->setTextVisible(false);
    progress_ = std::make_unique<WidgetProgressOwner>(progressBar_, statusLine_);
    // The line gets a reference to the messages and a plain pointer to the progress owner, so both
    // have to exist before it.
    line_ = std::make_unique<DialogLine>(environment_.line, *messages_, progress_.get());

    struct ButtonOf {
        int id;
        TextId caption;
        void (GridEditorDialog::*work)();
    };
    // The order is the order on screen, left to right, and Cancel must stay last: runTransfer and
    // startTransfer find it as buttons_.back().
    const ButtonOf buttons[] = {
        {1001, TextId::GridWrite, &GridEditorDialog::write},
        {1002, TextId::GridRead, &GridEditorDialog::read},
        {1009, TextId::GridOk, &GridEditorDialog::ok},
        {2, TextId::GridCancel, &GridEditorDialog::cancel},
    };
    int left = layout.buttonLeft;
    for (const ButtonOf& b : buttons) {
        auto* button = new QPushButton(qtText(b.caption), this);
        button->setObjectName(QString::number(b.id));
        // No default button: Enter belongs to the grid and must never start a transfer.
        button->setAutoDefault(false);
        button->setDefault(false);
        buttons_.push_back(button);
        buttonPlaces_.push_back(du.rect(left, layout.buttonTop, kButtonWidth, kButtonHeight));
        left += kButtonWidth + kButtonGap;
        // Copied out of the table because the table is gone once the constructor returns, while
        // the click handler lives on.
        const auto work = b.work;
        connect(button, &QPushButton::clicked, this, [this, work] { (this->*work)(); });
    }

    buildContextMenu();

    // Small enough for the screen, and never narrower than the buttons with a little progress bar.
    const QSize room = roomOnScreen(this);
    const int buttonsWidth = buttonPlaces_.back().right() - buttonPlaces_.front().left();
    const int narrowest = progressPlace_.left() + 2 * buttonPlaces_.front().width() + buttonsWidth +
                          (baseSize_.width() - buttonPlaces_.back().right());
    // The minimum is held to the screen as well; otherwise it would override the resize below on a
    // screen smaller than the layout.
    setMinimumSize(QSize(std::min(narrowest, baseSize_.width()), baseSize_.height()).boundedTo(room));
    resize(baseSize_.boundedTo(room));
}

void GridEditorDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The grid takes what the window has more or less than its laid-out size; what lies below it
    // keeps its distance from the bottom edge, and the buttons from the right edge. In a window
    // narrower than laid out, the status line and the progress bar give way to the buttons.
    const int wider = width() - baseSize_.width();
    const int taller = height() - baseSize_.height();
    grid_->setGeometry(gridPlace_.adjusted(0, 0, wider, taller));
    // Starts at the window's right edge and ends as the left edge of the leftmost button, which
    // the places below need, so the buttons are laid out first.
    int buttonsLeft = width();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const QRect place = buttonPlaces_[i].translated(wider, taller);
        buttons_[i]->setGeometry(place);
        buttonsLeft = std::min(buttonsLeft, place.left());
    }
    // Moves a place with the bottom edge and shortens it only if it reaches down to the button row
    // and comes too near the buttons. With buttonsLeft at 200, a right edge at 196 or beyond is
    // pulled back to 192, but not to less than 48 pixels right of its own left edge.
    const auto below = [&](const QRect& place) {
        QRect moved = place.translated(0, taller);
        const bool besideButtons = moved.bottom() >= buttonPlaces_.front().top() + taller;
        if (besideButtons && moved.right() >= buttonsLeft - kButtonGap) {
            moved.setRight(std::max(moved.left() + kButtonWidth, buttonsLeft - 2 * kButtonGap));
        }
        return moved;
    };
    statusLine_->setGeometry(below(statusPlace_));
    progressBar_->setGeometry(below(progressPlace_));
}

// Widens the window until all columns, the header column included, fit beside the vertical scroll
// bar, so the column widths must be set before. With a base width of 400, a grid place of 380 and
// 500 pixels needed for the grid, the window becomes 520 wide. It does not go below the base width
// unless the screen is smaller, and the height returns to the base height.
void GridEditorDialog::sizeToGrid() {
    int columns = grid_->frameWidth() * 2 + grid_->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c <= grid_->colCount(); ++c) {
        columns += grid_->colWidthOf(c);
    }
    const int wanted = columns + baseSize_.width() - gridPlace_.width();
    resize(QSize(std::max(baseSize_.width(), wanted), baseSize_.height()).boundedTo(roomOnScreen(this)));
}

GridEditorDialog::~GridEditorDialog() = default;

void GridEditorDialog::buildContextMenu() {
    const auto makeAction = [this](TextId caption, const char* name, auto work) {
        auto* action = new QAction(menuItemText(caption), this);
        action->setObjectName(QLatin1String(name));
        // Anywhere in the window, but a cell's open editor keeps its own Ctrl+Z.
        action->setShortcutContext(Qt::WindowShortcut);
        // Going through runOnce makes the undo and redo keys do nothing while a transfer or other
        // work holds the window.
        connect(action, &QAction::triggered, this, [this, work] { runOnce([this, work] { work(*this); }); });
        grid_->addAction(action);
        return action;
    };
    undo_ = makeAction(TextId::GridUndo, "undo", [](GridEditorDialog& d) { d.grid().undo(); });
    undo_->setShortcut(QKeySequence(menuShortcutText(TextId::GridUndo), QKeySequence::PortableText));
    redo_ = makeAction(TextId::GridRedo, "redo", [](GridEditorDialog& d) { d.grid().redo(); });
    // Ctrl+Y, and the system's own redo keys besides (each once: a key given twice would do nothing).
    QList<QKeySequence> redoKeys{
        QKeySequence(menuShortcutText(TextId::GridRedo), QKeySequence::PortableText)};
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Redo)) {
        if (!redoKeys.contains(key)) {
            redoKeys << key;
        }
    }
    redo_->setShortcuts(redoKeys);
    import_ = new QAction(qtText(TextId::GridImportCsv), this);
    import_->setObjectName(QStringLiteral("importCsv"));
    // Import and export are connected directly: they settle the edits first, and
    // settleUnstoredEdits refuses while running_ is set, so runOnce may only begin once a path is
    // chosen.
    connect(import_, &QAction::triggered, this, &GridEditorDialog::chooseCsvToImport);
    export_ = new QAction(qtText(TextId::GridExportCsv), this);
    export_->setObjectName(QStringLiteral("exportCsv"));
    connect(export_, &QAction::triggered, this, &GridEditorDialog::chooseCsvToExport);

    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        undo_->setEnabled(grid_->gridModel().history().canUndo());
        redo_->setEnabled(grid_->gridModel().history().canRedo());
        QMenu menu(this);
        menu.addAction(undo_);
        menu.addAction(redo_);
        menu.addSeparator();
        menu.addAction(import_);
        menu.addAction(export_);
        // The position arrives in the viewport's coordinates, not the grid's own. exec returns
        // when the menu has closed.
        menu.exec(grid_->viewport()->mapToGlobal(at));
        // A disabled action ignores its shortcut too, and nothing here enables it when the history
        // changes, so the greyed state lasts only as long as the menu.
        undo_->setEnabled(true);
        redo_->setEnabled(true);
    });
}

void GridEditorDialog::focusCell(int row, int column) {
    raise();
    activateWindow();
    grid_->setFocus(Qt::OtherFocusReason);
    grid_->selectRange(row, column, row, column);
    grid_->scrollTo(grid_->gridModel().indexOf(row, column));
}

bool GridEditorDialog::exportCsvFile(const QString& path) {
    // Kept in a named local because the save below works on a view into it.
    const std::string csv = tableCsv();
    FileFailure why;
    const FileResult result = saveFileAtomically(pathFromQt(path), std::string_view(csv), why);
    if (result != FileResult::Done) {
        messages().showMessage(fileMessage(result, why));
        return false;
    }
    return true;
}

bool GridEditorDialog::importCsvFile(const QString& path) {
    std::string content;
    std::uintmax_t size = 0;
    FileFailure why;
    const FileResult result = readFileStart(pathFromQt(path), kLargestTableFile, content, size, why);
    if (result != FileResult::Done) {
        messages().showMessage(fileMessage(result, why));
        return false;
    }
    // A file of exactly the limit still passes. A larger one never reaches importTable; its header
    // is checked just to choose the message.
    if (size > kLargestTableFile) {
        // A file that is no table at all says so first; a table too large to be one says that.
        if (checkCsvHeader(content, csvHeader(), messages())) {
            why = failureWith(FileCause::TooLarge);
            why.file = pathFromQt(path);
            why.limit = kLargestTableFile;
            messages().showMessage(fileMessage(FileResult::CannotOpen, why));
        }
        return false;
    }
    // On failure the grid keeps its contents and no signal goes out. On success the grid is
    // refilled before the signal, so receivers find the two in step.
    if (!importTable(content)) {
        return false;
    }
    fillFromTable();
    emit dataSetChanged();
    return true;
}

void GridEditorDialog::chooseCsvToImport() {
    if (running_ || !settleUnstoredEdits()) {
        return;
    }
    // The file dialog runs its own event loop, so other work may begin meanwhile; runOnce checks
    // running_ again afterwards. An empty path means the user backed out.
    const QString path = QFileDialog::getOpenFileName(this, menuPlainText(TextId::GridImportCsv), QString(),
                                                      qtText(TextId::GridCsvFilter));
    if (!path.isEmpty()) {
        runOnce([this, &path] { importCsvFile(path); });
    }
}

void GridEditorDialog::chooseCsvToExport() {
    if (running_ || !settleUnstoredEdits()) {
        return;
    }
    // Edits still unstored after settling succeeded are ones the user let go. A hidden window
    // needs no refill, as it is filled on its next opening.
    if (isVisible() && holdsUnstoredEdits()) {
        fillFromTable();  // the edits were discarded: the grid shows what is exported
    }
    const QString path =
        chooseFileToSave(this, menuPlainText(TextId::GridExportCsv), qtText(TextId::GridCsvFilter),
                         QStringLiteral("csv"), csvFileName());
    if (!path.isEmpty()) {
        runOnce([this, &path] { exportCsvFile(path); });
    }
}

void GridEditorDialog::cancel() {
    // During a transfer this only asks it to stop. The window stays open, and the transfer's
    // closing step gives the buttons back.
    if (transferring_) {
        cancel_.request();
        return;
    }
    if (running_) {
        return;  // O K still holds the window
    }
    // Cancel is the user's own word to let the edits go: nothing is asked, and the next opening
    // fills the grid anew from the data set.
    grid_->cancelPendingEdit();
    setOpenEditor(static_cast<std::int32_t>(kNoEditorOpen));
    hide();
}

// True means the caller may go on. A hidden window has no edits to settle.
bool GridEditorDialog::settleUnstoredEdits() {
    if (running_) {
        return false;  // a transfer or O K still holds the window
    }
    if (!isVisible()) {
        return true;
    }
    // A value still in its cell's editor is an edit too.
    grid_->commitPendingEdit();
    // Whether edits are held is asked after the commit above, so a value typed but not yet entered
    // counts as well.
    return settleWork(holdsUnstoredEdits(), kUnstoredGridEdits, messages(), [this] { return storeEdits(); });
}

// QDialog sends Escape and the window's close button here, so both follow the rules of Cancel,
// including the stop request during a transfer.
void GridEditorDialog::reject() {
    cancel();
}

TransferEnvironment GridEditorDialog::transferEnvironment() {
    // Passes the wrapped messages, so that a message during a transfer shows the arrow over the
    // wait cursor.
    return TransferEnvironment{environment_.records, environment_.ports, environment_.clock, *messages_};
}

ProgressOwner& GridEditorDialog::progress() {
    return *progress_;
}

ProgressOwner& GridEditorDialog::lineProgress() {
    return line_->progress();
}

void GridEditorDialog::setOpenEditor(std::int32_t command) {
    if (environment_.setOpenEditor) {
        environment_.setOpenEditor(command);
    }
}

// A call that arrives while work runs, for instance from a click while a message box is open, is
// dropped, not queued. The work must not call runTransfer, which would find running_ set and
// return.
void GridEditorDialog::runOnce(const std::function<void()>& work) {
    if (running_) {
        return;
    }
    running_ = true;
    work();
    running_ = false;
}

// prepare runs in the window once the line has raised no refusal, then transfer runs on the line,
// then done gets its result in the window. After a refusal, or when prepare returns false, done is
// not called.
void GridEditorDialog::runTransfer(std::function<bool()> prepare,
                                   std::function<bool(TransferEnvironment&)> transfer,
                                   std::function<void(bool)> done) {
    if (running_) {
        return;
    }
    running_ = true;
    // Whether monitoring runs is for the line to say (a tick may be writing the records this
    // moment): the refusal is asked there, then the grid is taken here and the transfer goes there.
    auto refused = std::make_shared<bool>(false);
    line_->run(
        {buttons_.back()},
        [this, refused] {
            *refused = refuseEditorTransfer(records().model, records().monitor, line_->messages());
        },
        [this, refused, prepare = std::move(prepare), transfer = std::move(transfer),
         done = std::move(done)]() mutable {
            if (*refused || !prepare()) {
                running_ = false;
                return;
            }
            startTransfer(std::move(transfer), std::move(done));
        });
}

void GridEditorDialog::startTransfer(std::function<bool(TransferEnvironment&)> transfer,
                                     std::function<void(bool)> done) {
    // The closing step holds a share of the wait cursor, which keeps it up until the transfer is
    // over.
    auto wait = std::make_shared<WaitCursor>();
    // Cleared before transferring_ is set, since from then on Cancel makes requests; one left from
    // an earlier transfer would stop this one.
    cancel_.reset();
    QPushButton* cancelButton = buttons_.back();
    for (QPushButton* button : buttons_) {
        button->setEnabled(button == cancelButton);
    }
    transferring_ = true;
    auto completed = std::make_shared<bool>(false);
    TransferEnvironment environment = line_->onLine(transferEnvironment());
    // The transfer watches this dialog's own flag through a pointer, so the dialog must outlive
    // it.
    environment.cancel = &cancel_;
    line_->run(
        {cancelButton},
        [environment, transfer = std::move(transfer), completed]() mutable {
            *completed = transfer(environment);
        },
        [this, wait, completed, done = std::move(done)]() mutable {
            // Everything is given back before done runs: it gets the normal cursor and usable
            // buttons, and with running_ cleared it may hide the window through cancel() or start
            // another transfer.
            wait.reset();
            transferring_ = false;
            for (QPushButton* button : buttons_) {
                button->setEnabled(true);
            }
            running_ = false;
            done(*completed);
        });
}

}  // namespace axiora
