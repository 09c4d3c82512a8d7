// The print job on a real printer object set to PDF output: the print font on a 600-dpi page, a
// document of all five items with the right number of pages, a file that cannot be written, and
// Cancel in "Now printing !" during a job of several items, which must leave no file at all.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "data/module_images.h"
#include "pages/qt/print_font.h"
#include "printing/qt/print_command.h"
#include "printing/qt/qt_print_device.h"
#include "support/message_recorder.h"

namespace axiora {

namespace {

// Runs print jobs on a QPrinter that writes PDF into a temporary directory and judges them by the
// returned result and by what is left on disk: page counts, directory listings, the bytes of an
// earlier file. A job enters through printSelection, given a printer or a QtPrintDevice that also
// reports the file result, or through CPrintCommand, which shows the selection dialog first.
// Dialog and job window live inside the call under test, so a timer started before the call does
// the clicking. Windows and controls are found by object name, so a changed name breaks these
// tests.
constexpr std::uint8_t kAllItems =
    kPrintXParameters | kPrintYParameters | kPrintXPositions | kPrintYPositions | kPrintSpeeds;

// Pages of a PDF file: its page objects.
int pdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened gives -1 rather than 0, so a missing file is not mistaken
        // for a PDF without pages.
        return -1;
    }
    const QByteArray bytes = file.readAll();
    int pages = 0;
    // The scan needs the page objects to stand uncompressed in the file with exactly this spacing.
    for (qsizetype at = bytes.indexOf("/Type /Page"); at >= 0; at = bytes.indexOf("/Type /Page", at + 1)) {
        // sizeof counts the closing zero, so 12 - 1 = 11 is the length of the text. The byte
        // behind a match tells a page from the page tree: "/Type /Pages" is followed by 's' here
        // and is not counted.
        const qsizetype after = at + qsizetype(sizeof("/Type /Page") - 1);
        if (after >= bytes.size() || bytes[after] != 's') {
            ++pages;
        }
    }
    return pages;
}

void pdfOutput(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
}

// Visibility is checked as well as the name, so a hidden window does not count. Null means no job
// window is showing, which the tests also use after a job to see that it is gone.
QWidget* printingWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("195") && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

}  // namespace

class PrintJobQtTest : public QObject {
    Q_OBJECT

  private slots:
    // The print font keeps its nominal size, 80 units high and 40 to a half-width character, in the
    // face the job picks and in any other: the faces the machine happens to have change no size.
    void printFontHasItsNominalSizeInAnyFace_data() {
        QTest::addColumn<QString>("family");
        QTest::newRow("job's face") << QString();
        QTest::newRow("system fixed face") << QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
        QTest::newRow("system face") << QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        // Qt replaces a family that is not installed with another face, so this row holds the size
        // against whatever the substitute is.
        QTest::newRow("a face nobody has") << QStringLiteral("No Such Face 4711");
    }

    void printFontHasItsNominalSizeInAnyFace() {
        QFETCH(QString, family);
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        pdfOutput(printer, dir.filePath(QStringLiteral("font.pdf")));
        // The font is made and measured for this printer in device units, so the resolution has to
        // be set before either step.
        printer.setResolution(kPrintResolution);
        const QFont font = makePrintFont(&printer, family);
        const QtPrintFont measured(font, &printer);
        // The tolerances allow for rounding in the face: with the nominal 80 by 40, heights from
        // 78 to 82 and widths from 39 to 41 pass.
        QVERIFY2(qAbs(measured.metrics().height - kPrintFontHeight) <= 2,
                 qPrintable(QString::number(measured.metrics().height)));
        QVERIFY2(qAbs(measured.textWidth("0") - kPrintFontWidth) <= 1,
                 qPrintable(QString::number(measured.textWidth("0"))));
        // Good metrics alone would not show that the face has a glyph for the digit.
        QVERIFY(QFontMetricsF(font, &printer).inFont(QLatin1Char('0')));
    }

    void allFiveItemsIntoAPdf() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("all.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        pdfOutput(printer, path);
        const AxisDataSet data = makeDefaultDataSet();
        // After the items come the X range and then the Y range, here 0 to 299 and 0 to 15.
        const PrintSelection selection{kAllItems, 0, 299, 0, 15, 0, 0};
        QCOMPARE(printSelection(printer, selection, data, "all.pls", nullptr), PrintJobResult::Ended);
        QVERIFY(QFileInfo(path).size() > 0);
        // X and Y parameters, five pages of X steps 0..299, one of Y steps 0..15, the speeds.
        QCOMPARE(pdfPageCount(path), 1 + 1 + 5 + 1 + 1);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("all.pdf")});
        QCOMPARE(printingWindow(), nullptr);
        // The test never sets the resolution itself, so this shows that the job does.
        QCOMPARE(printer.resolution(), kPrintResolution);
    }

    void positionRangePageCounts_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("pages");
        // Steps 0 to 59 are 60 steps and fill one page; 0 to 60 adds one more and needs a second.
        QTest::newRow("0-59") << 0 << 59 << 1;
        QTest::newRow("0-60") << 0 << 60 << 2;
        // 10 to 75 is 66 steps, so two pages.
        QTest::newRow("10-75") << 10 << 75 << 2;
        // A range given backwards must print as many pages as the same range in order.
        QTest::newRow("75-10") << 75 << 10 << 2;
    }

    void positionRangePageCounts() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, pages);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("steps.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        pdfOutput(printer, path);
        // The step fields are 16 bits wide and braces refuse a narrowing int, hence the casts.
        const PrintSelection selection{
            kPrintYPositions, 0, 0, static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(to), 0, 0};
        QCOMPARE(printSelection(printer, selection, makeDefaultDataSet(), "s.pls", nullptr),
                 PrintJobResult::Ended);
        QCOMPARE(pdfPageCount(path), pages);
    }

    void fileThatCannotBeWrittenPrintsNothing() {
        QTemporaryDir dir;
        // QTemporaryDir makes only its own folder, so the two folders in this path do not exist
        // and the file cannot be created.
        const QString path = dir.filePath(QStringLiteral("missing/folder/out.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        pdfOutput(printer, path);
        const PrintSelection selection{kPrintSpeeds, 0, 15, 0, 15, 0, 0};
        QCOMPARE(printSelection(printer, selection, makeDefaultDataSet(), "x.pls", nullptr),
                 PrintJobResult::NotStarted);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(printingWindow(), nullptr);
    }

    void commandCancelledInTheSelectionPrintsNothing() {
        SharedRecords records;
        records.model.moduleKind = 1;
        // The module name shown follows this code: 16 gives "[ANALOG]" below.
        records.model.moduleTypeCode = 16;
        QString shownFile;
        QString shownModule;
        // run() comes back only after the dialog closes, so the click is queued beforehand and
        // fires once the dialog handles events.
        QTimer::singleShot(0, this, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == QStringLiteral("187") && widget->isVisible()) {
                    // The labels are copied while the dialog exists and compared after run(),
                    // because a failed QCOMPARE in the lambda would leave only the lambda.
                    shownFile = widget->findChild<QLabel*>(QStringLiteral("6037"))->text();
                    shownModule = widget->findChild<QLabel*>(QStringLiteral("6036"))->text();
                    QTest::mouseClick(widget->findChild<QPushButton*>(QStringLiteral("2")), Qt::LeftButton);
                }
            }
        });
        CPrintCommand command;
        command.run(nullptr, records, "No title");
        QCOMPARE(shownFile, QStringLiteral("No title"));
        QCOMPARE(shownModule, QStringLiteral("[ANALOG]"));
        QCOMPARE(printingWindow(), nullptr);
    }

    // A PDF file is written as every file of the program: what is no ordinary file is refused
    // before a page is made (a FIFO is not waited on), and a PDF the disk cuts off leaves the
    // previous one whole.
    void aPdfFileIsWrittenWholeOrNotAtAll() {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("pages.pdf"));
        // Nobody opens this FIFO for reading, so an ordinary blocking open for writing would hang
        // the test instead of failing it.
        QVERIFY(mkfifo(fifo.toLocal8Bit().constData(), 0644) == 0);
        QPrinter printer(QPrinter::HighResolution);
        pdfOutput(printer, fifo);
        QtPrintDevice device(printer);
        const PrintSelection speeds{kPrintSpeeds, 0, 15, 0, 15, 0, 0};
        QCOMPARE(printSelection(device, speeds, makeDefaultDataSet(), "f.pls", nullptr),
                 PrintJobResult::NotStarted);
        QCOMPARE(device.fileResult(), FileResult::CannotCreate);
        QCOMPARE(device.fileFailure().cause, FileCause::Fifo);
        QCOMPARE(QString::fromStdString(fileMessage(device.fileResult(), device.fileFailure())),
                 "Cannot make file\nIt is a FIFO (named pipe), not a file.\n" + fifo);

        const QString path = dir.filePath(QStringLiteral("previous.pdf"));
        // The device was built before this change, so the job must take the file name from the
        // printer as it stands when the job starts.
        pdfOutput(printer, path);
        QCOMPARE(printSelection(device, speeds, makeDefaultDataSet(), "f.pls", nullptr),
                 PrintJobResult::Ended);
        // The same device reported CannotCreate for the job before, so the result must belong to
        // the latest job.
        QCOMPARE(device.fileResult(), FileResult::Done);
        const QByteArray previous = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // A write past the size limit raises SIGXFSZ, whose default action ends the process. With
        // that action in place the test survives only if the writing code deals with the signal
        // itself.
        const auto handler = std::signal(SIGXFSZ, SIG_DFL);
        rlimit limited = saved;
        // Only the soft limit drops; the hard limit stays, so that an ordinary user may raise the
        // soft one again afterwards.
        limited.rlim_cur = 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        const PrintSelection all{kAllItems, 0, 299, 0, 15, 0, 0};
        const PrintJobResult cut = printSelection(device, all, makeDefaultDataSet(), "f.pls", nullptr);
        // Limit and handler go back before the next check, since a failed QCOMPARE returns at once
        // and would leave later tests with 1024-byte files.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, handler);
        QCOMPARE(cut, PrintJobResult::Failed);
        QCOMPARE(device.fileFailure().cause, FileCause::SizeLimit);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), previous);
        // Hidden entries are listed to catch a leftover temporary file, and System is needed
        // because QDir counts a FIFO among the system files. The FIFO must still be there, neither
        // removed nor replaced.
        QCOMPARE(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            (QStringList{QStringLiteral("pages.pdf"), QStringLiteral("previous.pdf")}));
    }

    // "Print to PDF..." in the selection prints the chosen items into the file it names, printer or
    // not; a file that cannot be written is reported.
    void commandPrintsIntoTheChosenPdf_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("written");
        QTest::newRow("a writable folder") << QStringLiteral("chosen.pdf") << true;
        QTest::newRow("a folder that is not there") << QStringLiteral("missing/chosen.pdf") << false;
    }

    void commandPrintsIntoTheChosenPdf() {
        QFETCH(QString, name);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        SharedRecords records;
        records.model.moduleKind = 1;
        test::MessageRecorder messages;
        CPrintCommand command;
        // The chooser answers with the path directly, so no file dialog opens that the test would
        // have to operate.
        command.setPdfFileChooser([&path](QWidget*) { return path; });
        QTimer::singleShot(0, this, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == QStringLiteral("187") && widget->isVisible()) {
                    widget->findChild<QCheckBox*>(QStringLiteral("6032"))->click();  // and the speeds
                    widget->findChild<QPushButton*>(QStringLiteral("6062"))->click();
                }
            }
        });
        command.run(nullptr, records, "No title", &messages);
        if (written) {
            // The X parameters are ticked when the dialog opens and the click added the speeds:
            // one page each.
            QCOMPARE(pdfPageCount(path), 2);
            QVERIFY(messages.shown.empty());
        } else {
            QVERIFY(!QFile::exists(path));
            // The message names the file and why it could not be made.
            QCOMPARE(messages.texts().size(), std::size_t{1});
            const QString said = QString::fromStdString(messages.texts().front());
            QVERIFY2(said.startsWith(QStringLiteral("Cannot make file\n")), qPrintable(said));
            QVERIFY2(said.endsWith(QDir::toNativeSeparators(path)), qPrintable(said));
        }
        QCOMPARE(printingWindow(), nullptr);
    }

    void cancelDuringAJobLeavesLaterItemsUnprinted() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cancelled.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        pdfOutput(printer, path);
        // The device is built here rather than inside printSelection, so that the timer can read
        // its page count while the job runs.
        QtPrintDevice device(printer);

        // While the job handles its events: once the first item's page exists, press Cancel.
        int pagesAtCancel = -1;
        bool windowSeen = false;
        QTimer user;
        // A zero interval fires on each pass of the event loop, so it gets its turn whenever the
        // job handles events.
        user.setInterval(0);
        connect(&user, &QTimer::timeout, this, [&] {
            QWidget* window = printingWindow();
            windowSeen = windowSeen || window != nullptr;
            if (pagesAtCancel < 0 && window != nullptr && device.pageCount() >= 1) {
                auto* cancel = window->findChild<QPushButton*>(QStringLiteral("2"));
                // A failed check here leaves only the lambda and the job runs on uncancelled; the
                // checks after the job then have to fail as well.
                QVERIFY(cancel != nullptr);
                QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
                pagesAtCancel = device.pageCount();
                QTest::mouseClick(cancel, Qt::LeftButton);
            }
        });
        user.start();
        const PrintSelection selection{kAllItems, 0, 299, 0, 15, 0, 0};
        const PrintJobResult result =
            printSelection(device, selection, makeDefaultDataSet(), "c.pls", nullptr);
        user.stop();

        QVERIFY(windowSeen);
        QCOMPARE(result, PrintJobResult::Aborted);
        // The whole document has nine pages (1 + 1 + 5 + 1 + 1), so 1 to 8 proves that Cancel came
        // in the middle of the job.
        QVERIFY2(pagesAtCancel >= 1 && pagesAtCancel < 9, qPrintable(QString::number(pagesAtCancel)));
        QVERIFY(!QFile::exists(path));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QCOMPARE(printingWindow(), nullptr);

        // The printer is fine for the next job.
        const PrintSelection speeds{kPrintSpeeds, 0, 15, 0, 15, 0, 0};
        // The same printer still names the path whose file was just found absent, so the page
        // counted next can come only from this job.
        QCOMPARE(printSelection(printer, speeds, makeDefaultDataSet(), "c.pls", nullptr),
                 PrintJobResult::Ended);
        QCOMPARE(pdfPageCount(path), 1);
    }
};

}  // namespace axiora

QTEST_MAIN(axiora::PrintJobQtTest)
#include "print_job_qtest.moc"
