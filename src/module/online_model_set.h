// The logic of the Online Model Set dialog: what its start, "Read Information", "OK" and
// "CANCEL" do to the dialog and the model selection, and what "OK" hands the main window's status bar
// and command panel (a PanelState). The window (COnlineModelDlg) owns one and forwards its events;
// tests drive it with a recorder of the dialog's controls.
#pragma once

#include <optional>

#include "interfaces/cancel_request.h"
#include "interfaces/online_dialog_controls.h"
#include "records/panel_state.h"
#include "records/shared_records.h"
#include "serial/serial_link.h"

namespace axiora {

class OnlineModelSet {
  public:
    OnlineModelSet(SharedRecords& records, LinkEnvironment link, OnlineDialogControls& controls);

    // The dialog start: PLC type from the access path, and after a detection the module and slot
    // buttons of the last selection.
    void start();
    // "Read Information": takes the path from the dialog and runs the detection on a link of its own,
    // which it closes and discards. A detection that `cancel` stops before one of its exchanges
    // leaves the model selection, the baud index and the dialog's module and slot buttons as they
    // were before it.
    void readInformation(CancelRequest* cancel = nullptr);
    // "OK": what the status bar and the command panel show of the confirmed selection, and the dialog
    // closes; nothing when it stays open (its message was shown).
    std::optional<PanelState> ok();
    // "CANCEL": withdraws the online selection; the dialog closes.
    void cancel();

    const OnlineDialogIndexes& indexes() const { return indexes_; }

  private:
    // The module and slot buttons of the selection in force, enabled.
    void enableStoredSelection();

    SharedRecords& records_;
    LinkEnvironment link_;
    OnlineDialogControls& controls_;
    OnlineDialogIndexes indexes_;
};

// What "OK" does with the dialog's indexes: on the via-CPU path the slot, on the direct path the
// module must be chosen (nothing, with its message, when it is not). The state it gives shows the
// selection in panes 2 to 5 and enables on the command panel the axes of the module and the value
// fields; a one-axis module also unchecks "Y " (and the Y-selected flag is cleared with it).
std::optional<PanelState> confirmOnlineSelection(const OnlineDialogIndexes& indexes, SharedRecords& records,
                                                 UserMessages& messages);

}  // namespace axiora
