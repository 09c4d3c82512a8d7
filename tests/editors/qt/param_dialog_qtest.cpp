// The axis parameter editor on the screen, over the simulated PLC: caption and form of each axis,
// the origin return methods a one-axis module lacks, OK (validation bounds, focus, the zone rule,
// the dialog staying open), the offline refusals of Write and Read, and Write and Read through the
// simulator on both access paths, including a read that fails and must change nothing, and Cancel
// during a Write or Read over a paced line.
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/module_images.h"
#include "data/sign_magnitude.h"
#include "editors/qt/param_dialog.h"
#include "line/qt/line_desk.h"
#include "records/shared_records.h"
#include "serial/comm_settings.h"
#include "sim/simulated_port.h"
#include "support/cancel_checks.h"
#include "support/holding_clock.h"
#include "support/message_recorder.h"
#include "support/parameter_sets.h"
#include "support/virtual_clock.h"

namespace axiora::test {
namespace {

using test::unusualParameters;

// Two sets count as equal when they pack to the same image. Padding in the struct cannot cause a
// difference, and a field that packParameters left out would go unnoticed here.
bool sameParameters(const AxisParameters& a, const AxisParameters& b) {
    return packParameters(a) == packParameters(b);
}

// Copies the image into a vector, the type in which moduleImage() returns the module's memory, so
// QCOMPARE can take the two side by side.
std::vector<std::uint8_t> imageBytes(const AxisParameters& p) {
    const ParameterImage image = packParameters(p);
    return {image.begin(), image.end()};
}

// The window's event loop runs while the exchanges wait, as in the program.

// A line at 9600 baud that the module paces byte by byte, on the system clock: an exchange lasts
// long enough for the event loop to run many times while it waits.
sim::SimConfig pacedLine() {
    // With ten or eleven bits to a character, 9600 baud means a little over 1 ms per byte, which
    // leaves a timer of 1 ms many chances to fire during one exchange.
    sim::SimConfig config;
    config.lineRate = true;
    config.baud = 9600;
    return config;
}

}  // namespace

class ParamDialogTest : public QObject {
    Q_OBJECT

  private:
    // The records of a running program with an online selection, the simulated PLC (a two-axis module
    // in slot 0, answering both paths) and the dialog for one axis.
    struct Bench {
        // The selection is filled in before the dialog is built because the form depends on it:
        // the module kind decides which origin methods are enabled. Changes made to the records
        // afterwards still reach the dialog's commands, which the offline and monitoring tests
        // rely on.
        Bench(Axis axis = Axis::X, std::uint8_t moduleKind = 1, AccessPath path = AccessPath::ViaCpu) {
            records.model.moduleKind = moduleKind;
            records.model.accessPath = path;
            records.model.slot = 0;
            records.model.onlineSelected = true;
            open(axis);
        }
        // Builds a new dialog that loads its form from the records as they are now. The old dialog
        // is destroyed once the new one exists, so text not stored is lost, and pointers from
        // field(), radio() or button() must not be kept across a call.
        void open(Axis axis) {
            dialog =
                std::make_unique<CAxisParamDlg>(axis, TransferEnvironment{records, ports, clock, messages});
        }
        QLineEdit* field(ParamField f) { return dialog->field(f); }
        // QLineEdit does not apply a validator to text given to setText(), so values out of range
        // and letters get into the field and it is up to OK or Write to refuse them.
        void type(ParamField f, const char* value) { field(f)->setText(QString::fromLatin1(value)); }
        QString shown(ParamField f) { return field(f)->text(); }
        QRadioButton* radio(int id) { return dialog->radioButton(id); }
        QPushButton* button(int id) { return dialog->findChild<QPushButton*>(QString::number(id)); }
        // The button's handler runs before click() returns, so a test can check the outcome on the
        // next line. On a disabled button click() does nothing, and an id without a button would
        // dereference null.
        void click(int id) { button(id)->click(); }
        QProgressBar* bar() { return dialog->findChild<QProgressBar*>(QStringLiteral("1008")); }
        QLabel* statusLine() { return dialog->findChild<QLabel*>(QStringLiteral("1052")); }
        // Direct access to the memory of the module in slot 0, past the serial line, so setting up
        // or inspecting the module does not add to requests().
        sim::ModuleMemory& module() { return ports.simulator().plc().moduleInSlot(0)->memory(); }
        std::vector<std::uint8_t> moduleImage(Axis axis) {
            const auto bytes =
                module().bytes(axis == Axis::X ? DataArea::XParameters : DataArea::YParameters);
            return {bytes.begin(), bytes.end()};
        }
        // A failed QVERIFY returns only from this helper: the test is marked as failed, but its
        // remaining lines still run.
        void putInModule(Axis axis, const AxisParameters& p) {
            const ParameterImage image = packParameters(p);
            QVERIFY(
                module().write(axis == Axis::X ? DataArea::XParameters : DataArea::YParameters, 0, image));
        }
        // Counts what reached the simulated PLC; zero proves that a command was refused before
        // anything was sent.
        std::uint64_t requests() { return ports.simulator().requestCount(); }

        // The order of these members matters. The ports are built from the clock and the
        // configuration, so both come first, and the dialog comes last so that it is destroyed
        // before the records, ports, clock and messages it works with.
        VirtualClock clock;
        sim::SimConfig config;
        sim::SimulatedPortFactory ports{config, clock};
        MessageRecorder messages;
        SharedRecords records;
        std::unique_ptr<CAxisParamDlg> dialog;
    };

    // The same over the paced line, the dialog on the screen.
    struct PacedBench {
        explicit PacedBench(AccessPath path) {
            records.model.moduleKind = 1;
            records.model.accessPath = path;
            records.model.slot = 0;
            records.model.onlineSelected = true;
            records.comm.baudIndex = path == AccessPath::ViaCpu ? kCpuBaudIndex : kDirectBaudIndex;
        }
        void open() {
            dialog = std::make_unique<CAxisParamDlg>(
                Axis::X, TransferEnvironment{records, ports, clock, messages}, nullptr, &line);
            dialog->show();
        }
        QPushButton* button(int id) { return dialog->findChild<QPushButton*>(QString::number(id)); }
        sim::ModuleMemory& module() { return ports.simulator().plc().moduleInSlot(0)->memory(); }
        std::vector<std::uint8_t> moduleImage() {
            const auto bytes = module().bytes(DataArea::XParameters);
            return {bytes.begin(), bytes.end()};
        }
        // True when no port holds the line: a new one opens.
        bool lineFree() { return test::lineFree(ports, records.comm); }

        HoldingClock clock;
        sim::SimulatedPortFactory ports{pacedLine(), clock};
        MessageRecorder messages;
        SharedRecords records;
        LineDesk line{true};
        std::unique_ptr<CAxisParamDlg> dialog;
    };

  private slots:
    void opensWithItsFormForTheXAxis() {
        Bench bench;
        QCOMPARE(bench.dialog->objectName(), QStringLiteral("9005"));
        QCOMPARE(bench.dialog->windowTitle(), QStringLiteral("X Axis Parameter set(PULSE)"));
        QCOMPARE(bench.button(1001)->text(), QStringLiteral("Write"));
        QCOMPARE(bench.button(1002)->text(), QStringLiteral("Read"));
        QCOMPARE(bench.button(1)->text(), QStringLiteral("OK"));
        QCOMPARE(bench.button(2)->text(), QStringLiteral("Cancel"));
        QCOMPARE(bench.bar()->minimum(), 0);
        QCOMPARE(bench.bar()->maximum(), 1);
        QCOMPARE(bench.bar()->value(), 0);
        QVERIFY(bench.statusLine()->text().isEmpty());

        // The defaults, decoded.
        QCOMPARE(bench.shown(ParamField::AccelTime), QStringLiteral("100"));
        QCOMPARE(bench.shown(ParamField::LowerLimit), QStringLiteral("-16744447"));
        QVERIFY(bench.radio(1025)->isChecked());  // M code "None"
        QVERIFY(bench.radio(1045)->isChecked());  // origin direction "Backward"
        QVERIFY(bench.radio(1021)->isChecked());  // "B Type"
        QVERIFY(bench.radio(1027)->isChecked());  // rotation "Forward"
    }

    // The fields and the buttons of the radio groups, each by its resource id, in the order the tab
    // key follows, which is the order in which they are exchanged and validated.
    void theTabKeyFollowsTheExchangeOrder() {
        Bench bench;
        QStringList chain;
        for (QWidget* w = bench.dialog->nextInFocusChain(); w != bench.dialog.get();
             w = w->nextInFocusChain()) {
            if (qobject_cast<QLineEdit*>(w) != nullptr || qobject_cast<QRadioButton*>(w) != nullptr) {
                chain << w->objectName();
            }
        }
        QStringList exchangeOrder;
        for (const int id : {1000, 1004, 1013, 1010, 1037, 1038, 1032, 1016, 1023, 1024, 1025, 1040,
                             1042, 6025, 6026, 1029, 1056, 1044, 1045, 1058, 1048, 1054, 1007, 1080,
                             1078, 1084, 1082, 1088, 1086, 1027, 1028, 1021, 1020, 1090}) {
            exchangeOrder << QString::number(id);
        }
        QCOMPARE(chain, exchangeOrder);
    }

    // Each radio button, found by its resource id, stands for its index in its group.
    void eachRadioButtonSelectsItsIndex_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("Output Dir.") << int(ParamGroup::OutputDirection) << QList<int>{1021, 1020};
        QTest::newRow("M Code Mode") << int(ParamGroup::MCodeMode) << QList<int>{1023, 1024, 1025};
        QTest::newRow("Rotation") << int(ParamGroup::Rotation) << QList<int>{1027, 1028};
        QTest::newRow("origin return method")
            << int(ParamGroup::OriginMethod) << QList<int>{1040, 1042, 6025, 6026};
        QTest::newRow("origin Direction") << int(ParamGroup::OriginDirection) << QList<int>{1044, 1045};
    }
    void eachRadioButtonSelectsItsIndex() {
        QFETCH(int, group);
        QFETCH(QList<int>, ids);
        const auto which = static_cast<ParamGroup>(group);
        Bench bench;
        bench.dialog->show();
        QCOMPARE(qsizetype(layoutOf(which).count), ids.size());
        for (qsizetype index = 0; index < ids.size(); ++index) {
            QRadioButton* button = bench.radio(ids[index]);
            QVERIFY2(button != nullptr, qPrintable(QString::number(ids[index])));
            QCOMPARE(button->text(), QString::fromUtf8(text(layoutOf(which).captions[index]).data()));
            button->setEnabled(true);  // the last two methods are not offered by every module
            button->click();
            QCOMPARE(bench.dialog->shownScreen().indexOf(which), int(index));
            QCOMPARE(bench.dialog->radioButton(which, std::size_t(index)), button);
        }
    }

    void theYEditorShowsTheYAxisThenXShowsXAgain() {
        Bench bench(Axis::Y);
        bench.records.data.params(Axis::X).accelerationTime = 111;
        bench.records.data.params(Axis::Y) = unusualParameters();
        bench.open(Axis::Y);
        QCOMPARE(bench.dialog->windowTitle(), QStringLiteral("Y Axis Parameter set(PULSE)"));
        QCOMPARE(bench.shown(ParamField::AccelTime), QStringLiteral("1"));
        QCOMPARE(bench.shown(ParamField::Compensation), QStringLiteral("-999"));
        QVERIFY(bench.radio(1020)->isChecked());  // "A Type"
        QVERIFY(bench.radio(1028)->isChecked());  // rotation "Backward"
        QVERIFY(bench.radio(6025)->isChecked());

        bench.open(Axis::X);
        QCOMPARE(bench.dialog->windowTitle(), QStringLiteral("X Axis Parameter set(PULSE)"));
        QCOMPARE(bench.shown(ParamField::AccelTime), QStringLiteral("111"));
    }

    void theDataSetCommandMarksTheEditorOpenWhileItRuns() {
        Bench bench;
        std::vector<std::int32_t> markers;
        QString caption;
        std::vector<std::int32_t> markersWhileOpen;
        // The timer must be set before the command starts, because runForCommand returns only
        // after the dialog has closed. The dialog's own event loop then fires it, and the click on
        // "Cancel" inside is what lets the call return.
        QTimer::singleShot(0, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* running = qobject_cast<CAxisParamDlg*>(top);
                // The bench's own dialog is a top-level widget of the same class but is not shown,
                // so visibility tells the running one apart.
                if (running != nullptr && running->isVisible()) {
                    caption = running->windowTitle();
                    // A copy taken while the dialog runs: it holds only the opening marker,
                    // whereas `markers` also receives kNoEditorOpen once the dialog has closed.
                    markersWhileOpen = markers;
                    running->findChild<QPushButton*>(QStringLiteral("2"))->click();
                }
            }
        });
        CAxisParamDlg::runForCommand(
            Command::YAxisParameter,
            TransferEnvironment{bench.records, bench.ports, bench.clock, bench.messages}, nullptr,
            [&](std::int32_t marker) { markers.push_back(marker); });

        QCOMPARE(caption, QStringLiteral("Y Axis Parameter set(PULSE)"));
        QCOMPARE(markersWhileOpen, std::vector<std::int32_t>{32776});
        QCOMPARE(markers, (std::vector<std::int32_t>{32776, kNoEditorOpen}));
        // While the marker names it, the Data Set menu checks the item.
        const EnableInputs open = enableInputsOf(bench.records.model, bench.records.monitor, 32776);
        QVERIFY(commandUiState(Command::YAxisParameter, open).checked);
        QVERIFY(!commandUiState(Command::XAxisParameter, open).checked);
    }

    void onlyTheTwoAxisPulseModuleOffersTheLastTwoMethods_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("offered");
        QTest::newRow("Pulse 1") << 0 << false;
        QTest::newRow("Pulse 2") << 1 << true;
        QTest::newRow("analog") << 3 << false;
    }
    void onlyTheTwoAxisPulseModuleOffersTheLastTwoMethods() {
        QFETCH(int, kind);
        QFETCH(bool, offered);
        Bench bench(Axis::X, static_cast<std::uint8_t>(kind));
        QCOMPARE(bench.radio(6025)->isEnabled(), offered);
        QCOMPARE(bench.radio(6026)->isEnabled(), offered);
        // The other two methods tested, 1040 and 1042, must stay enabled for each module kind.
        QVERIFY(bench.radio(1040)->isEnabled());
        QVERIFY(bench.radio(1042)->isEnabled());
    }

    void okStoresTheFormAndTheDialogStaysOpen() {
        Bench bench;
        QSignalSpy changed(bench.dialog.get(), &CAxisParamDlg::dataSetChanged);
        // Shown so that the visibility check after OK means something; a dialog that was not shown
        // would be invisible in any case.
        bench.dialog->show();
        bench.type(ParamField::AccelTime, "250");
        bench.type(ParamField::UpperLimit, "-100");
        bench.type(ParamField::Compensation, "-999");
        bench.radio(1024)->click();  // M code "After"
        bench.radio(1042)->click();
        bench.radio(1020)->click();  // "A Type"
        bench.click(1);

        QVERIFY(bench.dialog->isVisible());
        QCOMPARE(bench.messages.texts(), std::vector<std::string>{"Parameter setting is completed."});
        QCOMPARE(changed.count(), 1);
        const AxisParameters& x = bench.records.data.params(Axis::X);
        QCOMPARE(int(x.accelerationTime), 250);
        // -100 in sign and magnitude: bit 24 set for the minus sign, plus 0x64 for 100.
        QCOMPARE(x.upperLimit, 0x01000064u);
        // -999 in the 16-bit form: 0x8000 for the sign plus 0x3E7 for 999.
        QCOMPARE(int(x.originCompensation), 0x83E7);
        QCOMPARE(int(x.mCodeMode), 1);
        QCOMPARE(int(x.originMethod), 1);
        // Only the click on "A Type" changed the flags, setting bit 0; rotation stayed "Forward",
        // so bit 1 is clear.
        QCOMPARE(int(x.outputFlags), 0x01);
        QVERIFY(sameParameters(bench.records.data.params(Axis::Y), defaultParameters()));

        // Reopened, the dialog shows what was stored.
        bench.open(Axis::X);
        QCOMPARE(bench.shown(ParamField::Compensation), QStringLiteral("-999"));
        QCOMPARE(bench.shown(ParamField::UpperLimit), QStringLiteral("-100"));
        QVERIFY(bench.radio(1020)->isChecked());
    }

    void validationBounds_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("accepted");
        // The field travels as an int because a QtTest column needs a type known to Qt's meta-type
        // system; the test casts it back to ParamField.
        const auto row = [](const char* name, ParamField f, const char* value, bool accepted) {
            QTest::newRow(name) << static_cast<int>(f) << QString::fromLatin1(value) << accepted;
        };
        row("accel 0", ParamField::AccelTime, "0", false);
        row("accel 1", ParamField::AccelTime, "1", true);
        row("accel 999", ParamField::AccelTime, "999", true);
        row("accel 1000", ParamField::AccelTime, "1000", false);
        // 16744447 is 0xFF7FFF, below the 0xFFFFFF that 24 bits of magnitude could carry, so the
        // limit comes from the validation and not from the encoding.
        row("lower at bound", ParamField::LowerLimit, "-16744447", true);
        row("lower past bound", ParamField::LowerLimit, "-16744448", false);
        row("upper at bound", ParamField::UpperLimit, "16744447", true);
        row("upper past bound", ParamField::UpperLimit, "16744448", false);
        row("jog low 10001", ParamField::JogLow, "10001", false);
        row("compensation -1000", ParamField::Compensation, "-1000", false);
        // The second character is a capital letter O, not a zero: text that merely starts with a
        // number must be refused as a whole.
        row("letters in dwell", ParamField::OriginDwell, "1O", false);
        row("negative backlash", ParamField::Backlash, "-3", false);
    }
    void validationBounds() {
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        const auto which = static_cast<ParamField>(field);
        Bench bench;
        // One field is changed and the others keep their valid defaults, so a refusal can only
        // come from this field.
        bench.field(which)->setText(value);
        bench.click(1);
        if (accepted) {
            QCOMPARE(bench.messages.texts(), std::vector<std::string>{"Parameter setting is completed."});
            // Turning the stored value back into screen text checks encoding and decoding in one
            // go: "-16744447" must come back character for character.
            QCOMPARE(QString::fromStdString(screenOf(bench.records.data.params(Axis::X)).textOf(which)),
                     value);
            return;
        }
        QCOMPARE(bench.messages.texts(), std::vector<std::string>{rangePrompt(which)});
        // focusWidget() names the child that last received setFocus() within the dialog, so this
        // works although the window is not shown or active.
        QCOMPARE(bench.dialog->focusWidget(), static_cast<QWidget*>(bench.field(which)));
        QVERIFY(sameParameters(bench.records.data.params(Axis::X), defaultParameters()));
    }

    // A zone error, unlike a form with one bad field, leaves part of the form stored. Values are
    // stored in order up to the failing zone: 300 and zone 1 (-5 to 3) are kept, then 100 to 99
    // fails by one and everything after it is left as it was, even the valid zone 3.
    void aZoneThatEndsBeforeItStartsIsNotStored() {
        Bench bench;
        bench.type(ParamField::AccelTime, "300");
        bench.type(ParamField::Zone1Begin, "-5");
        bench.type(ParamField::Zone1End, "3");
        bench.type(ParamField::Zone2Begin, "100");
        bench.type(ParamField::Zone2End, "99");
        bench.type(ParamField::Zone3Begin, "7");
        bench.type(ParamField::Zone3End, "8");
        bench.radio(1028)->click();  // rotation "Backward"
        bench.radio(1020)->click();  // "A Type"
        bench.click(1);
        QCOMPARE(
            bench.messages.texts(),
            std::vector<std::string>{"Setting Zone #2, end point of ON state must bigger than or equal with "
                                     "the start point of OFF state"});

        // Building the form anew from the records shows what was really stored, not what was
        // typed.
        bench.open(Axis::X);
        QCOMPARE(bench.shown(ParamField::AccelTime), QStringLiteral("300"));
        QCOMPARE(bench.shown(ParamField::Zone1Begin), QStringLiteral("-5"));
        QCOMPARE(bench.shown(ParamField::Zone1End), QStringLiteral("3"));
        // Neither bound of zone 2, nor zone 3 and the flags after it.
        QCOMPARE(bench.shown(ParamField::Zone2Begin), QStringLiteral("0"));
        QCOMPARE(bench.shown(ParamField::Zone2End), QStringLiteral("0"));
        QCOMPARE(bench.shown(ParamField::Zone3Begin), QStringLiteral("0"));
        QCOMPARE(bench.shown(ParamField::Zone3End), QStringLiteral("0"));
        QVERIFY(bench.radio(1027)->isChecked());
        QVERIFY(bench.radio(1021)->isChecked());
    }

    void writeAndReadAreRefusedOffline() {
        Bench bench;
        bench.records.model.offlineSelected = true;
        bench.putInModule(Axis::X, unusualParameters());
        bench.type(ParamField::AccelTime, "abc");  // not even validated
        bench.click(1001);
        bench.click(1002);
        QCOMPARE(bench.messages.texts(), (std::vector<std::string>{"Not supported in Off-line state.",
                                                                   "Not supported in Off-line state."}));
        QCOMPARE(bench.requests(), std::uint64_t{0});
        QVERIFY(sameParameters(bench.records.data.params(Axis::X), defaultParameters()));
        QCOMPARE(bench.shown(ParamField::AccelTime), QStringLiteral("abc"));
        // OK still works offline.
        bench.type(ParamField::AccelTime, "5");
        bench.click(1);
        QCOMPARE(int(bench.records.data.params(Axis::X).accelerationTime), 5);
    }

    void writeAndReadWaitForMonitoringToStop() {
        Bench bench;
        bench.records.monitor.active = 1;
        bench.putInModule(Axis::X, unusualParameters());
        bench.click(1001);
        bench.click(1002);
        const std::string stopFirst =
            "Monitoring is running and holds the communication port.\nPress \"Mon Off\" to stop monitoring, "
            "then "
            "try again.";
        QCOMPARE(bench.messages.texts(), (std::vector<std::string>{stopFirst, stopFirst}));
        QCOMPARE(bench.requests(), std::uint64_t{0});
        QVERIFY(sameParameters(bench.records.data.params(Axis::X), defaultParameters()));
    }

    void writeSendsTheFormAndLeavesTheDataSetAlone_data() {
        QTest::addColumn<int>("axis");
        QTest::addColumn<int>("path");
        QTest::addColumn<std::uint64_t>("requests");
        QTest::newRow("X via CPU") << 0 << int(AccessPath::ViaCpu) << std::uint64_t{2};
        QTest::newRow("Y direct") << 1 << int(AccessPath::Direct) << std::uint64_t{2};  // header, data phase
    }
    void writeSendsTheFormAndLeavesTheDataSetAlone() {
        QFETCH(int, axis);
        QFETCH(int, path);
        QFETCH(std::uint64_t, requests);
        const auto which = static_cast<Axis>(axis);
        Bench bench(which, 1, static_cast<AccessPath>(path));
        const AxisParameters sent = unusualParameters();
        bench.records.data.params(which) = sent;
        bench.open(which);  // the form now shows `sent`
        bench.records.data.params(which) = defaultParameters();

        bench.click(1001);

        QCOMPARE(bench.messages.texts(), std::vector<std::string>{"Data write is completed"});
        QCOMPARE(bench.requests(), requests);
        QCOMPARE(bench.moduleImage(which), imageBytes(sent));
        QVERIFY(sameParameters(bench.dialog->editor().sendCopy(), sent));
        QVERIFY(sameParameters(bench.records.data.params(which), defaultParameters()));
        QCOMPARE(bench.bar()->value(), 0);
        QCOMPARE(bench.statusLine()->text(), QStringLiteral("      "));

        // Cancel after Write: the data set keeps its values from before the Write.
        bench.click(2);
        QCOMPARE(bench.dialog->result(), int(QDialog::Rejected));
        QVERIFY(sameParameters(bench.records.data.params(which), defaultParameters()));
    }

    void writeSendsNothingWhenTheFormFails() {
        Bench bench;
        bench.type(ParamField::SpeedLimit, "0");
        bench.click(1001);
        QCOMPARE(bench.messages.texts(), std::vector<std::string>{rangePrompt(ParamField::SpeedLimit)});
        QCOMPARE(bench.dialog->focusWidget(), static_cast<QWidget*>(bench.field(ParamField::SpeedLimit)));

        bench.messages.clear();
        // The speed limit is put right first, since a form with a bad field would stop there again
        // and the zone rule would not be reached.
        bench.type(ParamField::SpeedLimit, "100");
        bench.type(ParamField::Zone3Begin, "10");
        bench.type(ParamField::Zone3End, "-10");
        bench.click(1001);
        QCOMPARE(
            bench.messages.texts(),
            std::vector<std::string>{"Setting Zone #3, end point of ON state must bigger than or equal with "
                                     "the start point of OFF state"});
        // The counter was not reset, so this covers both refused clicks.
        QCOMPARE(bench.requests(), std::uint64_t{0});
        // The simulated module starts with the default set, and no part of it was overwritten.
        QCOMPARE(bench.moduleImage(Axis::X), imageBytes(defaultParameters()));
    }

    void readFillsTheDataSetAndTheForm_data() {
        QTest::addColumn<int>("axis");
        QTest::addColumn<int>("path");
        QTest::newRow("X via CPU") << 0 << int(AccessPath::ViaCpu);
        QTest::newRow("Y direct") << 1 << int(AccessPath::Direct);
    }
    void readFillsTheDataSetAndTheForm() {
        QFETCH(int, axis);
        QFETCH(int, path);
        const auto which = static_cast<Axis>(axis);
        const Axis other = which == Axis::X ? Axis::Y : Axis::X;
        Bench bench(which, 1, static_cast<AccessPath>(path));
        bench.putInModule(which, unusualParameters());
        QSignalSpy changed(bench.dialog.get(), &CAxisParamDlg::dataSetChanged);

        bench.click(1002);

        QCOMPARE(bench.messages.texts(), std::vector<std::string>{"Data receiving is completed"});
        QVERIFY(sameParameters(bench.records.data.params(which), unusualParameters()));
        QVERIFY(sameParameters(bench.records.data.params(other), defaultParameters()));
        QCOMPARE(bench.dialog->shownScreen(), screenOf(unusualParameters()));
        QVERIFY(bench.radio(6025)->isChecked());
        QCOMPARE(changed.count(), 1);
    }

    // "Cancel" clicked while the first request is under way, the close box tried too. Via the CPU the
    // transfer stops after that block and says so; on the direct path its one block is the whole
    // transfer (both phases of a write go out together), so it completes.
    void cancelDuringWriteOrReadStopsAfterTheExchangeInFlight_data() {
        QTest::addColumn<int>("path");
        QTest::addColumn<bool>("write");
        QTest::addColumn<QString>("report");
        QTest::addColumn<std::uint64_t>("requests");
        const int cpu = int(AccessPath::ViaCpu);
        const int direct = int(AccessPath::Direct);
        QTest::newRow("via-CPU write")
            << cpu << true
            << QStringLiteral(
                   "X axis parameters: 1 of 2 blocks written; the module holds a mix of old and new data")
            << std::uint64_t{1};
        QTest::newRow("via-CPU read")
            << cpu << false << QStringLiteral("X axis parameters: 1 of 2 blocks read; nothing changed")
            << std::uint64_t{1};
        QTest::newRow("direct write")
            << direct << true << QStringLiteral("Data write is completed") << std::uint64_t{2};
        QTest::newRow("direct read") << direct << false << QStringLiteral("Data receiving is completed")
                                     << std::uint64_t{1};
    }
    void cancelDuringWriteOrReadStopsAfterTheExchangeInFlight() {
        QFETCH(int, path);
        QFETCH(bool, write);
        QFETCH(QString, report);
        QFETCH(std::uint64_t, requests);
        const bool viaCpu = path == int(AccessPath::ViaCpu);
        PacedBench bench(static_cast<AccessPath>(path));
        // The form and the data set hold one set, the module another.
        AxisParameters form = defaultParameters();
        form.accelerationTime = 321;
        form.zone3End = encodeSignMagnitude24(4444);
        bench.records.data.params(Axis::X) = form;
        const ParameterImage inModule = packParameters(unusualParameters());
        QVERIFY(bench.module().write(DataArea::XParameters, 0, inModule));
        bench.open();
        const ParamScreen shownBefore = bench.dialog->shownScreen();
        QSignalSpy changed(bench.dialog.get(), &CAxisParamDlg::dataSetChanged);

        bool clicked = false;
        bool othersRefused = true;
        QTimer watcher;
        watcher.setInterval(1);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            // Running: the other buttons are disabled; the first exchange is in flight and cannot end
            // before the clicks.
            if (clicked || bench.button(1001)->isEnabled() || !bench.clock.holding()) {
                return;
            }
            clicked = true;
            othersRefused = !bench.button(1)->isEnabled() && !bench.button(1002)->isEnabled();
            bench.dialog->close();
            QTest::mouseClick(bench.button(2), Qt::LeftButton);
            bench.clock.release();
        });
        watcher.start();
        bench.clock.armForNextWait();
        QTest::mouseClick(bench.button(write ? 1001 : 1002), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(bench.button(1001)->isEnabled(), 10000);
        watcher.stop();

        QVERIFY(clicked);
        QVERIFY(othersRefused);
        QVERIFY(bench.dialog->isVisible());
        QCOMPARE(bench.messages.texts(), std::vector<std::string>{report.toStdString()});
        QCOMPARE(bench.ports.simulator().requestCount(), requests);
        QVERIFY(bench.lineFree());
        QVERIFY(bench.button(1001)->isEnabled() && bench.button(1002)->isEnabled() &&
                bench.button(1)->isEnabled());
        const std::vector<std::uint8_t> sent = imageBytes(form);
        if (write) {
            // Via the CPU the second block never went out; directly the whole image did.
            const std::vector<std::uint8_t> held = bench.moduleImage();
            if (viaCpu) {
                QVERIFY(std::equal(held.begin() + 32, held.end(), inModule.begin() + 32));
            } else {
                QCOMPARE(held, sent);
            }
            QVERIFY(sameParameters(bench.records.data.params(Axis::X), form));
        } else if (viaCpu) {
            QVERIFY(sameParameters(bench.records.data.params(Axis::X), form));
            QCOMPARE(bench.dialog->shownScreen(), shownBefore);
            QCOMPARE(changed.count(), 0);
        } else {
            QVERIFY(sameParameters(bench.records.data.params(Axis::X), unusualParameters()));
            QCOMPARE(changed.count(), 1);
        }

        // The dialog's Cancel ends it again once nothing runs.
        QTest::mouseClick(bench.button(2), Qt::LeftButton);
        QVERIFY(!bench.dialog->isVisible());
        QCOMPARE(bench.dialog->result(), int(QDialog::Rejected));
    }

    void aReadThatFailsChangesNothing_data() {
        QTest::addColumn<bool>("runMode");
        QTest::newRow("second block unanswered") << false;
        QTest::newRow("PLC in RUN") << true;
    }
    void aReadThatFailsChangesNothing() {
        QFETCH(bool, runMode);
        Bench bench;
        bench.putInModule(Axis::X, unusualParameters());
        if (runMode) {
            bench.ports.simulator().plc().setMode(sim::PlcMode::Run);
        } else {
            sim::FaultRule rule;
            rule.requestNumber = 2;
            rule.fault.kind = sim::FaultKind::NoReply;
            bench.ports.simulator().faults().add(rule);
        }
        bench.type(ParamField::AccelTime, "77");  // typed, not yet stored

        bench.click(1002);

        QVERIFY(!bench.messages.texts().empty());
        const std::vector<std::string> shown = bench.messages.texts();
        QVERIFY(std::find(shown.begin(), shown.end(), "Data receiving is completed") == shown.end());
        if (!runMode) {
            QVERIFY(std::find(shown.begin(), shown.end(), "Can not receive data") != shown.end());
        }
        QVERIFY(sameParameters(bench.records.data.params(Axis::X), defaultParameters()));
        QCOMPARE(bench.shown(ParamField::AccelTime), QStringLiteral("77"));
        QCOMPARE(bench.shown(ParamField::Zone1Begin), QStringLiteral("0"));
    }
};

}  // namespace axiora::test

// Supplies main(), which creates the QApplication that widgets need and runs the slots. As the
// Q_OBJECT class is defined in this source file, the moc output has to be included after it, or
// its meta-object code would be missing at link time.
QTEST_MAIN(axiora::test::ParamDialogTest)
#include "param_dialog_qtest.moc"
