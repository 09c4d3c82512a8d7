// The Offline Model Set dialog: "Pulse 1" or "Pulse 2" for work without a module. "OK" runs
// confirmOfflineModel with the radio index the buttons show (-1 when neither is selected) and closes
// the dialog; "Cancel" and the close box change nothing. Every control's objectName is its resource
// id ("1056", "1057", "1" for "OK", "2" for "Cancel").
//
// "OK" that would reset a data set holding the user's work asks first; "Cancel" there leaves the
// data set and the dialog as they were.
//
// The main window opens it for its command 32790, then re-evaluates its enable rules:
//     if (COfflineModelDlg::runModal(records, panelView, messages, this)) refreshCommandStates();
#pragma once

#include <QDialog>
#include <optional>

#include "interfaces/user_messages.h"
#include "module/offline_model.h"
#include "records/panel_state.h"
#include "records/shared_records.h"

class QButtonGroup;

namespace axiora {

class COfflineModelDlg : public QDialog {
    Q_OBJECT

  public:
    // "OK" writes the model selection and possibly resets the data set of `records`, and shows on
    // `panel` the monitoring and command controls disabled.
    COfflineModelDlg(SharedRecords& records, PanelStateSink& panel, UserMessages& messages,
                     QWidget* parent = nullptr);

    // Builds the dialog, runs it modally and discards it; what "OK" did, nothing after "Cancel".
    static std::optional<OfflineOutcome> runModal(SharedRecords& records, PanelStateSink& panel,
                                                  UserMessages& messages, QWidget* parent);

    // The radio index as the buttons show it now: 0 "Pulse 1", 1 "Pulse 2", -1 neither.
    int shownIndex() const;
    // What the last "OK" did; nothing before one.
    const std::optional<OfflineOutcome>& outcome() const { return outcome_; }

    void accept() override;

  private:
    void showIndex(int index);

    SharedRecords& records_;
    PanelStateSink& panel_;
    UserMessages& messages_;
    QButtonGroup* moduleButtons_ = nullptr;
    std::optional<OfflineOutcome> outcome_;
};

}  // namespace axiora
