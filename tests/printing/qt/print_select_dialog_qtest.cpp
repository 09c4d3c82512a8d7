// The print selection dialog as a window: which boxes each module kind allows, the clicks on the
// item boxes, the From/To check with its message and focus, what OK hands to the job, OK without a
// printer, and "Print to PDF...".
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "printing/qt/print_select_dialog.h"
#include "printing/qt/print_select_ids.h"
#include "support/message_recorder.h"

namespace axiora {

using namespace print_select_id;

// Drives CPrintSelectDlg with simulated clicks and keys and reads the outcome from its controls,
// result(), selection(), pdfFile() and the recorded messages. The dialog is opened with show()
// rather than run modally, so a click returns straight to the test, and whether the dialog is
// still visible tells a refusal from an acceptance. Print setup, printer check and PDF file
// chooser are replaced by lambdas, which must be set before the click that needs them. Each test
// builds its own model, recorder and dialog, in that order, so that the first two outlive the
// dialog.
class PrintSelectDialogTest : public QObject {
    Q_OBJECT

  private:
    // Controls carry their numeric id as object name, in decimal. A missing one stops the whole
    // run through qFatal, because QVERIFY returns without a value and cannot be used in a function
    // that returns a pointer.
    template <typename T>
    static T* find(QWidget& dialog, int id) {
        auto* widget = dialog.findChild<T*>(QString::number(id));
        if (widget == nullptr) {
            qFatal("no control %d", id);
        }
        return widget;
    }
    static void click(QWidget& dialog, int id) {
        // The click goes near the top left corner, not to the middle as by default: a check box
        // reacts only on its mark and label, and the middle of a wide one may lie beyond them.
        QTest::mouseClick(find<QWidget>(dialog, id), Qt::LeftButton, {}, QPoint(4, 4));
    }
    static ModelSelection model(std::uint8_t kind, std::uint16_t typeCode = 1) {
        ModelSelection m;
        m.moduleKind = kind;
        m.moduleTypeCode = typeCode;
        return m;
    }

  private slots:
    void enablingByModuleKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("yItems");
        QTest::addColumn<bool>("xUnits");
        QTest::newRow("one-axis pulse") << 0 << false << false;
        QTest::newRow("two-axis pulse") << 1 << true << false;
        QTest::newRow("analog") << 3 << true << true;
    }

    void enablingByModuleKind() {
        QFETCH(int, kind);
        QFETCH(bool, yItems);
        QFETCH(bool, xUnits);
        const ModelSelection m = model(static_cast<std::uint8_t>(kind));
        test::MessageRecorder messages;
        CPrintSelectDlg dialog(m, "No title", nullptr, &messages);

        QCOMPARE(dialog.objectName(), QStringLiteral("187"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Positioning module Print"));
        for (const int id : {kXParameter, kXPosition, kSpeed}) {
            QVERIFY(find<QCheckBox>(dialog, id)->isEnabled());
        }
        QCOMPARE(find<QCheckBox>(dialog, kYParameter)->isEnabled(), yItems);
        QCOMPARE(find<QCheckBox>(dialog, kYPosition)->isEnabled(), yItems);
        for (const int id : kXUnits) {
            QCOMPARE(find<QCheckBox>(dialog, id)->isEnabled(), xUnits);
        }
        // The Y unit boxes start disabled for all three kinds, the analog one included, unlike the
        // X units.
        for (const int id : kYUnits) {
            QVERIFY(!find<QCheckBox>(dialog, id)->isEnabled());
        }
        // The range fields and their captions wait for their position box, and both position boxes
        // start unticked.
        for (const int id : {kXFrom, kXTo, kYFrom, kYTo, kXFromText, kXToText, kYFromText, kYToText}) {
            QVERIFY2(!find<QWidget>(dialog, id)->isEnabled(), qPrintable(QString::number(id)));
        }
        // Only "X Axis parameter" is ticked, the ranges are 0 to 15.
        for (const int id : {kYParameter, kXPosition, kYPosition, kSpeed}) {
            QVERIFY(!find<QCheckBox>(dialog, id)->isChecked());
        }
        QVERIFY(find<QCheckBox>(dialog, kXParameter)->isChecked());
        QCOMPARE(find<QLineEdit>(dialog, kXFrom)->text(), QStringLiteral("0"));
        QCOMPARE(find<QLineEdit>(dialog, kXTo)->text(), QStringLiteral("15"));
        QCOMPARE(find<QLineEdit>(dialog, kYFrom)->text(), QStringLiteral("0"));
        QCOMPARE(find<QLineEdit>(dialog, kYTo)->text(), QStringLiteral("15"));
        QCOMPARE(find<QLabel>(dialog, kFileName)->text(), QStringLiteral("No title"));
        // All three rows use the default type code 1 and expect the same name, even for the analog
        // kind: the name follows the type code, not the kind.
        QCOMPARE(find<QLabel>(dialog, kModuleName)->text(), QStringLiteral("[TA30 PULSE 2 Axes]"));
    }

    void oneAxisModuleCannotTickY() {
        const ModelSelection m = model(0);
        test::MessageRecorder messages;
        CPrintSelectDlg dialog(m, "a.pls", nullptr, &messages);
        dialog.show();
        // A disabled box ignores the mouse, so these clicks must leave both unticked.
        click(dialog, kYParameter);
        click(dialog, kYPosition);
        QVERIFY(!find<QCheckBox>(dialog, kYParameter)->isChecked());
        QVERIFY(!find<QCheckBox>(dialog, kYPosition)->isChecked());
    }

    void xParameterClickDisablesXUnits() {
        const ModelSelection m = model(3, 2);
        test::MessageRecorder messages;
        CPrintSelectDlg dialog(m, "a.pls", nullptr, &messages);
        dialog.show();
        QCOMPARE(find<QLabel>(dialog, kModuleName)->text(), QStringLiteral("[TA30 ANALOG 2 Axes]"));
        click(dialog, kXUnits[1]);  // "mm", while still enabled
        // The box starts ticked, so this click unticks it, which must disable the X units.
        click(dialog, kXParameter);
        for (const int id : kXUnits) {
            QVERIFY(!find<QCheckBox>(dialog, id)->isEnabled());
        }
        click(dialog, kXParameter);  // ticked again
        click(dialog, kSpeed);
        QVERIFY(dialog.isVisible());
        click(dialog, kOk);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Combining flags with | yields an int, while QCOMPARE wants the same type on both sides,
        // hence the cast.
        QCOMPARE(dialog.selection().items, std::uint8_t(kPrintXParameters | kPrintSpeeds));
        // The unit chosen before the boxes were disabled must still be the one handed over.
        QCOMPARE(dialog.selection().xUnits, kUnitMm);
    }

    void positionBoxEnablesItsRange() {
        const ModelSelection m = model(1);
        test::MessageRecorder messages;
        CPrintSelectDlg dialog(m, "a.pls", nullptr, &messages);
        dialog.show();
        click(dialog, kYPosition);
        for (const int id : {kYFrom, kYTo, kYFromText, kYToText}) {
            QVERIFY(find<QWidget>(dialog, id)->isEnabled());
        }
        QVERIFY(!find<QWidget>(dialog, kXFrom)->isEnabled());
        QLineEdit* to = find<QLineEdit>(dialog, kYTo);
        // With the old text selected, typing replaces the "15" instead of adding to it.
        to->selectAll();
        QTest::keyClicks(to, QStringLiteral("299"));
        // Unticking and ticking again must not reset the range: the 299 typed above is expected in
        // the selection below.
        click(dialog, kYPosition);
        QVERIFY(!find<QWidget>(dialog, kYTo)->isEnabled());
        click(dialog, kYPosition);
        click(dialog, kOk);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The X parameters are in because their box starts ticked, and the X range keeps its 0 to
        // 15 although X positions are not chosen. The extra parentheses keep the macro from
        // splitting the braces at their commas.
        QCOMPARE(dialog.selection(),
                 (PrintSelection{kPrintXParameters | kPrintYPositions, 0, 15, 0, 299, 0, 0}));
    }

    void stepFieldOutOfRange_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        // 300 is the first number past the range. The four rows try each field once, each with
        // another sort of bad text: too large, letters, empty, negative.
        QTest::newRow("X From 300") << kXFrom << QStringLiteral("300");
        QTest::newRow("X To letters") << kXTo << QStringLiteral("abc");
        QTest::newRow("Y From empty") << kYFrom << QString();
        QTest::newRow("Y To negative") << kYTo << QStringLiteral("-1");
    }

    void stepFieldOutOfRange() {
        QFETCH(int, field);
        QFETCH(QString, typed);
        const ModelSelection m = model(1);
        test::MessageRecorder messages;
        CPrintSelectDlg dialog(m, "a.pls", nullptr, &messages);
        dialog.show();
        // A field reports focus only in an active window, so the focus check at the end needs this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Both boxes are ticked so that all four fields are enabled; the other three keep valid
        // values, so just one message is due.
        click(dialog, kXPosition);
        click(dialog, kYPosition);
        QLineEdit* edit = find<QLineEdit>(dialog, field);
        // setText is not held to a validator as typed keys are, so the bad text reaches the check
        // made on OK.
        edit->setText(typed);
        click(dialog, kOk);
        QVERIFY(dialog.isVisible());
        // Rejected is also the value a QDialog starts with, so this shows only that OK was not
        // accepted; the visibility check shows that the dialog is still open.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(messages.texts(), std::vector<std::string>{"Please enter an integer between 0 and 299."});
        QVERIFY(edit->hasFocus());
    }

    void noItemTicked() {
        const ModelSelection m = model(1);
        test::MessageRecorder messages;
        CPrintSelectDlg dialog(m, "a.pls", nullptr, &messages);
        dialog.show();
        // This was the only ticked box, so no item is left.
        click(dialog, kXParameter);
        click(dialog, kOk);
        QVERIFY(dialog.isVisible());
        // The blank at the end belongs to the message and is compared too.
        QCOMPARE(messages.texts(), std::vector<std::string>{"Printing items are not specified. "});
        click(dialog, kCancel);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // The result was Rejected before Cancel as well, so it takes this check to show that the
        // dialog closed.
        QVERIFY(!dialog.isVisible());
    }

    void printSetupButtonRunsTheSetup() {
        const ModelSelection m = model(1);
        test::MessageRecorder messages;
        CPrintSelectDlg dialog(m, "a.pls", nullptr, &messages);
        int setups = 0;
        dialog.setPrintSetup([&setups] { ++setups; });
        dialog.show();
        QCOMPARE(find<QPushButton>(dialog, kPrintSetup)->text(), QStringLiteral("Print Setup"));
        click(dialog, kPrintSetup);
        QCOMPARE(setups, 1);
        QVERIFY(dialog.isVisible());
    }

    void okWithoutAPrinterSaysWhatToDoAndStaysOpen() {
        const ModelSelection m = model(1);
        test::MessageRecorder messages;
        CPrintSelectDlg dialog(m, "a.pls", nullptr, &messages);
        bool printer = false;
        // The lambda reads the variable by reference, so setting it to true later changes the
        // answer. That works only if the dialog asks again on each OK.
        dialog.setPrinterCheck([&printer] { return printer; });
        dialog.show();
        click(dialog, kOk);
        QVERIFY(dialog.isVisible());
        QCOMPARE(messages.texts(), std::vector<std::string>{
                                       "No printer is installed.\nChoose \"Print to PDF...\" to print into a "
                                       "PDF file, or \"Print Setup\" to choose a printer."});
        // Once a printer is there (chosen with "Print Setup", say), OK prints on it.
        printer = true;
        click(dialog, kOk);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // An empty file name tells the caller to use the printer and not a PDF file.
        QVERIFY(dialog.pdfFile().isEmpty());
        // Still the one message from the first OK: the second added none.
        QCOMPARE(messages.shown.size(), std::size_t{1});
    }

    void printToPdfChecksTheSelectionThenAsksForTheFile() {
        const ModelSelection m = model(1);
        test::MessageRecorder messages;
        CPrintSelectDlg dialog(m, "a.pls", nullptr, &messages);
        // The check always answers no, so accepting the dialog below shows that printing to PDF
        // does not depend on a printer.
        dialog.setPrinterCheck([] { return false; });
        QString answer;
        int asked = 0;
        dialog.setPdfFileChooser([&](QWidget* over) {
            ++asked;
            // The answer is given only if the dialog passes itself as the parent. With another
            // widget the chooser returns an empty name, which counts as no file, and the last step
            // would fail.
            return over == &dialog ? answer : QString();
        });
        dialog.show();
        QCOMPARE(find<QPushButton>(dialog, kPrintToPdf)->text(), QStringLiteral("Print to PDF..."));

        // A bad range is refused before any file is asked for.
        click(dialog, kXPosition);
        find<QLineEdit>(dialog, kXTo)->setText(QStringLiteral("300"));
        click(dialog, kPrintToPdf);
        QCOMPARE(asked, 0);
        QCOMPARE(messages.texts(), std::vector<std::string>{"Please enter an integer between 0 and 299."});
        // The range must be valid again, or the next click would stop at the same check and never
        // ask for a file.
        find<QLineEdit>(dialog, kXTo)->setText(QStringLiteral("20"));

        // No file given: the dialog stays open.
        click(dialog, kPrintToPdf);
        QCOMPARE(asked, 1);
        QVERIFY(dialog.isVisible());

        // The path is only compared below; the test prints nothing into it.
        answer = QStringLiteral("/tmp/steps.pdf");
        click(dialog, kPrintToPdf);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.pdfFile(), answer);
        QCOMPARE(dialog.selection().items, std::uint8_t(kPrintXParameters | kPrintXPositions));
        // The 20 put in after the refused 300 is what must reach the job.
        QCOMPARE(dialog.selection().xTo, std::uint16_t{20});
        QCOMPARE(messages.shown.size(), std::size_t{1});  // no word of the missing printer on this way
    }
};

}  // namespace axiora

// The macro supplies main() with the application object that widgets need. The moc file is
// included after it because a Q_OBJECT class defined in a .cpp file needs its generated code in
// the same file.
QTEST_MAIN(axiora::PrintSelectDialogTest)
#include "print_select_dialog_qtest.moc"
