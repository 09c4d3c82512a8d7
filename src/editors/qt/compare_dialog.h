// "Compare with Module": the items are chosen as in the batch dialog (the same five check boxes,
// "Select All" and "Clear All"), "Compare" reads them from the module into a scratch data set with the
// progress bar moving and "Cancel" at hand, and the table lists every value that differs between the
// document and the module in the editors' words. "Take Module's Values" puts the module's values of
// the compared items into the document; "Close" leaves it as it is. A read that fails or is cancelled
// changes nothing and lists nothing.
//
// The main window runs it modally for its Data Set command; dataSetChanged() tells it when the
// document took the module's values.
#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <vector>

#include "editors/data_set_differences.h"
#include "interfaces/cancel_request.h"
#include "transfer/batch_plan.h"
#include "transfer/module_read.h"
#include "transfer/transfer_items.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace axiora {

class DialogLine;
class LineDesk;
class WidgetProgressOwner;

namespace compare_dialog {
inline constexpr const char* kCompare = "compare";
inline constexpr const char* kCancel = "cancel";
inline constexpr const char* kTake = "takeModuleValues";
inline constexpr const char* kDifferences = "differences";
inline constexpr const char* kSummary = "summary";
}  // namespace compare_dialog

class CCompareDlg : public QDialog {
    Q_OBJECT

  public:
    // `line`: the window's line, on which the reads go (null: they run at once on this thread).
    CCompareDlg(TransferEnvironment environment, QWidget* parent = nullptr, LineDesk* line = nullptr);
    ~CCompareDlg() override;

    BatchChecks checksOnScreen() const;
    // The differences the table lists (none before a comparison completed).
    const std::vector<ValueDifference>& differences() const { return differences_; }
    bool running() const { return running_; }

    void compare();
    void takeModuleValues();

  signals:
    void dataSetChanged();

  public slots:
    // Closing while a read runs asks it to stop first.
    void reject() override;

  private:
    void showChecks(const BatchChecks& checks);
    void showDifferences();
    void setRunning(bool running);
    // The reads have ended: the differences, or why there are none.
    void showRead(const std::vector<TransferItem>& items, ModuleRead read);

    TransferEnvironment environment_;
    std::array<QCheckBox*, kTransferItemCount> checkBoxes_{};
    QPushButton* compareButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* takeButton_ = nullptr;
    QPushButton* selectAllButton_ = nullptr;
    QPushButton* clearAllButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* statusLine_ = nullptr;
    QLabel* summary_ = nullptr;
    QTableWidget* table_ = nullptr;
    std::unique_ptr<WidgetProgressOwner> widgets_;
    LineDesk* desk_;
    std::unique_ptr<DialogLine> line_;
    std::vector<TransferItem> compared_;
    std::optional<AxisDataSet> module_;
    std::vector<ValueDifference> differences_;
    bool running_ = false;
    CancelFlag cancel_;
};

}  // namespace axiora
