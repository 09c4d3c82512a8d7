// The Online Model Set dialog: the user picks the PLC type, runs "Read Information" to identify
// the module over the serial line, confirms the module or slot, and presses "OK". The window shows
// the controls; OnlineModelSet decides what each button does. While "Read Information" runs, "CANCEL"
// is the only control that takes input: it stops the detection after the exchange in flight
// instead of closing the dialog.
//
// Every control's objectName is its resource id ("1335", "1021", "1022", ..., "1" for "OK", "2" for
// "CANCEL"). The two group frames "Positioning Module" and "Slot" stay enabled as
// widgets, so that the buttons inside them can be enabled one by one; when the dialog disables a
// group only its caption is greyed. isControlEnabled tells the state of any control by id.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <array>
#include <memory>

#include "interfaces/cancel_request.h"
#include "interfaces/online_dialog_controls.h"
#include "module/online_model_set.h"
#include "records/panel_state.h"
#include "records/shared_records.h"
#include "serial/serial_link.h"

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace axiora {

class DialogLine;
class LineDesk;
class PostedOnlineControls;

// The resource ids of the dialog's controls: their objectNames.
namespace online_dialog_id {
inline constexpr int kPlcDirect = 1335;
inline constexpr int kPlcViaCpu = 1336;
inline constexpr int kReadInformation = 1021;
inline constexpr int kModuleGroup = 1022;
inline constexpr int kPulse1 = 1337;
inline constexpr int kPulse2 = 1339;
inline constexpr int kPulse3 = 1350;
inline constexpr int kAnalog = 1340;
inline constexpr int kSlotGroup = 1035;
// "Slot 0" .. "Slot 11" are 1023 .. 1034.
inline constexpr int kFirstSlotButton = 1023;
constexpr int slotButton(int slot) {
    return kFirstSlotButton + slot;
}
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
}  // namespace online_dialog_id

// The resource id of a control of the dialog.
int onlineControlId(OnlineControl control);

// A group box whose caption can be greyed without disabling what lies inside it.
class CGroupFrame : public QGroupBox {
    Q_OBJECT

  public:
    CGroupFrame(const QString& title, QWidget* parent);
    void setCaptionEnabled(bool enabled);
    bool captionEnabled() const { return captionEnabled_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool captionEnabled_ = true;
};

class COnlineModelDlg : public QDialog, private OnlineDialogControls {
    Q_OBJECT

  public:
    // `link` supplies the ports, the clock and the user's messages of "Read Information"'s own
    // link; the model selection, the baud index and the Y-selected flag are changed in `records`;
    // "OK" shows on `panel` the status bar's panes 2 to 5 and the command panel's controls it enables.
    // The dialog starts as
    // the last selection left it. Run it with exec(): Accepted after "OK", Rejected after "CANCEL"
    // or the window's close button (both withdraw the online selection).
    // `line`: the window's line, on which the detection goes (null: at once on this thread).
    COnlineModelDlg(QWidget* parent, SharedRecords& records, LinkEnvironment link, PanelStateSink& panel,
                    LineDesk* line = nullptr);
    ~COnlineModelDlg() override;

    // Whether the control with the resource id is enabled (for a group frame: its caption).
    bool isControlEnabled(int controlId) const;
    // The three radio indexes as the buttons show them now (-1 where none is checked).
    OnlineDialogIndexes shownIndexes() const { return takeIndexes(); }

    void accept() override;
    void reject() override;

  private:
    void enableControl(OnlineControl control, bool enabled) override;
    void showIndexes(const OnlineDialogIndexes& indexes) override;
    OnlineDialogIndexes takeIndexes() const override;

    void readInformation();
    void onCancel();

    OnlineModelSet logic_;
    PanelStateSink& panel_;
    // The detection as it runs on the line: its boxes and the dialog's controls reached through the
    // window's thread.
    std::unique_ptr<DialogLine> line_;
    std::unique_ptr<PostedOnlineControls> lineControls_;
    std::unique_ptr<OnlineModelSet> lineLogic_;
    QHash<int, QWidget*> controls_;
    CGroupFrame* moduleGroup_ = nullptr;
    CGroupFrame* slotGroup_ = nullptr;
    QButtonGroup* plcButtons_ = nullptr;
    QButtonGroup* moduleButtons_ = nullptr;
    QButtonGroup* slotButtons_ = nullptr;
    CancelFlag cancel_;
    bool detecting_ = false;
};

}  // namespace axiora
