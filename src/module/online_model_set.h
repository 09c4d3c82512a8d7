// The logic of the Online Model Set dialog (131): what its start, "Read Information", "OK" and
// "CANCEL" do to the dialog, the model selection, the status bar and the command panel. The window
// (COnlineModelDlg) owns one and forwards its events; tests drive it with recorders.
#pragma once

#include "interfaces/cancel_request.h"
#include "interfaces/command_panel.h"
#include "interfaces/online_dialog_controls.h"
#include "interfaces/status_bar.h"
#include "records/shared_records.h"
#include "serial/serial_link.h"

namespace axiora {

class OnlineModelSet {
  public:
    OnlineModelSet(SharedRecords& records, LinkEnvironment link, CommandPanel& panel, StatusBar& statusBar,
                   OnlineDialogControls& controls);

    // The dialog start: PLC type from the access path, and after a detection the module and slot
    // buttons of the last selection.
    void start();
    // "Read Information": takes the path from the dialog and runs the detection on a link of its own,
    // which it closes and discards. A detection that `cancel` stops before one of its exchanges
    // leaves the model selection, the baud index and the dialog's module and slot buttons as they
    // were before it.
    void readInformation(CancelRequest* cancel = nullptr);
    // "OK": true when the selection was confirmed and the dialog closes; false when it stays open
    // (its message was shown).
    bool ok();
    // "CANCEL": withdraws the online selection; the dialog closes.
    void cancel();

    const OnlineDialogIndexes& indexes() const { return indexes_; }

  private:
    // The module and slot buttons of the selection in force, enabled.
    void enableStoredSelection();

    SharedRecords& records_;
    LinkEnvironment link_;
    CommandPanel& panel_;
    StatusBar& statusBar_;
    OnlineDialogControls& controls_;
    OnlineDialogIndexes indexes_;
};

// What "OK" does with the dialog's indexes: on the via-CPU path the slot, on the direct path the
// module must be chosen (false, with its message, when it is not); the status bar shows the
// selection and the command panel enables the axes of the module and the value fields.
bool confirmOnlineSelection(const OnlineDialogIndexes& indexes, SharedRecords& records,
                            UserMessages& messages, CommandPanel& panel, StatusBar& statusBar);

}  // namespace axiora
