#include "transfer/qt/comm_item_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "editors/write_verify.h"
#include "line/qt/dialog_line.h"
#include "resources/qt/qt_text.h"
#include "resources/strings.h"
#include "widgets/qt/widget_progress_owner.h"
#include "widgets/qt/dialog_units.h"
#include "widgets/qt/window_fitting.h"

namespace axiora {
namespace {

// The check boxes of the items in item order, and where they sit (dialog units).
struct CheckBoxPlace {
    int id;
    int top;
};
// Row i places the box of kBatchItems[i], so both tables must keep the same order. The rows are 16
// units apart: 14 + 4 * 16 = 78 for the last.
constexpr std::array<CheckBoxPlace, kTransferItemCount> kCheckBoxes{{
    {1317, 14},
    {1318, 30},
    {1319, 46},
    {1320, 62},
    {1321, 78},
}};

constexpr int kDialogWidth = 210;
constexpr int kDialogHeight = 188;

QPushButton* makeButton(QWidget* parent, int id, TextId caption, QRect place) {
    auto* button = new QPushButton(qtText(caption), parent);
    button->setObjectName(QString::number(id));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one and start a transfer.
    button->setAutoDefault(false);
    button->setGeometry(place);
    return button;
}

}  // namespace

CCommItemDlg::CCommItemDlg(TransferEnvironment environment, QWidget* parent, LineDesk* line)
    : QDialog(parent), environment_(environment) {
    setObjectName(QStringLiteral("158"));
    setWindowTitle(qtText(TextId::CommItemCaption));
    setModal(true);
    const DialogUnits du(font());
    setFixedSize(du.size(kDialogWidth, kDialogHeight));

    for (std::size_t i = 0; i < kTransferItemCount; ++i) {
        auto* box = new QCheckBox(qtText(kBatchItems[i].caption), this);
        box->setObjectName(QString::number(kCheckBoxes[i].id));
        box->setGeometry(du.rect(14, kCheckBoxes[i].top, 110, 10));
        box->setEnabled(itemAvailable(kBatchItems[i].item, environment_.records.model));
        checkBoxes_[i] = box;
    }

    verifyBox_ = new QCheckBox(qtText(TextId::CommItemVerify), this);
    verifyBox_->setObjectName(QStringLiteral("verifyAfterWrite"));
    verifyBox_->setGeometry(du.rect(14, 94, 110, 10));
    startingControls_.push_back(verifyBox_);

    auto* transmitButton = makeButton(this, 1322, TextId::CommItemTransmit, du.rect(140, 14, 56, 14));
    auto* readButton = makeButton(this, 1323, TextId::CommItemRead, du.rect(140, 34, 56, 14));
    auto* selectAllButton = makeButton(this, 1324, TextId::CommItemSelectAll, du.rect(140, 54, 56, 14));
    auto* clearAllButton = makeButton(this, 1325, TextId::CommItemClearAll, du.rect(140, 74, 56, 14));
    auto* closeButton = makeButton(this, 2, TextId::CommItemClose, du.rect(140, 166, 56, 14));
    cancelButton_ = makeButton(this, 0, TextId::CancelButton, du.rect(78, 166, 56, 14));
    cancelButton_->setObjectName(QStringLiteral("cancel"));
    cancelButton_->setEnabled(false);

    auto* dataLabel = new QLabel(qtText(TextId::CommItemDataLabel), this);
    dataLabel->setGeometry(du.rect(14, 110, 30, 10));
    statusLine_ = new QLabel(this);
    statusLine_->setObjectName(QStringLiteral("1052"));
    statusLine_->setGeometry(du.rect(46, 110, 150, 10));

    auto* progressLabel = new QLabel(qtText(TextId::CommItemProgressLabel), this);
    progressLabel->setGeometry(du.rect(14, 128, 50, 10));
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("1007"));
    progressBar_->setGeometry(du.rect(14, 140, 182, 12));
    progressBar_->setTextVisible(false);
    progressBar_->setRange(0, kOpeningRangeHighest);
    progressBar_->setValue(0);

    startingControls_.insert(startingControls_.end(),
                             {transmitButton, readButton, selectAllButton, clearAllButton, closeButton});
    progress_ = std::make_unique<WidgetProgressOwner>(progressBar_, statusLine_);
    line_ = std::make_unique<DialogLine>(line, environment_.messages, progress_.get());
    environment_.cancel = &cancel_;
    showChecks(openingChecks());
    settlePorts();

    connect(transmitButton, &QPushButton::clicked, this, &CCommItemDlg::transmit);
    connect(readButton, &QPushButton::clicked, this, &CCommItemDlg::read);
    connect(selectAllButton, &QPushButton::clicked, this, &CCommItemDlg::selectAll);
    connect(clearAllButton, &QPushButton::clicked, this, &CCommItemDlg::clearAll);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(cancelButton_, &QPushButton::clicked, this, [this] { cancel_.request(); });
    // On a small screen (or at a large scale) the dialog scrolls, so that Transmit, Read and Close
    // stay within reach.
    fitDialogToScreen(this);
}

// Defaulted here because the header only declares WidgetProgressOwner, and the unique_ptr needs
// the complete type to delete it.
CCommItemDlg::~CCommItemDlg() = default;

void CCommItemDlg::runModal(TransferEnvironment environment, QWidget* parent) {
    CCommItemDlg dialog(environment, parent);
    dialog.exec();
}

BatchChecks CCommItemDlg::checksOnScreen() const {
    BatchChecks checks{};
    for (std::size_t i = 0; i < kTransferItemCount; ++i) {
        checks[i] = checkBoxes_[i]->isChecked() ? kChecked : 0;
    }
    return checks;
}

void CCommItemDlg::showChecks(const BatchChecks& checks) {
    for (std::size_t i = 0; i < kTransferItemCount; ++i) {
        // setChecked works on disabled boxes too, and checksOnScreen counts them, so `checks`
        // should already leave out items the model lacks.
        checkBoxes_[i]->setChecked(checks[i] == kChecked);
    }
}

void CCommItemDlg::enableControls(bool idle) {
    for (QWidget* control : startingControls_) {
        control->setEnabled(idle);
    }
    for (std::size_t i = 0; i < kTransferItemCount; ++i) {
        // Returning to idle must not enable the box of an item the model lacks, so availability is
        // asked again.
        checkBoxes_[i]->setEnabled(idle && itemAvailable(kBatchItems[i].item, environment_.records.model));
    }
    cancelButton_->setEnabled(!idle);
    if (!idle) {
        // The button that started the run has just been disabled; moving the focus lets the
        // keyboard reach the cancel button, which must be enabled first to take it.
        cancelButton_->setFocus();
    }
}

void CCommItemDlg::transmit() {
    run(Direction::Write);
}

void CCommItemDlg::read() {
    run(Direction::Read);
}

void CCommItemDlg::selectAll() {
    showChecks(selectAllChecks(environment_.records.model));
}

void CCommItemDlg::clearAll() {
    showChecks(clearAllChecks());
}

void CCommItemDlg::reject() {
    // Close, Escape and the close box end the dialog only when nothing runs under it.
    if (running_) {
        return;
    }
    QDialog::reject();
}

void CCommItemDlg::settlePorts() {
    settledPorts_ = environment_.ports.settledNow();
    portsStale_ = false;
}

void CCommItemDlg::run(Direction direction) {
    // The run goes on the line; until it ends only Cancel takes a click.
    if (running_) {
        return;
    }
    running_ = true;
    cancel_.reset();
    // On the line's own thread the controls are disabled once the run is on its way, so that the first
    // request does not wait for the window; a run on the window's thread needs Cancel enabled first.
    const bool threaded = line_->desk().threaded();
    if (!threaded) {
        enableControls(false);
    }
    if (portsStale_) {
        settlePorts();  // clicked before the read after the last run came round
    }
    const std::shared_ptr<SerialPortFactory> ports = settledPorts_;
    const TransferEnvironment base = line_->onLine(environment_);
    TransferEnvironment environment{base.records, ports != nullptr ? *ports : base.ports,
                                    base.clock,   base.messages,
                                    base.cancel,  base.reportCancel};
    auto outcome = std::make_shared<BatchOutcome>();
    const bool verify = direction == Direction::Write && verifyBox_->isChecked();
    // The run's last message is shown by the dialog as the run's end reaches it: the line does not
    // wait for its box. The batch's closing message is shown on the line only when the read-back
    // follows its close.
    line_->runToMessage(
        {cancelButton_},
        [environment, ports, checks = checksOnScreen(), direction, verify, outcome,
         this]() mutable -> std::optional<std::string> {
            *outcome = runBatch(direction, checks, environment, line_->progress(),
                                verify ? BatchEnd::Shown : BatchEnd::LeftToCaller);
            if (!verify) {
                return outcome->endText;
            }
            const bool allWritten = outcome->checked > 0 && outcome->completed == outcome->checked &&
                                    !outcome->stoppedByNak && !outcome->cancelled;
            if (!allWritten) {
                return std::nullopt;
            }
            const WriteVerifyReport report = verifyWrittenItems(checks, environment, line_->progress());
            return writeVerifyMessage(report);
        },
        [this, direction, outcome] {
            lastOutcome_ = *outcome;
            // A cancelled run is over: its bar and status line must not look as if it went on.
            if (lastOutcome_.cancelled) {
                progress_->setProgressPosition(0);
                progress_->setStatusText(text(TextId::StatusCleared));
            }
            enableControls(true);
            running_ = false;
            // Once the controls are back on the screen: the next run's ports.
            portsStale_ = true;
            QTimer::singleShot(0, this, [this] {
                if (portsStale_) {  // else a run asked for meanwhile has read them
                    settlePorts();
                }
            });
            if (direction == Direction::Read && lastOutcome_.completed > 0) {
                emit dataSetChanged();
            }
        });
    if (threaded) {
        enableControls(false);
    }
}

}  // namespace axiora
