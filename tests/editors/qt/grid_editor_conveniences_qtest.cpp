// What the grid editors offer besides their buttons: Ctrl+Z and Ctrl+Y over the edits not yet
// stored (typed, pasted, cleared), the focus on the cell that stopped a store or a check, and the
// table's CSV import and export from the grid's context menu, checked as O K checks the grid.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <string>

#include "app/enable_rules.h"
#include "app/keep_work.h"
#include "data/sign_magnitude.h"
#include "editors/qt/grid_control.h"
#include "editors/qt/grid_editor_bench.h"
#include "editors/qt/pos_data_dialog.h"
#include "editors/qt/speed_data_dialog.h"
#include "editors/table_csv.h"
#include "records/shared_records.h"

namespace axiora {
namespace {

using Texts = std::vector<std::string>;

constexpr int kAddress = static_cast<int>(PositionColumn::Address);
constexpr int kMCode = static_cast<int>(PositionColumn::MCode);
constexpr int kSpeedNo = static_cast<int>(PositionColumn::SpeedNumber);
constexpr int kDwell = static_cast<int>(PositionColumn::Dwell);

struct Positions : test::GridEditorBench<CPosDataDlg> {
    Positions() : GridEditorBench(AccessPath::ViaCpu) {}
    // Shown and active, so that the window's keys reach it.
    void open(Axis axis = Axis::X) {
        dialog->openForAxis(axis);
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        grid().setFocus();
    }
    QString at(int row, int column) { return grid().valueText(row, column); }
    // Types `text` over a cell from the keyboard and ends with Enter.
    void typeAt(int row, int column, const QString& text) {
        grid().setCurrentCell(row, column);
        QTest::keyClicks(&grid(), text.left(1));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor != nullptr);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
    }
    void undo() { QTest::keyClick(&grid(), Qt::Key_Z, Qt::ControlModifier); }
    void redo() { QTest::keyClick(&grid(), Qt::Key_Y, Qt::ControlModifier); }
    QList<QPoint> selected() {
        QList<QPoint> cells;
        for (const QModelIndex& index : grid().selectionModel()->selectedIndexes()) {
            cells << QPoint(GridModel::gridColOf(index), GridModel::gridRowOf(index));
        }
        return cells;
    }
};

struct Speeds : test::GridEditorBench<CSpeedDataDlg> {
    Speeds() : GridEditorBench(AccessPath::ViaCpu) {}
    QString cell(int number) { return grid().valueText(speedRowOf(number), speedColumnOf(number)); }
    bool type(int number, const QString& text) {
        return grid().gridModel().setCellText(speedRowOf(number), speedColumnOf(number), text);
    }
};

void writeText(const QString& path, const std::string& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text.data(), static_cast<qint64>(text.size())), static_cast<qint64>(text.size()));
}

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A position CSV of the default steps with one line changed.
std::string positionCsvWith(int step, const std::string& line) {
    test::MessageRecorder quiet;
    const AxisDataSet defaults = makeDefaultDataSet();
    std::string csv = positionTableCsv(defaults.steps(Axis::X), quiet);
    const std::string start = "\n" + std::to_string(step) + ",";
    const std::size_t from = csv.find(start) + 1;
    const std::size_t to = csv.find('\n', from);
    return csv.replace(from, to - from, line);
}

// Once a file dialog opens: what it offers, then `name` typed in `folder` and accepted.
struct DialogSeen {
    bool opened = false;
    QString suffix;
    QString offered;
};
void answerTheFileDialog(const QString& folder, const QString& name, DialogSeen* seen, int attempts = 200) {
    QTimer::singleShot(5, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            if (attempts > 0) {
                answerTheFileDialog(folder, name, seen, attempts - 1);
            }
            return;
        }
        seen->opened = true;
        seen->suffix = dialog->defaultSuffix();
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        seen->offered = edit != nullptr ? edit->text() : QString();
        dialog->setDirectory(folder);
        if (edit != nullptr) {
            edit->setText(name);
        }
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog keeps its own accept() protected
    });
}

}  // namespace

class GridEditorConveniencesTest : public QObject {
    Q_OBJECT

  private slots:
    // A typed value, a paste and a cleared selection are three edits: Ctrl+Z takes them back last
    // first, selecting what it changed, and Ctrl+Y makes them again.
    void ctrlZAndCtrlYUndoAndRedoTheEdits() {
        Positions bench;
        bench.records.data.steps(Axis::X)[5].dwell = 50;
        bench.open();
        bench.typeAt(1, kAddress, QStringLiteral("-120"));
        QCOMPARE(bench.at(1, kAddress), QStringLiteral("-120"));
        bench.grid().setCurrentCell(3, kMCode);
        bench.grid().pasteText(QStringLiteral("7\t8\n9\t10"));
        bench.grid().selectRange(6, kDwell, 6, kDwell);
        QTest::keyClick(&bench.grid(), Qt::Key_Delete);
        QCOMPARE(bench.at(6, kDwell), QString());

        bench.undo();
        QCOMPARE(bench.at(6, kDwell), QStringLiteral("50"));
        QCOMPARE(bench.at(4, kSpeedNo), QStringLiteral("10"));
        bench.undo();
        for (const int row : {3, 4}) {
            QCOMPARE(bench.at(row, kMCode), QStringLiteral("0"));
            QCOMPARE(bench.at(row, kSpeedNo), QStringLiteral("0"));
        }
        QCOMPARE(bench.selected().size(), 4);  // the pasted range
        QCOMPARE(bench.at(1, kAddress), QStringLiteral("-120"));
        bench.undo();
        QCOMPARE(bench.at(1, kAddress), QStringLiteral("0"));
        QCOMPARE(bench.selected(), (QList<QPoint>{QPoint(kAddress, 1)}));
        bench.undo();  // nothing left: nothing changes
        QCOMPARE(bench.at(1, kAddress), QStringLiteral("0"));

        bench.redo();
        QCOMPARE(bench.at(1, kAddress), QStringLiteral("-120"));
        bench.redo();
        QCOMPARE(bench.at(4, kSpeedNo), QStringLiteral("10"));
        // A new edit ends the redo of the clearing.
        bench.typeAt(2, kAddress, QStringLiteral("5"));
        bench.redo();
        QCOMPARE(bench.at(6, kDwell), QStringLiteral("50"));
        // The data set saw none of it.
        QCOMPARE(bench.records.data.steps(Axis::X)[0].address, 0u);
        QVERIFY(bench.messages.texts().empty());
    }

    // Edits stored with O K, and a grid filled anew, have nothing to undo.
    void storedOrRefilledEditsAreNotUndone() {
        Positions bench;
        bench.open();
        bench.typeAt(1, kAddress, QStringLiteral("12"));
        bench.click("1009");
        QCOMPARE(bench.messages.texts(), Texts{"Position address setting is completed."});
        bench.grid().setFocus();
        bench.undo();
        QCOMPARE(bench.at(1, kAddress), QStringLiteral("12"));

        bench.typeAt(2, kAddress, QStringLiteral("34"));
        bench.dialog->openForAxis(Axis::Y);  // refilled for the other axis
        bench.grid().setFocus();
        bench.undo();
        QCOMPARE(bench.at(2, kAddress), QStringLiteral("0"));
        QVERIFY(!bench.dialog->holdsUnstoredEdits());

        // O K stopped by a bad row keeps the history: the edits are still not all stored.
        bench.typeAt(3, kMCode, QStringLiteral("300"));
        bench.click("1009");
        bench.grid().setFocus();
        bench.undo();
        QCOMPARE(bench.at(3, kMCode), QStringLiteral("0"));
    }

    // Ctrl+Z in a cell's open editor belongs to that editor: the grid's history stays as it was.
    void ctrlZInAnOpenCellEditorIsTheEditorsOwn() {
        Positions bench;
        bench.open();
        bench.typeAt(1, kAddress, QStringLiteral("12"));
        bench.grid().setCurrentCell(2, kAddress);
        QTest::keyClicks(&bench.grid(), QStringLiteral("4"));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor != nullptr);
        QTest::keyClicks(editor, QStringLiteral("5"));
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(bench.at(1, kAddress), QStringLiteral("12"));
        QVERIFY(bench.grid().isEditing());
    }

    // A store or a check that a bad value stops leaves that cell current, selected and focused:
    // O K, the Store answer of the main window's question, and Write's check.
    void aBadValueGetsTheFocus_data() {
        QTest::addColumn<int>("how");  // 0 O K, 1 Store, 2 Write
        QTest::newRow("O K") << 0;
        QTest::newRow("Store") << 1;
        QTest::newRow("Write") << 2;
    }
    void aBadValueGetsTheFocus() {
        QFETCH(int, how);
        Positions bench;
        bench.open();
        QVERIFY(bench.grid().gridModel().setCellText(10, kSpeedNo, QStringLiteral("128")));
        bench.grid().setCurrentCell(1, kAddress);
        if (how == 0) {
            bench.click("1009");
        } else if (how == 1) {
            bench.messages.answers = {static_cast<std::size_t>(KeepWorkAnswer::Keep)};
            QVERIFY(!bench.dialog->settleUnstoredEdits());
        } else {
            bench.click("1001");
        }
        QCOMPARE(bench.messages.texts(),
                 Texts{"Speed No. out of range. (range:0 ~ 127) Wrong set step number is 9."});
        QCOMPARE(bench.grid().currentRow(), 10);
        QCOMPARE(bench.grid().currentColumn(), kSpeedNo);
        QCOMPARE(bench.selected(), (QList<QPoint>{QPoint(kSpeedNo, 10)}));
        QVERIFY(bench.grid().hasFocus());
    }

    void aBadSpeedGetsTheFocus_data() {
        QTest::addColumn<bool>("write");
        QTest::newRow("O K") << false;
        QTest::newRow("Write") << true;
    }
    void aBadSpeedGetsTheFocus() {
        QFETCH(bool, write);
        Speeds bench;
        bench.dialog->openEditor();
        QVERIFY(QTest::qWaitForWindowActive(bench.dialog.get()));
        QVERIFY(bench.type(37, QStringLiteral("20001")));
        bench.click(write ? "1001" : "1009");
        QCOMPARE(bench.messages.texts(),
                 Texts{"Speed data out of range. (range:0 ~20000) Wrong speed data is 37"});
        QCOMPARE(bench.grid().currentRow(), 4);
        QCOMPARE(bench.grid().currentColumn(), 8);
        QVERIFY(bench.grid().hasFocus());
    }

    // Export writes the table as the data set holds it, in the command line's format; the file comes
    // back through import unchanged, and the grid shows what came in.
    void exportThenImportKeepsTheTable() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("x.csv"));
        Positions bench;
        PositionTable& steps = bench.records.data.steps(Axis::X);
        steps[3] = PositionStep{0xA0, 2, {0, 0}, encodeSignMagnitude24(-5000), 12, 3, 10};
        bench.open();
        QVERIFY(bench.dialog->exportCsvFile(path));
        const QString written = readText(path);
        QVERIFY(written.startsWith(QString::fromLatin1(kPositionCsvHeader.data()) + QLatin1Char('\n')));
        QVERIFY2(written.contains(QStringLiteral("\n3,inc,dis,cont,valid,auto,-5000,12,3,10\n")),
                 qPrintable(written));
        QVERIFY(bench.messages.texts().empty());

        const PositionTable before = steps;
        steps = PositionTable{};
        bench.dialog->fillFromTable();
        QSignalSpy changed(bench.dialog.get(), &GridEditorDialog::dataSetChanged);
        QVERIFY(bench.dialog->importCsvFile(path));
        QCOMPARE(bench.messages.texts(), Texts{"Position address setting is completed."});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(steps[3].address, before[3].address);
        QCOMPARE(steps[3].flags, before[3].flags);
        QCOMPARE(steps[3].mode, before[3].mode);
        QCOMPARE(bench.at(4, kAddress), QStringLiteral("-5000"));
        QVERIFY(!bench.dialog->holdsUnstoredEdits());
    }

    // A file the import refuses changes neither the data set nor the grid, and says why once.
    void aRefusedImportChangesNothing_data() {
        QTest::addColumn<QByteArray>("content");  // empty: no file at all
        QTest::addColumn<QString>("message");     // how the one message begins
        QTest::newRow("M code out of range")
            << QByteArray::fromStdString(positionCsvWith(5, "5,abs,dis,cont,valid,single,0,300,0,0"))
            << "M Code out of range. (range:0 ~ 255) Wrong set step number is 5.";
        QTest::newRow("letters in the address")
            << QByteArray::fromStdString(positionCsvWith(7, "7,abs,dis,cont,valid,single,12a,0,0,0"))
            << "Position Address out of range. (range:-16744447 ~ 16744447). Step number is 7.";
        QTest::newRow("the speed table's header")
            << QByteArray("speed_no,speed\n0,5\n") << "The first line is not the header";
        QTest::newRow("no such file") << QByteArray() << "Can not open file";
        QTest::newRow("too large") << QByteArray(kPositionCsvHeader.data()) + "\n" +
                                          QByteArray(static_cast<qsizetype>(kLargestTableFile), '\n')
                                   << "Can not open file";
    }
    void aRefusedImportChangesNothing() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("in.csv"));
        if (!content.isEmpty()) {
            writeText(path, content.toStdString());
        }
        Positions bench;
        bench.records.data.steps(Axis::X)[5].mCode = 9;
        bench.open();
        bench.typeAt(8, kDwell, QStringLiteral("77"));  // an edit of the grid
        const AxisDataSet before = bench.records.data;
        QVERIFY(!bench.dialog->importCsvFile(path));
        QCOMPARE(bench.messages.texts().size(), std::size_t{1});
        QVERIFY2(QString::fromStdString(bench.messages.texts().front()).startsWith(message),
                 bench.messages.texts().front().c_str());
        const auto now = dataSetBytes(bench.records.data);
        const auto was = dataSetBytes(before);
        QVERIFY(std::equal(now.begin(), now.end(), was.begin()));
        QCOMPARE(bench.at(6, kMCode), QStringLiteral("9"));
        QCOMPARE(bench.at(8, kDwell), QStringLiteral("77"));
    }

    void speedsComeInAndGoOutToo() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("speed.csv"));
        Speeds bench;
        bench.records.data.speeds[37] = 1234;
        bench.dialog->openEditor();
        QVERIFY(bench.dialog->exportCsvFile(path));
        QVERIFY(readText(path).contains(QStringLiteral("\n37,1234\n")));

        // A whole table whose one speed is out of range: refused, nothing stored.
        writeText(path, readText(path)
                            .replace(QStringLiteral("\n37,1234\n"), QStringLiteral("\n37,20001\n"))
                            .toStdString());
        QVERIFY(!bench.dialog->importCsvFile(path));
        QCOMPARE(bench.messages.texts(),
                 Texts{"Speed data out of range. (range:0 ~20000) Wrong speed data is 37"});
        QCOMPARE(bench.records.data.speeds[37], std::uint16_t{1234});

        bench.messages.clear();
        std::string csv(kSpeedCsvHeader);
        csv += "\n";
        for (int n = 0; n < kSpeedCount; ++n) {
            csv += std::to_string(n) + "," + std::to_string(n * 10) + "\n";
        }
        writeText(path, csv);
        QVERIFY(bench.dialog->importCsvFile(path));
        QCOMPARE(bench.messages.texts(), Texts{"Speed data setup completed."});
        QCOMPARE(bench.records.data.speeds[37], std::uint16_t{370});
        QCOMPARE(bench.cell(37), QStringLiteral("370"));
    }

    // The context menu's Export offers "xpos.csv" and gives a typed name the suffix ".csv"; with
    // unstored edits it asks first, and Go on editing exports nothing.
    void theContextMenusExportAsksThenSavesWithTheSuffix() {
        QTemporaryDir folder;
        Positions bench;
        bench.open();
        bench.typeAt(1, kAddress, QStringLiteral("12"));
        bench.messages.answers = {static_cast<std::size_t>(KeepWorkAnswer::Stay)};
        bench.dialog->exportAction()->trigger();
        QCOMPARE(bench.messages.asked.size(), std::size_t{1});
        QVERIFY(QDir(folder.path()).isEmpty());

        bench.messages.answers = {static_cast<std::size_t>(KeepWorkAnswer::Keep)};
        DialogSeen seen;
        answerTheFileDialog(folder.path(), QStringLiteral("table"), &seen);
        bench.dialog->exportAction()->trigger();
        QVERIFY(seen.opened);
        QCOMPARE(seen.suffix, QStringLiteral("csv"));
        QCOMPARE(seen.offered, QStringLiteral("xpos.csv"));
        QVERIFY(readText(folder.filePath(QStringLiteral("table.csv")))
                    .contains(QStringLiteral("\n0,abs,dis,cont,invalid,single,12,")));
    }
};

}  // namespace axiora

QTEST_MAIN(axiora::GridEditorConveniencesTest)
#include "grid_editor_conveniences_qtest.moc"
