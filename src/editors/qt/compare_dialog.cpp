/*
 * Runs a comparison as a cycle over a few shared members. compare() turns the ticked boxes into a
 * list of items, drops the last result and hands the read to the dialog's line. When the read
 * ends, showRead() fills module_ and differences_, and showDifferences() draws the table and the
 * summary from them. takeModuleValues() then copies from module_ into the document and lists
 * again. setRunning() derives the enabled state of the controls from running_, module_ and
 * differences_, so it has to be called after those have changed.
 */
#include "editors/qt/compare_dialog.h"

#include "line/qt/dialog_line.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "resources/qt/qt_text.h"
#include "widgets/qt/widget_progress_owner.h"
#include "widgets/qt/window_fitting.h"

namespace axiora {
namespace {

// The batch dialog's ids of the controls this dialog shares with it.
constexpr std::array<int, kTransferItemCount> kCheckBoxIds{1317, 1318, 1319, 1320, 1321};
// These ids become object names in decimal, so the "Select All" button is found under the name
// "1324".
constexpr int kSelectAllId = 1324;
constexpr int kClearAllId = 1325;
constexpr int kCloseId = 2;
constexpr int kProgressBarId = 1007;
constexpr int kStatusLineId = 1052;

QString qtString(const std::string& text) {
    return QString::fromStdString(text);
}

// The dialog's "Cancel" as the read asks it before each block: first a turn of the event loop, so
// that the window is painted and a click on "Cancel" is seen.
QPushButton* makeButton(QWidget* parent, const QString& name, TextId caption) {
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them. Turning this off keeps Enter from starting a read or taking values by accident.
    auto* button = new QPushButton(qtText(caption), parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CCompareDlg::CCompareDlg(TransferEnvironment environment, QWidget* parent, LineDesk* line)
    : QDialog(parent), environment_(environment), desk_(line) {
    setObjectName(QStringLiteral("CCompareDlg"));
    setWindowTitle(qtText(TextId::CompareCaption));
    setModal(true);

    // The boxes fill the grid column by column, three to a column: item 2 goes to row 2, column 0,
    // and item 4 to row 4 % 3 = 1, column 4 / 3 = 1.
    auto* items = new QGridLayout;
    for (std::size_t i = 0; i < kTransferItemCount; ++i) {
        auto* box = new QCheckBox(qtText(kBatchItems[i].caption), this);
        box->setObjectName(QString::number(kCheckBoxIds[i]));
        box->setEnabled(itemAvailable(kBatchItems[i].item, environment_.records.model));
        items->addWidget(box, static_cast<int>(i % 3), static_cast<int>(i / 3));
        checkBoxes_[i] = box;
    }
    compareButton_ = makeButton(this, QString::fromLatin1(compare_dialog::kCompare), TextId::CompareRun);
    cancelButton_ = makeButton(this, QString::fromLatin1(compare_dialog::kCancel), TextId::CompareCancel);
    selectAllButton_ = makeButton(this, QString::number(kSelectAllId), TextId::CommItemSelectAll);
    clearAllButton_ = makeButton(this, QString::number(kClearAllId), TextId::CommItemClearAll);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(compareButton_);
    buttons->addWidget(cancelButton_);
    buttons->addWidget(selectAllButton_);
    buttons->addWidget(clearAllButton_);
    auto* top = new QHBoxLayout;
    top->addLayout(items, 1);
    top->addLayout(buttons);

    statusLine_ = new QLabel(this);
    statusLine_->setObjectName(QString::number(kStatusLineId));
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QString::number(kProgressBarId));
    progressBar_->setTextVisible(false);
    progressBar_->setRange(0, kOpeningRangeHighest);
    progressBar_->setValue(0);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(new QLabel(qtText(TextId::CommItemDataLabel), this));
    progressRow->addWidget(statusLine_, 1);
    progressRow->addWidget(new QLabel(qtText(TextId::CommItemProgressLabel), this));
    progressRow->addWidget(progressBar_, 2);

    table_ = new QTableWidget(0, 4, this);
    table_->setObjectName(QString::fromLatin1(compare_dialog::kDifferences));
    table_->setHorizontalHeaderLabels({qtText(TextId::CompareColumnItem), qtText(TextId::CompareColumnPlace),
                                       qtText(TextId::CompareColumnDocument),
                                       qtText(TextId::CompareColumnModule)});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->setColumnWidth(0, 150);
    table_->setColumnWidth(1, 190);
    table_->setColumnWidth(2, 150);

    summary_ = new QLabel(this);
    summary_->setObjectName(QString::fromLatin1(compare_dialog::kSummary));
    takeButton_ = makeButton(this, QString::fromLatin1(compare_dialog::kTake), TextId::CompareTake);
    closeButton_ = makeButton(this, QString::number(kCloseId), TextId::CompareClose);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(summary_, 1);
    bottom->addWidget(takeButton_);
    bottom->addWidget(closeButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(progressRow);
    layout->addWidget(table_, 1);
    layout->addLayout(bottom);
    resizeWithinScreen(this, QSize(680, 460));

    // The progress owner is created before the line, which keeps a plain pointer to it. The
    // members are declared in the same order, so on destruction the line goes first and its
    // pointer never outlives its target.
    widgets_ = std::make_unique<WidgetProgressOwner>(progressBar_, statusLine_);
    line_ = std::make_unique<DialogLine>(desk_, environment_.messages, widgets_.get());
    showChecks(openingChecks());
    // Sets the enabled states for the first time: with no comparison done, "Cancel" and "Take
    // Module's Values" start disabled.
    setRunning(false);

    connect(compareButton_, &QPushButton::clicked, this, &CCompareDlg::compare);
    // This only leaves a request in the flag; the controls come back when the read has ended and
    // showRead() runs.
    connect(cancelButton_, &QPushButton::clicked, this, [this] { cancel_.request(); });
    connect(selectAllButton_, &QPushButton::clicked, this,
            [this] { showChecks(selectAllChecks(environment_.records.model)); });
    connect(clearAllButton_, &QPushButton::clicked, this, [this] { showChecks(clearAllChecks()); });
    connect(takeButton_, &QPushButton::clicked, this, &CCompareDlg::takeModuleValues);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here and not in the header, because the unique_ptr members need the full types of
// DialogLine and WidgetProgressOwner to delete them.
CCompareDlg::~CCompareDlg() = default;

BatchChecks CCompareDlg::checksOnScreen() const {
    BatchChecks checks{};
    for (std::size_t i = 0; i < kTransferItemCount; ++i) {
        checks[i] = checkBoxes_[i]->isChecked() ? kChecked : 0;
    }
    return checks;
}

// Only the exact value kChecked ticks a box; any other value clears it.
void CCompareDlg::showChecks(const BatchChecks& checks) {
    for (std::size_t i = 0; i < kTransferItemCount; ++i) {
        checkBoxes_[i]->setChecked(checks[i] == kChecked);
    }
}

void CCompareDlg::setRunning(bool running) {
    running_ = running;
    for (std::size_t i = 0; i < kTransferItemCount; ++i) {
        checkBoxes_[i]->setEnabled(!running &&
                                   itemAvailable(kBatchItems[i].item, environment_.records.model));
    }
    compareButton_->setEnabled(!running);
    selectAllButton_->setEnabled(!running);
    clearAllButton_->setEnabled(!running);
    closeButton_->setEnabled(!running);
    cancelButton_->setEnabled(running);
    // Values can be taken only from a completed read that found at least one difference. Code that
    // changes module_ or differences_ must call setRunning() afterwards to bring this button up to
    // date.
    takeButton_->setEnabled(!running && module_.has_value() && !differences_.empty());
}

void CCompareDlg::compare() {
    // The method is public, so the disabled button alone does not keep a second read from starting
    // over the first.
    if (running_) {
        return;
    }
    std::vector<TransferItem> items;
    for (const BatchItem& step : planBatch(checksOnScreen())) {
        items.push_back(step.item);
    }
    // The old result goes before anything can fail, so that a failed or cancelled read cannot
    // leave values of an earlier comparison to be taken.
    module_.reset();
    differences_.clear();
    showDifferences();
    if (items.empty()) {
        environment_.messages.showMessage(std::string(text(TextId::CompareSelectData)));
        return;
    }

    // The flag may still be set from an earlier run, and this read must not take that for its own
    // cancel.
    cancel_.reset();
    setRunning(true);
    // The comparison says itself that it was cancelled: the reads show no report of their own.
    TransferEnvironment environment = line_->onLine(environment_);
    // The read gets the address of a member, so the dialog must live until the read has ended;
    // reject() sees to that by not closing while running_ is set. Only the local copy of the
    // environment is changed here.
    environment.cancel = &cancel_;
    environment.reportCancel = false;
    // Both lambdas share this result: the first fills it, the second moves it out. Held by shared
    // pointer, it outlives compare(), which may return before the read is over.
    auto read = std::make_shared<ModuleRead>();
    line_->run(
        {cancelButton_},
        [this, items, environment, read]() mutable {
            *read = readModuleItems(items, environment, line_->progress());
        },
        [this, items, read] { showRead(items, std::move(*read)); });
}

// Comes after the read in all three endings. It ends the running state first, so that the controls
// are already back when a message box opens; "Take Module's Values" stays disabled at that point,
// since compare() emptied module_.
void CCompareDlg::showRead(const std::vector<TransferItem>& items, ModuleRead read) {
    setRunning(false);
    switch (read.end) {
        case ModuleReadEnd::Completed:
            compared_ = items;
            // The differences are listed before the next line moves the module's data out of the
            // result.
            differences_ = listDifferences(environment_.records.data, read.module, items);
            module_ = std::move(read.module);
            widgets_->setProgressPosition(0);
            break;
        case ModuleReadEnd::Failed:
            // When the read names no item, the first one stands in. That item exists, because
            // compare() returns early on an empty list.
            environment_.messages.showMessage(
                fillText(TextId::CompareReadFailed, itemCaption(read.stoppedAt.value_or(items.front()))));
            break;
        case ModuleReadEnd::Cancelled:
            summary_->setText(qtText(TextId::CompareCancelled));
            widgets_->setProgressPosition(0);
            widgets_->setStatusText(text(TextId::StatusCleared));
            setRunning(false);
            // Returns without showDifferences(), which would clear the summary again because
            // module_ is empty.
            return;
    }
    showDifferences();
    // Called a second time because module_ and differences_ may have been filled since the first
    // call, which decides whether values can be taken.
    setRunning(false);
}

// Setting the row count first removes surplus rows of a longer earlier list. The table owns the
// items given to it and deletes the ones they replace.
void CCompareDlg::showDifferences() {
    table_->setRowCount(static_cast<int>(differences_.size()));
    for (std::size_t r = 0; r < differences_.size(); ++r) {
        const ValueDifference& difference = differences_[r];
        const QString cells[] = {qtString(itemCaption(difference.item)),
                                 qtString(differencePlace(difference)), qtString(difference.documentValue),
                                 qtString(difference.moduleValue)};
        for (int c = 0; c < 4; ++c) {
            table_->setItem(static_cast<int>(r), c, new QTableWidgetItem(cells[c]));
        }
    }
    // An empty list has two meanings, told apart by module_: without it nothing has been compared
    // and the summary is blank, with it document and module agree.
    if (!module_) {
        summary_->clear();
    } else if (differences_.empty()) {
        summary_->setText(qtText(TextId::CompareSame));
    } else {
        summary_->setText(qtFillText(TextId::CompareDifferenceCount, QString::number(differences_.size())));
    }
}

void CCompareDlg::takeModuleValues() {
    if (running_ || !module_ || differences_.empty()) {
        return;
    }
    takeModuleItems(*module_, compared_, environment_.records.data);
    // The list is made anew from the changed document and not simply emptied, so a value that
    // still differs stays visible.
    differences_ = listDifferences(environment_.records.data, *module_, compared_);
    showDifferences();
    // Set after showDifferences(), which writes its own text into the same label.
    summary_->setText(qtText(TextId::CompareTaken));
    setRunning(false);
    // Emitted last, when document, table and buttons agree, so that a receiver sees the finished
    // state.
    emit dataSetChanged();
}

// Esc and the window's close box also arrive here, as QDialog routes them to reject(). During a
// read the call only asks for the stop and the dialog stays open; it takes another close once the
// read has ended.
void CCompareDlg::reject() {
    if (running_) {
        cancel_.request();
        return;
    }
    QDialog::reject();
}

}  // namespace axiora
