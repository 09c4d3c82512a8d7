/*
 * Shows the communication log in a modeless dialog with buttons, a row of filter boxes and a
 * table. Lines run from CommLog through CommLogModel, which catches up only when refresh() is
 * called, then through CommLogFilterModel to the table view. A timer calls refresh() while the
 * window is shown; clearing, saving and showing the window call it directly. The model reads the
 * log by reference, so the log has to outlive the window.
 */
#include "serial/qt/comm_log_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "data/file_failure.h"
#include "data/file_output.h"
#include "data/qt/pls_file_dialogs.h"
#include "data/qt/save_file_dialog.h"
#include "interfaces/user_messages.h"
#include "resources/qt/qt_text.h"
#include "serial/qt/comm_log_model.h"
#include "widgets/qt/window_fitting.h"

namespace axiora {
namespace {

// The room the line painter leaves beside a cell's text, on both sides together.
constexpr int kLineTextMargin = 6;

// Paints a cell's text on one line, cut at the cell's edge: the style's item painting lays out and
// elides every text anew on each paint, which made the open log cost monitoring several times more.
class LineDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Reads only the foreground, alignment and display roles; a font, icon or background role
    // added to the model would have no effect here.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (option.state & QStyle::State_Selected) {
            painter->fillRect(option.rect, option.palette.highlight());
        }
        const QVariant foreground = index.data(Qt::ForegroundRole);
        // Selection wins over the model's own colour, which wins over the palette, so a coloured
        // line stays readable on the highlight.
        painter->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                        : foreground.isValid()                ? foreground.value<QBrush>().color()
                                                              : option.palette.text().color());
        const QVariant alignment = index.data(Qt::TextAlignmentRole);
        const int flags = Qt::TextSingleLine |
                          (alignment.isValid() ? alignment.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter));
        // Half the margin, 3 pixels, goes to each side. fitNewLines() adds the whole margin to the
        // measured text, so both must use the same constant.
        painter->drawText(option.rect.adjusted(kLineTextMargin / 2, 0, -kLineTextMargin / 2, 0), flags,
                          index.data(Qt::DisplayRole).toString());
    }
};

// The place of a text is the index of its box. kKindNames in the constructor and the indexes in
// applyFilter() follow the same order, so a kind that is added or moved has to change in all
// three.
constexpr std::array kKindTexts{TextId::LogShowStatus, TextId::LogShowCommands, TextId::LogShowTransfers,
                                TextId::LogShowDetection, TextId::LogShowFailures};

}  // namespace

CCommLogWnd::CCommLogWnd(CommLog& log, UserMessages& messages, QWidget* parent)
    : QDialog(parent), log_(log), messages_(messages) {
    setObjectName(QStringLiteral("commLog"));
    setWindowTitle(qtText(TextId::LogCaption));
    setModal(false);
    setSizeGripEnabled(true);

    // Both models are children of the dialog, so Qt deletes them with it.
    model_ = new CommLogModel(log, this);
    filtered_ = new CommLogFilterModel(*model_, this);

    pause_ = new QPushButton(qtText(TextId::LogPause), this);
    pause_->setObjectName(QStringLiteral("pause"));
    pause_->setCheckable(true);
    // Set before the signal is connected: a window opened on a paused log shows that state without
    // running the handler, which would reach count_ before it exists.
    pause_->setChecked(log.paused());
    connect(pause_, &QPushButton::toggled, this, [this](bool paused) {
        log_.setPaused(paused);
        updateCount();
    });
    clear_ = new QPushButton(qtText(TextId::LogClear), this);
    clear_->setObjectName(QStringLiteral("clear"));
    connect(clear_, &QPushButton::clicked, this, [this] {
        // Clearing the log does not touch the model, so refresh() is called to take the rows away
        // now and not at the next tick.
        log_.clear();
        refresh();
    });
    saveAs_ = new QPushButton(qtText(TextId::LogSaveAs), this);
    saveAs_->setObjectName(QStringLiteral("saveAs"));
    connect(saveAs_, &QPushButton::clicked, this, &CCommLogWnd::onSaveAs);

    auto* controls = new QHBoxLayout;
    controls->addWidget(pause_);
    controls->addWidget(clear_);
    controls->addWidget(saveAs_);
    controls->addStretch(1);
    // The filter has a row of its own, so that the window fits a small screen.
    auto* kinds = new QHBoxLayout;
    static constexpr const char* kKindNames[] = {"showStatus", "showCommands", "showTransfers",
                                                 "showDetection", "showFailures"};
    for (std::size_t i = 0; i < kinds_.size(); ++i) {
        kinds_[i] = new QCheckBox(qtText(kKindTexts[i]), this);
        kinds_[i]->setObjectName(QString::fromLatin1(kKindNames[i]));
        // Checked before connecting, because applyFilter() reads all five boxes and writes to
        // count_, and the label is not built yet. All boxes checked matches the defaults of
        // LogFilter, so no first setFilter() call is needed.
        kinds_[i]->setChecked(true);
        connect(kinds_[i], &QCheckBox::toggled, this, &CCommLogWnd::applyFilter);
        kinds->addWidget(kinds_[i]);
    }
    kinds->addStretch(1);

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("lines"));
    // The model has to be set before the column widths below: a header without a model has no
    // sections to size.
    table_->setModel(filtered_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setWordWrap(false);
    // A view does not take ownership of its delegate, so the table is given as its parent.
    table_->setItemDelegate(new LineDelegate(table_));
    table_->setShowGrid(false);
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Rows of one height and columns sized once: the view never measures its thousands of rows.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The last column, Meaning, takes the room left over, which is why it gets no width below.
    table_->horizontalHeader()->setStretchLastSection(true);
    const int character = table_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    table_->setColumnWidth(CommLogModel::Time, 9 * character);
    table_->setColumnWidth(CommLogModel::Direction, 4 * character);
    table_->setColumnWidth(CommLogModel::Path, 7 * character);
    // Starting width for 20 bytes, at two digits and a blank each; fitNewLines() widens this
    // column and Text when longer lines arrive.
    table_->setColumnWidth(CommLogModel::Bytes, 60 * character);
    table_->setColumnWidth(CommLogModel::Text, 24 * character);

    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("count"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addLayout(kinds);
    layout->addWidget(table_, 1);
    layout->addWidget(count_);
    resizeWithinScreen(this, QSize(1100, 420));

    timer_ = new QTimer(this);
    timer_->setInterval(kRefreshMs);
    connect(timer_, &QTimer::timeout, this, &CCommLogWnd::refresh);
    // Needs the table, the models and the count label, so it comes last. The timer is not started
    // here but in showEvent().
    refresh();
}

CCommLogWnd::~CCommLogWnd() = default;

void CCommLogWnd::refresh() {
    // The bar is read before the model is refreshed, because new rows raise its maximum and a view
    // at the end would no longer look so. With nothing to scroll, value and maximum are equal and
    // the view follows.
    QScrollBar* bar = table_->verticalScrollBar();
    // Only a view that shows the newest line follows the new ones; one scrolled back stays put.
    const bool following = bar->value() >= bar->maximum();
    // fitNewLines() counts back from the model's last row, so the model has to be level with the
    // log first.
    model_->refresh();
    fitNewLines();
    if (following) {
        table_->scrollToBottom();
    }
    updateCount();
}

// Widens the Bytes and Text columns for lines added since the last call. It does not narrow them,
// so a width dragged by the user stays until a new line needs more.
void CCommLogWnd::fitNewLines() {
    const std::uint64_t end = log_.endNumber();
    // Lines may drop out of the ring before they are measured: with measuredEnd_ at 1200 and the
    // log holding 1500 to 6499, measuring starts at 1500.
    const std::uint64_t from = std::max(measuredEnd_, log_.firstNumber());
    measuredEnd_ = end;
    if (from >= end) {
        return;
    }
    // Hex digits and the dots of the text are about as wide as each other: of the new lines, only
    // the few longest of each column are measured.
    constexpr std::size_t kMeasured = 8;
    const int rows = model_->rowCount();
    // With 5000 rows and 12 new lines, the new ones start at row 4988. The minimum keeps the row
    // from going below 0.
    const int firstRow = rows - static_cast<int>(std::min<std::uint64_t>(end - from, rows));
    std::vector<std::pair<std::size_t, int>> longest;
    for (int row = firstRow; row < rows; ++row) {
        longest.emplace_back(model_->lineAt(row).bytes.size(), row);
    }
    const auto measured = longest.begin() + static_cast<std::ptrdiff_t>(std::min(kMeasured, longest.size()));
    // Only the first eight places are put in order, longest first. The iterator measured stays
    // valid because the vector no longer grows.
    std::partial_sort(longest.begin(), measured, longest.end(), std::greater<>());
    const QFontMetrics metrics = table_->fontMetrics();
    for (const CommLogModel::Column column : {CommLogModel::Bytes, CommLogModel::Text}) {
        int needed = table_->columnWidth(column);
        for (auto it = longest.begin(); it != measured; ++it) {
            const QString shown = model_->index(it->second, column).data().toString();
            needed = std::max(needed, metrics.horizontalAdvance(shown) + kLineTextMargin);
        }
        if (needed > table_->columnWidth(column)) {
            table_->setColumnWidth(column, needed);
        }
    }
}

// The shown and kept counts come from the models and stand as of their last refresh; the paused
// state and the missed count are read from the log itself.
void CCommLogWnd::updateCount() {
    const std::string shown = std::to_string(filtered_->rowCount());
    const std::string kept = std::to_string(model_->rowCount());
    const std::string bound = std::to_string(log_.capacity());
    std::string text = fillTexts(TextId::LogLineCount, {shown, kept, bound});
    if (log_.paused()) {
        text += "  " + fillText(TextId::LogPausedCount, std::to_string(log_.missedWhilePaused()));
    }
    count_->setText(QString::fromStdString(text));
}

void CCommLogWnd::applyFilter() {
    LogFilter filter;
    filter.status = kinds_[0]->isChecked();
    filter.commands = kinds_[1]->isChecked();
    filter.transfers = kinds_[2]->isChecked();
    filter.detection = kinds_[3]->isChecked();
    filter.failures = kinds_[4]->isChecked();
    // A new filter changes how many rows pass without any change in the log, so the count is
    // updated here too.
    filtered_->setFilter(filter);
    updateCount();
}

bool CCommLogWnd::saveTo(const QString& path) {
    // Brings in lines recorded since the last tick, and drops rows whose lines have left the ring,
    // for which lineAt() would give an empty line.
    refresh();
    std::string text;
    for (int row = 0; row < filtered_->rowCount(); ++row) {
        // Only rows that pass the filter are saved. lineAt() wants a row of the unfiltered model:
        // if its rows 0 and 1 are hidden, filter row 0 maps to 2.
        const int sourceRow = filtered_->mapToSource(filtered_->index(row, 0)).row();
        text += formatLogLine(model_->lineAt(sourceRow));
        text += '\n';
    }
    // Written whole or not at all, by the program's one file-writing routine.
    FileFailure why;
    const FileResult result = saveFileAtomically(pathFromQt(path), text, why);
    if (result != FileResult::Done) {
        messages_.showMessage(fileMessage(result, why));
        return false;
    }
    return true;
}

void CCommLogWnd::onSaveAs() {
    const QString path = chooseFileToSave(this, qtText(TextId::LogCaption), qtText(TextId::LogSaveFilter),
                                          QStringLiteral("log"), QStringLiteral("axiora.log"));
    // An empty path writes nothing. The result of saveTo() is not needed here, since it has
    // already shown the message for a failure.
    if (!path.isEmpty()) {
        saveTo(path);
    }
}

void CCommLogWnd::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Catches up at once with lines recorded while the window was hidden, without waiting for the
    // first tick.
    refresh();
    timer_->start();
}

void CCommLogWnd::hideEvent(QHideEvent* event) {
    // A hidden window does no periodic work; the log keeps recording, and the next showEvent()
    // picks up what its ring still holds.
    timer_->stop();
    QDialog::hideEvent(event);
}

}  // namespace axiora
