// The communication log window: the filter by kind (a failure shows with its kind or with
// "Failures"), Pause and Clear, the bound of the log, a burst of lines taken in one update, and
// Save As writing the lines shown, whole or not at all.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "serial/comm_log.h"
#include "serial/qt/comm_log_model.h"
#include "serial/qt/comm_log_window.h"
#include "support/message_recorder.h"

namespace axiora {

namespace {

// Each test fills a CommLog, puts a CCommLogWnd over it and reads the rows back from the table's
// model, so log, window and filter are checked together. Lines logged before the window is built
// show at once; after lines are logged to an open window, refresh() has to run before the rows are
// read. Controls are found by object name and driven as a user would, by ticking boxes or clicking
// buttons. The message recorder takes the place of message boxes, so a failed save can be checked
// without anyone closing a dialog.
LogLine line(std::string meaning, TrafficKind kind, bool failure = false, std::uint32_t atMs = 0) {
    LogLine l;
    l.atMs = atMs;
    l.direction = LogDirection::Reply;
    l.path = FramePath::Direct;
    l.kind = kind;
    l.failure = failure;
    l.bytes = {0x06};
    l.meaning = std::move(meaning);
    return l;
}

// Looks a child up by type and object name. A missing one ends the whole run through qFatal, since
// QVERIFY returns without a value and can't be used in a function that returns one; callers may
// therefore use the result without a null check.
template <typename T>
T* control(QWidget& window, const char* name) {
    T* widget = window.findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr) {
        qFatal("control %s missing", name);
    }
    return widget;
}

// The meanings of the rows the window shows, top to bottom.
QStringList shownMeanings(CCommLogWnd& window) {
    QStringList texts;
    // Asks the model attached to the view and not the log, so lines the filter leaves out are
    // absent here.
    QAbstractItemModel* model = window.table().model();
    for (int row = 0; row < model->rowCount(); ++row) {
        texts << model->index(row, CommLogModel::Meaning).data().toString();
    }
    return texts;
}

}  // namespace

// Every slot builds its own log, recorder and window, so no lines or filter states pass from one
// test to the next.
class CommLogWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void filterShowsTheChosenKindsAndTheirFailures() {
        CommLog log;
        test::MessageRecorder messages;
        // One line of each kind plus a failed Status line, the only one that two boxes can bring
        // into view.
        log.addLine(line("status ok", TrafficKind::Status));
        log.addLine(line("status NAK", TrafficKind::Status, true));
        log.addLine(line("write ok", TrafficKind::Transfer));
        log.addLine(line("command ok", TrafficKind::Command));
        log.addLine(line("identification", TrafficKind::Detection));
        log.addLine(line("COM2 opened", TrafficKind::Other));
        CCommLogWnd window(log, messages);
        // All six lines show before a box is touched, so the boxes start out checked.
        QCOMPARE(window.table().model()->rowCount(), 6);

        // Only "status ok" goes: "status NAK" is a Status line too, but the failures box still
        // lets it through, which leaves five rows.
        control<QCheckBox>(window, "showStatus")->setChecked(false);
        QCOMPARE(shownMeanings(window),
                 (QStringList{"status NAK", "write ok", "command ok", "identification", "COM2 opened"}));
        // With both its kind and the failures box off, nothing admits "status NAK" any more.
        control<QCheckBox>(window, "showFailures")->setChecked(false);
        QCOMPARE(shownMeanings(window),
                 (QStringList{"write ok", "command ok", "identification", "COM2 opened"}));
        control<QCheckBox>(window, "showTransfers")->setChecked(false);
        control<QCheckBox>(window, "showCommands")->setChecked(false);
        control<QCheckBox>(window, "showDetection")->setChecked(false);
        // A line of kind Other stays although all five boxes used here are off.
        QCOMPARE(shownMeanings(window), QStringList{"COM2 opened"});
        // Only failures: the failed status line is back.
        control<QCheckBox>(window, "showFailures")->setChecked(true);
        QCOMPARE(shownMeanings(window), (QStringList{"status NAK", "COM2 opened"}));
        // The total counts the lines in the log, not those that pass the filter. Only the start is
        // compared because the label can carry more text, such as the pause notice.
        QVERIFY(control<QLabel>(window, "count")->text().startsWith(QStringLiteral("2 of 6 lines shown")));
    }

    void pauseKeepsNothingUntilResumedAndClearEmptiesTheLog() {
        CommLog log;
        test::MessageRecorder messages;
        CCommLogWnd window(log, messages);
        log.addLine(line("before", TrafficKind::Status));
        window.refresh();
        QTest::mouseClick(control<QPushButton>(window, "pause"), Qt::LeftButton);
        // The paused state is held by the log itself, so lines are turned away in addLine() and
        // not merely hidden by the window.
        QVERIFY(log.paused());
        log.addLine(line("while paused", TrafficKind::Status));
        window.refresh();
        QCOMPARE(shownMeanings(window), QStringList{"before"});
        QVERIFY(
            control<QLabel>(window, "count")->text().contains(QStringLiteral("Paused: 1 lines not kept")));
        // The same button resumes. The line logged during the pause was dropped for good, so the
        // next refresh adds "after" directly behind "before".
        QTest::mouseClick(control<QPushButton>(window, "pause"), Qt::LeftButton);
        log.addLine(line("after", TrafficKind::Status));
        window.refresh();
        QCOMPARE(shownMeanings(window), (QStringList{"before", "after"}));

        QTest::mouseClick(control<QPushButton>(window, "clear"), Qt::LeftButton);
        // The rows are gone without a refresh() call, so the click updates the table as well as
        // the log.
        QCOMPARE(window.table().model()->rowCount(), 0);
        // A line logged after Clear must still be picked up: the window may not go on counting
        // from the lines it had shown before.
        log.addLine(line("new", TrafficKind::Status));
        window.refresh();
        QCOMPARE(shownMeanings(window), QStringList{"new"});
    }

    void theLogKeepsItsBoundAndABurstIsOneUpdate() {
        CommLog log(50);
        test::MessageRecorder messages;
        CCommLogWnd window(log, messages);
        // The spies are attached after the window is built, so its initial fill is not counted.
        // Their counts are never reset and add up over the whole test.
        QSignalSpy inserted(window.table().model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(window.table().model(), &QAbstractItemModel::rowsRemoved);
        for (int i = 0; i < 30; ++i) {
            log.addLine(line(std::to_string(i), TrafficKind::Transfer));
        }
        window.refresh();
        // Thirty lines give one rowsInserted signal, not thirty, so the view does its work once
        // per refresh.
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(window.table().model()->rowCount(), 30);

        // 40 more: the 20 oldest drop out, in one removal and one insertion.
        for (int i = 30; i < 70; ++i) {
            log.addLine(line(std::to_string(i), TrafficKind::Transfer));
        }
        window.refresh();
        // 30 + 40 = 70 lines against a bound of 50 puts 20 out, the lines "0" to "19". The
        // insertion count of 2 includes the one from the first burst.
        QCOMPARE(removed.count(), 1);
        QCOMPARE(inserted.count(), 2);
        const QStringList shown = shownMeanings(window);
        QCOMPARE(shown.size(), 50);
        QCOMPARE(shown.front(), QStringLiteral("20"));
        QCOMPARE(shown.back(), QStringLiteral("69"));

        // More lines than the bound between two updates: every row is new.
        for (int i = 70; i < 200; ++i) {
            log.addLine(line(std::to_string(i), TrafficKind::Transfer));
        }
        window.refresh();
        // 130 lines arrived, "70" to "199", and the log keeps the last 50, so none of the rows
        // shown before survives and the first is 200 - 50 = "150".
        const QStringList after = shownMeanings(window);
        QCOMPARE(after.size(), 50);
        QCOMPARE(after.front(), QStringLiteral("150"));
        QCOMPARE(after.back(), QStringLiteral("199"));
    }

    void saveWritesTheLinesShownOrNothing() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        CommLog log;
        test::MessageRecorder messages;
        log.addLine(line("status X", TrafficKind::Status, false, 1200));
        log.addLine(line("ACK", TrafficKind::Transfer, false, 1250));
        CCommLogWnd window(log, messages);
        // Hides the first line, so the file shows whether saving follows the filter or writes the
        // whole log.
        control<QCheckBox>(window, "showStatus")->setChecked(false);

        const QString path = folder.filePath(QStringLiteral("log.txt"));
        QVERIFY(window.saveTo(path));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The exact text fixes the layout: time, direction, path, bytes in hex, the same bytes as
        // characters, then the meaning. Byte 06 is not printable and stands as a dot.
        QCOMPARE(QString::fromLatin1(saved.readAll()),
                 QStringLiteral("    1250 ms  <- direct  06  |.|  ACK\n"));
        QVERIFY(messages.shown.empty());

        // A folder that does not exist: the message, and no file.
        const QString nowhere = folder.filePath(QStringLiteral("missing/log.txt"));
        QVERIFY(!window.saveTo(nowhere));
        // The program's message for a file that cannot be written, as every save shows it.
        QCOMPARE(messages.texts().size(), std::size_t{1});
        QVERIFY(QString::fromStdString(messages.texts().front()).contains(QStringLiteral("log.txt")));
        QVERIFY(!QFile::exists(nowhere));
    }
};

}  // namespace axiora

QTEST_MAIN(axiora::CommLogWindowTest)
#include "comm_log_window_qtest.moc"
