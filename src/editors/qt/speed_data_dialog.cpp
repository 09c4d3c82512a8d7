/*
 * Edits the data set's speeds in a grid where a speed's number gives its cell through speedRowOf
 * and speedColumnOf. The fill, the reading back and the focus on a failing cell share this
 * mapping, so they agree on which cell holds which speed. A fill also keeps the cell texts in
 * filled_ for telling unstored edits. OK stores the grid into the table, and Write does so too
 * before it sends sendCopy_; a completed Read refills the grid from the table.
 */
#include "editors/qt/speed_data_dialog.h"

#include <QColor>
#include <QProgressBar>

#include "app/enable_rules.h"
#include "editors/qt/grid_control.h"
#include "editors/table_csv.h"
#include "editors/unstored_edits.h"
#include "resources/qt/qt_text.h"

namespace axiora {
namespace {

// The speed data dialog, 348 x 232 dialog units: the grid (328 x 176) over the status line and the
// progress bar, the buttons below them; the resource ids of the dialog and its grid are their
// objectNames.
const GridEditorLayout kLayout{
    142, 348, 232, 1053, QRect(10, 6, 328, 176), QRect(10, 186, 200, 9), QRect(10, 197, 200, 10), 212, 134,
};

constexpr int kProgressHighest = 12;
constexpr int kHeaderWeight = 700;
const QColor kHeaderInterior(192, 192, 192);

}  // namespace

CSpeedDataDlg::CSpeedDataDlg(GridEditorEnvironment environment, QWidget* parent)
    : GridEditorDialog(std::move(environment), kLayout, parent) {
    setWindowTitle(qtText(TextId::SpeedCaption));
    setUpGrid();
    progressBar().setRange(0, kProgressHighest);
    progressBar().setValue(0);
    sizeToGrid();
}

CSpeedDataDlg::~CSpeedDataDlg() = default;

void CSpeedDataDlg::setUpGrid() {
    GridControl& g = grid();
    g.setRowCount(kSpeedRows);
    g.setColCount(kSpeedColumns);
    // Starting sizes only: the end of this method replaces them with sizes fitted to the texts.
    g.setRowHeights(0, kSpeedRows, kSpeedCellHeight);
    g.setColWidths(0, kSpeedColumns, kSpeedCellWidth);

    GridModel::UpdateLock lock(g.gridModel());
    for (int c = 1; c <= kSpeedColumns; ++c) {
        g.applyStyle(0, c, GridStyle().setValue(QString::fromStdString(speedColumnHeader(c))));
    }
    for (int r = 1; r <= kSpeedRows; ++r) {
        g.applyStyle(r, 0,
                     GridStyle()
                         .setValue(QString::fromStdString(speedRowHeader(r)))
                         .setFont(10, kHeaderWeight)
                         .setInterior(kHeaderInterior));
        for (int c = 1; c <= kSpeedColumns; ++c) {
            g.applyStyle(r, c, GridStyle().setMaxLength(kSpeedMaxLength));
        }
    }
    g.setStandardFontSize(10);

    // Entry 0 is for the row header column; the loop adds one for each speed column, in column
    // order.
    QList<QStringList> widest{GridControl::digitVariants(QString::fromLatin1(kWidestSpeedRowHeader))};
    for (int c = 1; c <= kSpeedColumns; ++c) {
        widest << GridControl::digitVariants(QString::fromLatin1(kWidestSpeedText));
    }
    g.fitToTexts(widest);
    // Every column as wide as the widest and every row as tall as the tallest, as the grid is laid out.
    int width = 0;
    // Needs the widths left by fitToTexts. Column 0 takes part, so a wide row header widens the
    // speed columns too: fitted widths of 60, 45 and 45 all become 60.
    for (int c = 0; c <= kSpeedColumns; ++c) {
        width = std::max(width, g.colWidthOf(c));
    }
    g.setColWidths(0, kSpeedColumns, width);
    int height = 0;
    // Row 0 counts as well, so a tall header row sets the height of the speed rows.
    for (int r = 0; r <= kSpeedRows; ++r) {
        height = std::max(height, g.rowHeightOf(r));
    }
    g.setRowHeights(0, kSpeedRows, height);
}

void CSpeedDataDlg::openEditor() {
    setOpenEditor(static_cast<std::int32_t>(Command::SpeedData));
    // Replaces texts typed but not stored, so each opening starts from the speeds in the data set.
    fillFromTable();
    show();
    raise();
    activateWindow();
}

void CSpeedDataDlg::fillFromTable() {
    const std::array<std::string, kSpeedCount> texts = speedFillTexts(records().data.speeds);
    GridControl& g = grid();
    g.cancelPendingEdit();
    GridModel::UpdateLock lock(g.gridModel());
    for (int n = 0; n < kSpeedCount; ++n) {
        g.applyStyle(speedRowOf(n), speedColumnOf(n),
                     GridStyle().setValue(QString::fromStdString(texts[static_cast<std::size_t>(n)])));
    }
    // Taken from the grid through cellTexts, as holdsUnstoredEdits does later, so an untouched
    // grid matches the baseline text for text.
    filled_ = cellTexts();
    g.gridModel().history().clear();
}

// Entry n is the text of the cell with number n, so the failedNumber of a check on these texts
// leads straight back to its cell.
std::vector<std::string> CSpeedDataDlg::cellTexts() const {
    const GridModel& model = grid().gridModel();
    std::vector<std::string> cells(static_cast<std::size_t>(kSpeedCells));
    for (int n = 0; n < kSpeedCells; ++n) {
        cells[static_cast<std::size_t>(n)] = model.valueText(speedRowOf(n), speedColumnOf(n)).toStdString();
    }
    return cells;
}

void CSpeedDataDlg::ok() {
    runOnce([this] { storeEdits(); });
}

bool CSpeedDataDlg::storeEdits() {
    // cellTexts reads the model, so the text of a cell still being edited has to be committed
    // there first.
    grid().commitPendingEdit();
    const SpeedCheck check = applySpeedOk(cellTexts(), records().data.speeds, messages());
    // Sent whether or not a cell failed, so a receiver must not take the signal as a sign that the
    // store succeeded.
    emit dataSetChanged();
    // Tests whether a number is present, not its value, so a failure in number 0 is caught too.
    if (check.failedNumber) {
        focusCell(speedRowOf(*check.failedNumber), speedColumnOf(*check.failedNumber));
        return false;
    }
    grid().gridModel().history().clear();
    return true;
}

std::string CSpeedDataDlg::tableCsv() {
    // Lists the stored speeds, not the grid's texts; an edit appears here only after storeEdits.
    return speedTableCsv(records().data.speeds);
}

std::string_view CSpeedDataDlg::csvHeader() const {
    return kSpeedCsvHeader;
}

bool CSpeedDataDlg::importTable(std::string_view csv) {
    // Changes the table only, so the grid shows the imported speeds after the next fill.
    return importSpeedCsv(csv, records().data.speeds, messages());
}

QString CSpeedDataDlg::csvFileName() const {
    return QStringLiteral("speed.csv");
}

bool CSpeedDataDlg::holdsUnstoredEdits() const {
    return speedEditsUnstored(cellTexts(), filled_, records().data.speeds);
}

void CSpeedDataDlg::write() {
    runTransfer(
        [this] {
            grid().commitPendingEdit();
            // Works on both the data set's speeds and sendCopy_, so a Write that passes the check
            // also stores the grid, even if sending then fails.
            const SpeedCheck check =
                prepareSpeedSend(cellTexts(), records().data.speeds, sendCopy_, messages());
            if (check.failedNumber) {
                focusCell(speedRowOf(*check.failedNumber), speedColumnOf(*check.failedNumber));
                return false;
            }
            grid().gridModel().history().clear();  // stored as O K stores
            // Belongs here and not in the completion function, because the speeds are stored
            // whether or not the transfer completes.
            emit dataSetChanged();
            return true;
        },
        [this](TransferEnvironment& environment) {
            return transmitSpeedTable(sendCopy_, Variant::Editor, environment, lineProgress()).completed();
        },
        [](bool) {});
}

void CSpeedDataDlg::read() {
    runTransfer([] { return true; },
                [this](TransferEnvironment& environment) {
                    return receiveSpeedTable(Variant::Editor, environment, lineProgress()).completed();
                },
                [this](bool completed) {
                    // After an incomplete read the grid and its baseline stay as they were, with
                    // typed texts kept.
                    if (completed) {
                        fillFromTable();
                        emit dataSetChanged();
                    }
                });
}

}  // namespace axiora
