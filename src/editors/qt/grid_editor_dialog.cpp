#include "editors/qt/grid_editor_dialog.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "app/enable_rules.h"
#include "app/keep_work.h"
#include "app/qt/dialog_units.h"
#include "editors/grid_editor_rules.h"
#include "editors/qt/grid_control.h"
#include "resources/qt/qt_text.h"
#include "transfer/qt/widget_progress_owner.h"

namespace axiora {
namespace {

// A message box is answered with the normal cursor: the wait cursor gives way while it shows.
class ArrowCursorMessages final : public UserMessages {
  public:
    explicit ArrowCursorMessages(UserMessages& target) : target_(target) {}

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
        Arrow(const Arrow&) = delete;
        Arrow& operator=(const Arrow&) = delete;
        bool active;
    };

    UserMessages& target_;
};

constexpr int kButtonWidth = 48;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;

}  // namespace

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

GridEditorDialog::GridEditorDialog(GridEditorEnvironment environment, const GridEditorLayout& layout,
                                   QWidget* parent)
    : QDialog(parent),
      environment_(std::move(environment)),
      messages_(std::make_unique<ArrowCursorMessages>(environment_.messages)) {
    setObjectName(QString::number(layout.dialogId));
    setModal(false);
    const DialogUnits du(font());
    setFixedSize(du.size(layout.width, layout.height));

    grid_ = new GridControl(this);
    grid_->setObjectName(QString::number(layout.gridId));
    grid_->setGeometry(du.rect(layout.grid.x(), layout.grid.y(), layout.grid.width(), layout.grid.height()));

    statusLine_ = new QLabel(this);
    statusLine_->setObjectName(QStringLiteral("1052"));
    statusLine_->setGeometry(du.rect(layout.statusLine.x(), layout.statusLine.y(), layout.statusLine.width(),
                                     layout.statusLine.height()));

    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("1007"));
    progressBar_->setTextVisible(false);
    progressBar_->setGeometry(du.rect(layout.progressBar.x(), layout.progressBar.y(),
                                      layout.progressBar.width(), layout.progressBar.height()));
    progress_ = std::make_unique<WidgetProgressOwner>(progressBar_, statusLine_);

    struct ButtonOf {
        int id;
        TextId caption;
        void (GridEditorDialog::*work)();
    };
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
        button->setGeometry(du.rect(left, layout.buttonTop, kButtonWidth, kButtonHeight));
        left += kButtonWidth + kButtonGap;
        const auto work = b.work;
        connect(button, &QPushButton::clicked, this, [this, work] { (this->*work)(); });
    }
}

GridEditorDialog::~GridEditorDialog() = default;

void GridEditorDialog::cancel() {
    if (!settleUnstoredEdits()) {
        return;
    }
    setOpenEditor(static_cast<std::int32_t>(kNoEditorOpen));
    hide();
}

bool GridEditorDialog::settleUnstoredEdits() {
    if (running_) {
        return false;  // a transfer or O K still holds the window
    }
    if (!isVisible()) {
        return true;
    }
    // A value still in its cell's editor is an edit too.
    grid_->commitPendingEdit();
    return settleWork(holdsUnstoredEdits(), kUnstoredGridEdits, messages(), [this] { return storeEdits(); });
}

void GridEditorDialog::reject() {
    cancel();
}

TransferEnvironment GridEditorDialog::transferEnvironment() {
    return TransferEnvironment{environment_.records, environment_.ports, environment_.clock, *messages_};
}

ProgressOwner& GridEditorDialog::progress() {
    return *progress_;
}

void GridEditorDialog::setOpenEditor(std::int32_t command) {
    if (environment_.setOpenEditor) {
        environment_.setOpenEditor(command);
    }
}

void GridEditorDialog::runOnce(const std::function<void()>& work) {
    if (running_) {
        return;
    }
    running_ = true;
    work();
    running_ = false;
}

void GridEditorDialog::runTransfer(const std::function<void(TransferEnvironment&)>& transfer) {
    runOnce([this, &transfer] {
        if (refuseEditorTransfer(records().model, records().monitor, messages())) {
            return;
        }
        const WaitCursor wait;
        TransferEnvironment environment = transferEnvironment();
        transfer(environment);
    });
}

}  // namespace axiora
