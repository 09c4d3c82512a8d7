// The batch dialog "Select data to communicate and Run": five check boxes choose the
// items, "Transmit" and "Read" run them through the batch run of the core with the dialog's progress
// bar and status line lent to each transfer, "Close" ends the dialog. With "Verify
// after write" checked, a Transmit that wrote every item reads them back and lists the values the
// module holds otherwise. Every control carries its resource id as its object name.
//
// The main window opens it for its "Comm. Item" command:
//     CCommItemDlg::runModal(TransferEnvironment{records, ports, clock, messages}, this);
// A "Read" run writes into the data set of the records; dataSetChanged() tells the window when it did.
#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <vector>

#include "interfaces/cancel_request.h"
#include "transfer/batch_plan.h"
#include "transfer/transfer_items.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace axiora {

class DialogLine;
class LineDesk;
class WidgetProgressOwner;

class CCommItemDlg : public QDialog {
    Q_OBJECT

  public:
    // `line`: the window's line, on which the runs go (null: they run at once on this thread).
    CCommItemDlg(TransferEnvironment environment, QWidget* parent = nullptr, LineDesk* line = nullptr);
    ~CCommItemDlg() override;

    // Builds the dialog, runs it modally over `parent` until "Close", and discards it.
    static void runModal(TransferEnvironment environment, QWidget* parent);

    // The five check states as the screen shows them (1 checked, 0 not), in item order.
    BatchChecks checksOnScreen() const;
    // What the last "Transmit" or "Read" did (nothing run yet: all zero).
    const BatchOutcome& lastOutcome() const { return lastOutcome_; }
    // True while a "Transmit" or "Read" runs.
    bool running() const { return running_; }

  signals:
    // A "Read" run has unpacked at least one item into the data set.
    void dataSetChanged();

  protected:
    void reject() override;

  private:
    void transmit();
    void read();
    void selectAll();
    void clearAll();
    void run(Direction direction);
    void showChecks(const BatchChecks& checks);
    void enableControls(bool idle);
    void settlePorts();

    TransferEnvironment environment_;
    std::array<QCheckBox*, kTransferItemCount> checkBoxes_{};
    QCheckBox* verifyBox_ = nullptr;  // "verifyAfterWrite"
    QProgressBar* progressBar_ = nullptr;
    QLabel* statusLine_ = nullptr;
    std::vector<QWidget*> startingControls_;
    QPushButton* cancelButton_ = nullptr;
    // The ports of the next run, their settings (the profile's device map) read ahead, off the line
    // and off the click (null: the environment's own ports). The Comm Port dialog, where they are set,
    // cannot open over this modal dialog; they are read again after every run all the same.
    std::shared_ptr<SerialPortFactory> settledPorts_;
    bool portsStale_ = false;  // a run has ended since they were read
    CancelFlag cancel_;
    std::unique_ptr<WidgetProgressOwner> progress_;
    std::unique_ptr<DialogLine> line_;
    BatchOutcome lastOutcome_;
    bool running_ = false;
};

}  // namespace axiora
