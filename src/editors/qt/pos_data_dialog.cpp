/*
 * Edits one axis's position steps in a grid that is a working copy of that axis's table in the
 * data set. A fill copies the table's texts into the grid and keeps them in filled_ as the
 * baseline for telling unstored edits; storing goes the other way, row by row. A Write checks the
 * grid into sendCopy_ and sends that, leaving the table alone, while a completed Read refills the
 * grid from the table. axis_ picks the table for all of these, so it has to be set before a fill.
 */
#include "editors/qt/pos_data_dialog.h"

#include <QProgressBar>

#include "app/enable_rules.h"
#include "editors/qt/grid_control.h"
#include "editors/table_csv.h"
#include "editors/unstored_edits.h"
#include "resources/qt/qt_text.h"

namespace axiora {
namespace {

// The position data dialog, 393 x 225 dialog units: the grid (380 x 188) over the status line, the
// progress bar and the buttons; the resource ids of the dialog and its grid are their objectNames.
const GridEditorLayout kLayout{
    130, 393, 225, 1004, QRect(6, 5, 380, 188), QRect(7, 197, 160, 9), QRect(7, 208, 160, 10), 205, 182,
};

constexpr int kProgressHighest = 92;

QString qtString(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

CPosDataDlg::CPosDataDlg(GridEditorEnvironment environment, QWidget* parent)
    : GridEditorDialog(std::move(environment), kLayout, parent) {
    setWindowTitle(qtText(TextId::PositionCaption));
    setUpGrid();
    progressBar().setRange(0, kProgressHighest);
    progressBar().setValue(0);
    // Comes last because setUpGrid has by then settled the row and column sizes that the window is
    // fitted to.
    sizeToGrid();
}

CPosDataDlg::~CPosDataDlg() = default;

void CPosDataDlg::setUpGrid() {
    GridControl& g = grid();
    g.setRowCount(kPositionRows);
    g.setColCount(kPositionColumns);
    g.setRowHeights(0, 0, kPositionHeaderHeight);
    // Runs up to and including kPositionColumns: column 0 holds the step numbers, so the layout
    // table needs kPositionColumns + 1 entries.
    for (int c = 0; c <= kPositionColumns; ++c) {
        g.setColWidths(c, c, kPositionColumnLayout[static_cast<std::size_t>(c)].width);
    }

    GridModel::UpdateLock lock(g.gridModel());
    for (int c = 0; c <= kPositionColumns; ++c) {
        g.applyStyle(0, c,
                     GridStyle().setValue(qtText(kPositionColumnLayout[static_cast<std::size_t>(c)].header)));
    }
    for (int r = 1; r <= kPositionRows; ++r) {
        g.applyStyle(r, 0, GridStyle().setValue(qtString(stepNumberText(stepOfRow(r)))));
    }
    for (int c = 1; c <= kPositionColumns; ++c) {
        const PositionColumnLayout& column = kPositionColumnLayout[static_cast<std::size_t>(c)];
        GridStyle style;
        if (column.choices) {
            style.setControl(GridControlKind::DropDownList).setChoiceList(qtText(*column.choices));
        } else {
            style.setMaxLength(column.maxLength);
        }
        for (int r = 1; r <= kPositionRows; ++r) {
            g.applyStyle(r, c, style);
        }
    }
    g.setStandardFontSize(10);

    // One entry per layout column, with an empty list where there is no sample text, so that an
    // entry's place still matches its column number.
    QList<QStringList> widest;
    for (const PositionColumnLayout& column : kPositionColumnLayout) {
        widest << (column.widest != nullptr ? GridControl::digitVariants(QString::fromLatin1(column.widest))
                                            : QStringList());
    }
    g.fitToTexts(widest);
}

// Refills on each call, even for the axis already shown, so typed texts that were not stored can
// be lost. axis_ is set first because the fill picks its table by it.
void CPosDataDlg::openForAxis(Axis axis) {
    axis_ = axis;
    setOpenEditor(
        static_cast<std::int32_t>(axis == Axis::X ? Command::XAxisPositionData : Command::YAxisPositionData));
    // Only the first character changes, so a caption starting "X Axis" starts "Y Axis" for the Y
    // axis. The test for empty keeps caption[0] in range.
    QString caption = windowTitle();
    if (!caption.isEmpty()) {
        caption[0] = QChar(axisLetter(axis));
        setWindowTitle(caption);
    }
    {
        const WaitCursor wait;
        fillFromTable();
    }
    show();
    raise();
    activateWindow();
}

void CPosDataDlg::fillFromTable() {
    const std::vector<PositionRowFill> rows = positionFill(records().data.steps(axis_), messages());
    GridControl& g = grid();
    // An edit still open in a cell is dropped first, so that its text cannot land on top of the
    // values filled in below.
    g.cancelPendingEdit();
    GridModel::UpdateLock lock(g.gridModel());
    for (int r = 1; r <= kPositionRows; ++r) {
        const PositionRowFill& fill = rows[static_cast<std::size_t>(stepOfRow(r))];
        for (int c = 1; c <= kPositionColumns; ++c) {
            if (c == static_cast<int>(PositionColumn::Mode) && !fill.modeShown) {
                continue;
            }
            g.applyStyle(r, c, GridStyle().setValue(qtString(fill.texts[static_cast<std::size_t>(c - 1)])));
        }
    }
    // Read back from the grid instead of taken from the fill, because a skipped mode cell still
    // shows its earlier text and the baseline has to match what is shown.
    filled_ = rowTexts();
    g.gridModel().history().clear();
}

std::vector<PositionRowTexts> CPosDataDlg::rowTexts() const {
    const GridModel& model = grid().gridModel();
    // Both header lines are left out: grid row r goes to entry r - 1 and column c to c - 1, so the
    // cell at row 1, column 1 is rows[0][0].
    std::vector<PositionRowTexts> rows(static_cast<std::size_t>(kPositionRows));
    for (int r = 1; r <= kPositionRows; ++r) {
        for (int c = 1; c <= kPositionColumns; ++c) {
            rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] =
                model.valueText(r, c).toStdString();
        }
    }
    return rows;
}

void CPosDataDlg::ok() {
    runOnce([this] { storeEdits(); });
}

bool CPosDataDlg::storeEdits() {
    grid().commitPendingEdit();
    const PositionStoreOutcome outcome = storePositionOk(rowTexts(), records().data.steps(axis_), messages());
    // Sent before the outcome is looked at: when a row fails, the rows before it are already
    // stored, so the data set may have changed all the same.
    emit dataSetChanged();
    if (!outcome.completed()) {
        focusFault(outcome);
        return false;
    }
    grid().gridModel().history().clear();
    return true;
}

void CPosDataDlg::focusFault(const PositionStoreOutcome& outcome) {
    // Grid rows start at 1, so with 4 rows stored before the fault the focus goes to row 5, and
    // with none stored to row 1.
    focusCell(outcome.stored + 1, static_cast<int>(positionFaultColumn(outcome.fault)));
}

std::string CPosDataDlg::tableCsv() {
    // Works from the stored table, so typed texts count only once storeEdits has put them there.
    return positionTableCsv(records().data.steps(axis_), messages());
}

std::string_view CPosDataDlg::csvHeader() const {
    return kPositionCsvHeader;
}

bool CPosDataDlg::importTable(std::string_view csv) {
    return importPositionCsv(csv, records().data.steps(axis_), messages());
}

QString CPosDataDlg::csvFileName() const {
    return axis_ == Axis::X ? QStringLiteral("xpos.csv") : QStringLiteral("ypos.csv");
}

bool CPosDataDlg::holdsUnstoredEdits() const {
    return positionEditsUnstored(rowTexts(), filled_, records().data.steps(axis_));
}

void CPosDataDlg::write() {
    runTransfer(
        [this] {
            grid().commitPendingEdit();
            // The check fills sendCopy_ and is not given the table, so a Write neither stores the
            // grid nor emits dataSetChanged.
            const PositionStoreOutcome checked = checkPositionSend(rowTexts(), sendCopy_, messages());
            if (!checked.completed()) {
                focusFault(checked);
                return false;
            }
            return true;
        },
        [this](TransferEnvironment& environment) {
            return transmitPositionTable(axis_, sendCopy_, Variant::Editor, environment, lineProgress())
                .completed();
        },
        [](bool) {});
}

void CPosDataDlg::read() {
    runTransfer(
        [] { return true; },
        [this](TransferEnvironment& environment) {
            return receivePositionTable(axis_, Variant::Editor, environment, lineProgress()).completed();
        },
        [this](bool completed) {
            if (completed) {
                // An incomplete read skips this, so the grid keeps its texts, typed ones included.
                fillFromTable();
                emit dataSetChanged();
            }
        });
}

}  // namespace axiora
