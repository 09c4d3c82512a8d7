// The axis parameter editor for the X or the Y axis: the 21 number fields and five radio groups of
// one axis's parameters, "OK" (store into the data set; the dialog stays open), "Write" and "Read"
// (to and from the module, with the progress bar and the status line beside it lent to the
// transfer), "Cancel" and the close box (end the dialog). While a Write or Read runs, "Cancel" is the
// only control that takes input: it stops the transfer after the exchange in flight instead of
// ending the dialog. AxisParamEditor decides what each button does; the window shows the form.
// Every control's objectName is its resource id (param_dialog_ids.h).
//
// The main window opens it for its commands XAxisParameter and YAxisParameter with runForCommand,
// which sets the open editor marker to the command while the dialog runs (the Data Set menu checks
// that item) and back to kNoEditorOpen when it ends:
//     CAxisParamDlg::runForCommand(command, TransferEnvironment{records, ports, clock, messages}, this,
//                                  [this](std::int32_t marker) { setOpenEditor(marker); });
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/enable_rules.h"
#include "editors/param_editor_logic.h"
#include "interfaces/cancel_request.h"
#include "transfer/transfer_items.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace axiora {

class DialogLine;
class LineDesk;
class WidgetProgressOwner;

class CAxisParamDlg : public QDialog, private ParamEditorScreen {
    Q_OBJECT

  public:
    // The dialog for `axis`, filled from that axis's parameters in the records' data set.
    // `line`: the window's line, on which Write and Read go (null: at once on this thread).
    CAxisParamDlg(Axis axis, TransferEnvironment environment, QWidget* parent = nullptr,
                  LineDesk* line = nullptr);
    ~CAxisParamDlg() override;

    // Builds the dialog, runs it modally until "Cancel" or the close box, and discards it.
    static void runModal(Axis axis, TransferEnvironment environment, QWidget* parent,
                         LineDesk* line = nullptr);
    // A Data Set command, XAxisParameter or YAxisParameter: `setOpenEditor` gets the command's id,
    // then the editor runs modally for the command's axis, then `setOpenEditor` gets kNoEditorOpen.
    // The marker setter refreshes the window's command states (the check mark).
    static void runForCommand(Command command, TransferEnvironment environment, QWidget* parent,
                              const std::function<void(std::int32_t)>& setOpenEditor,
                              LineDesk* line = nullptr);

    Axis axis() const { return editor_->axis(); }
    // The form as the screen shows it now.
    ParamScreen shownScreen() const { return takeScreen(); }
    const AxisParamEditor& editor() const { return *editor_; }

    QLineEdit* field(ParamField field) const;
    QRadioButton* radioButton(int controlId) const;
    QRadioButton* radioButton(ParamGroup group, std::size_t index) const;

  signals:
    // "OK" may have written into the data set, or a completed "Read" did.
    void dataSetChanged();

  private:
    ParamScreen takeScreen() const override;
    void showScreen(const ParamScreen& screen) override;
    void focusField(ParamField field) override;

    void buildForm(const ModelSelection& model);
    void reject() override;
    void onOk();
    void onWrite();
    void onRead();
    void onCancel();
    // Runs a Write or Read on the line: only "Cancel" takes input meanwhile, and it asks the transfer
    // to stop; `done` gets whether it completed.
    void runTransfer(std::function<bool(TransferEnvironment)> transfer, std::function<void(bool)> done);

    std::array<QLineEdit*, kParamFieldCount> fields_{};
    std::array<QButtonGroup*, kParamGroupCount> groups_{};
    QProgressBar* progressBar_ = nullptr;
    QLabel* statusLine_ = nullptr;
    std::unique_ptr<WidgetProgressOwner> progress_;
    std::unique_ptr<AxisParamEditor> editor_;
    TransferEnvironment environment_;
    std::unique_ptr<DialogLine> line_;
    std::array<QPushButton*, 4> buttons_{};  // "Write", "Read", "OK", "Cancel"
    CancelFlag cancel_;
    bool running_ = false;
    bool transferring_ = false;
};

}  // namespace axiora
