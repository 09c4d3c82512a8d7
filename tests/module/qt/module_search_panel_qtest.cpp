// Find Module in the Comm Port dialog: the ports listed with what the system knows of each, the
// search with one, none and two answering ports (and one held by another program), and "Use" handing
// the port and path that answered to the dialog, whose "OK" then keeps them.
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#endif

#include <future>

#include "line/qt/line_desk.h"
#include "module/qt/module_search_panel.h"
#include "serial/comm_settings.h"
#include "serial/qt/comm_port_dialog.h"
#include "serial/serial_link.h"
#include "support/message_recorder.h"
#include "support/simulated_machine.h"

namespace axiora {

namespace {

using test::SimulatedMachine;

// Finds a child by type and object name together, so a right name with the wrong widget type also
// counts as missing. qFatal ends the whole test program, which is why callers use the result
// without a null check.
template <typename T>
T* control(QWidget& widget, const char* name) {
    T* found = widget.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) {
        qFatal("control %s missing", name);
    }
    return found;
}

// Makes port entries that differ only in their device path; the other texts are the same for each,
// so tests tell rows apart by path.
QList<SystemPort> listed(const QStringList& devices) {
    QList<SystemPort> ports;
    for (const QString& device : devices) {
        ports.append(SystemPort{device, QStringLiteral("USB Serial"), QStringLiteral("FTDI"),
                                QStringLiteral("A10K"), QStringLiteral("0403:6001")});
    }
    return ports;
}

// Keeps the order of the list, so an index here is also the row to select in the widget.
QStringList answers(CModuleSearchPanel& panel) {
    QStringList texts;
    auto* list = control<QListWidget>(panel, "answers");
    for (int i = 0; i < list->count(); ++i) {
        texts << list->item(i)->text();
    }
    return texts;
}

// Columns 0 to 4 hold what the system knows of the port; column 5 holds what the search found out.
// Rows follow the order in which the ports were given.
QString moduleColumn(CModuleSearchPanel& panel, int row) {
    return control<QTreeWidget>(panel, "systemPorts")->topLevelItem(row)->text(5);
}

}  // namespace

// Each test builds its own clock, simulated machine and panel. Where the panel is given no
// LineDesk, the search runs within findModule() and its results can be checked on the next line;
// the cancel test passes one, so there the search runs on another thread and has to be waited for.
class ModuleSearchPanelTest : public QObject {
    Q_OBJECT

  private slots:
    void listsWhatTheSystemKnowsOfEachPort() {
        test::VirtualClock clock;
        SimulatedMachine machine(clock);
        // Nothing is plugged into the machine here: the first five columns are filled from the
        // given list alone, before any search.
        CModuleSearchPanel panel(ModuleSearchSite{listed({"/dev/ttyUSB0"}), machine, clock});
        QTreeWidgetItem* row = control<QTreeWidget>(panel, "systemPorts")->topLevelItem(0);
        QCOMPARE(row->text(0), QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(row->text(1), QStringLiteral("USB Serial"));
        QCOMPARE(row->text(2), QStringLiteral("FTDI"));
        QCOMPARE(row->text(3), QStringLiteral("A10K"));
        QCOMPARE(row->text(4), QStringLiteral("0403:6001"));
        // The ids come out as four hex digits each, zero-padded: 0x0403 gives "0403". With both
        // flags false the text is empty rather than "0000:0000".
        QCOMPARE(usbIdsText(true, 0x0403, true, 0x6001), QStringLiteral("0403:6001"));
        QCOMPARE(usbIdsText(false, 0, false, 0), QString());

        // With no port at all there is nothing to try.
        CModuleSearchPanel empty(ModuleSearchSite{{}, machine, clock});
        QVERIFY(!control<QPushButton>(empty, "findModule")->isEnabled());
        QCOMPARE(control<QLabel>(empty, "searchStatus")->text(),
                 QStringLiteral("The system lists no serial port"));
    }

    void oneAnsweringPortIsOfferedAtOnce() {
        test::VirtualClock clock;
        SimulatedMachine machine(clock);
        machine.plug("/dev/ttyS0", SimulatedMachine::silent());
        machine.plug("/dev/ttyUSB0", SimulatedMachine::answering(sim::AnswerPaths::ViaCpu));
        CModuleSearchPanel panel(ModuleSearchSite{listed({"/dev/ttyS0", "/dev/ttyUSB0"}), machine, clock});
        // The spy has to be attached before the click on Use, since it records only signals sent
        // after it was created.
        QSignalSpy chosen(&panel, &CModuleSearchPanel::moduleChosen);
        QTest::mouseClick(control<QPushButton>(panel, "findModule"), Qt::LeftButton);

        // Each port is tried on both paths and the two results share one cell. Only a path that
        // answered adds a line to the answers list, so four tries leave one entry here.
        QCOMPARE(moduleColumn(panel, 0), QStringLiteral("direct: no module; via-CPU: no module"));
        QCOMPARE(moduleColumn(panel, 1), QStringLiteral("direct: no module; via-CPU: TA60, slot 0"));
        QCOMPARE(answers(panel), QStringList{"/dev/ttyUSB0 - via-CPU: TA60, slot 0"});
        QCOMPARE(control<QLabel>(panel, "searchStatus")->text(),
                 QStringLiteral("A module answered: Use takes its port and path"));
        auto* use = control<QPushButton>(panel, "useModule");
        // A single answer is selected without the user's help, so Use is ready at once.
        QVERIFY(use->isEnabled());
        QTest::mouseClick(use, Qt::LeftButton);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen[0][0].toString(), QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(chosen[0][1].value<AccessPath>(), AccessPath::ViaCpu);
    }

    void noAnsweringPortOffersNothingAndAHeldPortIsInUse() {
        test::VirtualClock clock;
        SimulatedMachine machine(clock);
        machine.plug("/dev/ttyS0", SimulatedMachine::silent());
        // This port would answer on both paths. It is left out of the answers only because another
        // link holds it open, which shows that a held port is reported and not questioned.
        sim::SimulatedPortFactory& held =
            machine.plug("/dev/ttyUSB0", SimulatedMachine::answering(sim::AnswerPaths::Both));
        test::MessageRecorder messages;
        CommSettings settings;
        CSerialLink otherProgram(settings, LinkEnvironment{held, clock, messages});
        // The link stays open until the end of the test, so the port is still held when the search
        // reaches it.
        QVERIFY(otherProgram.Open());

        // The third device was never plugged into the machine, so opening it fails for a different
        // reason than the held one and gets its own text.
        CModuleSearchPanel panel(
            ModuleSearchSite{listed({"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyS9"}), machine, clock});
        panel.findModule();
        QCOMPARE(moduleColumn(panel, 1), QStringLiteral("in use by another program"));
        QCOMPARE(moduleColumn(panel, 2), QStringLiteral("does not open"));
        QVERIFY(answers(panel).isEmpty());
        QVERIFY(!control<QPushButton>(panel, "useModule")->isEnabled());
        QCOMPARE(control<QLabel>(panel, "searchStatus")->text(),
                 QStringLiteral("No module answered on any port"));
    }

    void cancelInTheProgressDialogEndsTheSearch() {
        test::VirtualClock clock;
        SimulatedMachine machine(clock);
        machine.plug("/dev/ttyUSB0", SimulatedMachine::answering(sim::AnswerPaths::Both));
        machine.plug("/dev/ttyUSB1", SimulatedMachine::answering(sim::AnswerPaths::Both));
        // The tries run on the line's own thread, held busy until Cancel has been pressed in the
        // progress dialog: the search stops at its first question.
        LineDesk line(true);
        CModuleSearchPanel panel(
            ModuleSearchSite{listed({"/dev/ttyUSB0", "/dev/ttyUSB1"}), machine, clock, &line});
        panel.show();
        // Declared after the line, so it is destroyed first. If a check below returns early, the
        // dying promise makes its future ready, and the job waiting on it is released.
        std::promise<void> pressed;
        // Must be queued before findModule(), so that the search's tries wait behind it. The
        // future is shared because a lambda holding a plain std::future could not be copied.
        line.run([waitFor = pressed.get_future().share()] { waitFor.wait(); });
        panel.findModule();
        auto* progress = panel.findChild<QProgressDialog*>(QStringLiteral("searchProgress"));
        QVERIFY(progress != nullptr);
        // Find stays disabled while a search runs; the wait further down uses its return to
        // enabled as the sign that the search has ended.
        QVERIFY(!control<QPushButton>(panel, "findModule")->isEnabled());
        // Looked up by type alone, as the progress dialog's Cancel button is made by Qt.
        auto* cancel = progress->findChild<QPushButton*>();
        QVERIFY(cancel != nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
        // Comes after the click on purpose: released earlier, the line could get through its tries
        // before the cancel arrived.
        pressed.set_value();
        // Keeps the event loop running while it waits, up to 30 seconds, so that the end of the
        // search on the line's thread can reach the panel.
        QTRY_VERIFY_WITH_TIMEOUT(control<QPushButton>(panel, "findModule")->isEnabled(), 30000);
        QVERIFY(panel.lastSearch().cancelled);
        // Two ports on two paths would make four probes; fewer prove that the search stopped
        // early.
        QVERIFY(panel.lastSearch().probes.size() < 4);
        QCOMPARE(control<QLabel>(panel, "searchStatus")->text(), QStringLiteral("The search was cancelled"));
        QVERIFY(panel.findChild<QProgressDialog*>(QStringLiteral("searchProgress")) == nullptr);
    }

    void ofTwoAnsweringPortsTheUserPicksOneAndTheDialogTakesIt() {
        test::VirtualClock clock;
        SimulatedMachine machine(clock);
        machine.plug("/dev/ttyUSB0", SimulatedMachine::answering(sim::AnswerPaths::Direct));
        machine.plug("/dev/ttyUSB1", SimulatedMachine::answering(sim::AnswerPaths::ViaCpu));
        CCommPortDlg dialog(nullptr, CommSettings{}, ModelSelection{}, DeviceMap{});
        auto* panel = new CModuleSearchPanel(
            ModuleSearchSite{listed({"/dev/ttyUSB0", "/dev/ttyUSB1"}), machine, clock});
        dialog.addPanel(panel);
        // The test joins the two itself: the panel only announces the port and path, and the
        // dialog's slot takes them over.
        connect(panel, &CModuleSearchPanel::moduleChosen, &dialog, &CCommPortDlg::adoptDevice);
        panel->findModule();

        QCOMPARE(answers(*panel), (QStringList{"/dev/ttyUSB0 - direct: A M50-PX2 module is found",
                                               "/dev/ttyUSB1 - via-CPU: TA60, slot 0"}));
        QCOMPARE(control<QLabel>(*panel, "searchStatus")->text(),
                 QStringLiteral("2 answers: choose one, then Use"));
        auto* use = control<QPushButton>(*panel, "useModule");
        // With two answers none is preselected, so Use waits for a choice.
        QVERIFY(!use->isEnabled());
        // Row 1 is the via-CPU answer. Choosing it, not the first row, shows that the selection
        // decides what is handed over.
        control<QListWidget>(*panel, "answers")->setCurrentRow(1);
        QVERIFY(use->isEnabled());
        QTest::mouseClick(use, Qt::LeftButton);

        // COM1 now opens the port that answered, at the baud of its path.
        QCOMPARE(dialog.shownDevices().device(0), QStringLiteral("/dev/ttyUSB1"));
        // The dialog started with default settings and no path; both the baud and the adopted path
        // follow from the chosen answer.
        QCOMPARE(dialog.shownSettings().baudIndex, kCpuBaudIndex);
        QCOMPARE(dialog.adoptedPath(), std::optional<AccessPath>(AccessPath::ViaCpu));
    }

    // The device just typed for a COM port is tried, without OK and reopening the dialog first.
    void theDeviceJustTypedIsSearched() {
        test::VirtualClock clock;
        SimulatedMachine machine(clock);
        machine.plug("/dev/ttyUSB7", SimulatedMachine::answering(sim::AnswerPaths::Direct));
        DeviceMap saved;
        // The saved device is not plugged into the machine, so a search that used it would find
        // nothing.
        saved.setDevice(0, QStringLiteral("/dev/ttyS0"));
        CCommPortDlg dialog(nullptr, CommSettings{}, ModelSelection{}, saved);
        // Reads the devices the dialog shows at the time of the call. It runs once for the panel's
        // first list and is also handed to the panel, which calls it again when a search starts.
        // It holds the dialog by reference and must not outlive it.
        const auto devicesOf = [&dialog] {
            QStringList devices;
            for (int i = 0; i < kComPortCount; ++i) {
                devices << dialog.shownDevices().device(i);
            }
            return listed(devices);
        };
        auto* panel =
            new CModuleSearchPanel(ModuleSearchSite{devicesOf(), machine, clock, nullptr, devicesOf});
        dialog.addPanel(panel);
        // Changes only the edit text, as typing does; nothing has been accepted or saved when the
        // search starts.
        control<QComboBox>(dialog, "device1")->setEditText(QStringLiteral("/dev/ttyUSB7"));
        panel->findModule();
        // Row 0 now belongs to the typed device, so the list was rebuilt before the search and not
        // just the search's targets.
        QCOMPARE(moduleColumn(*panel, 0),
                 QStringLiteral("direct: A M50-PX2 module is found; via-CPU: no module"));
        QCOMPARE(answers(*panel), QStringList{"/dev/ttyUSB7 - direct: A M50-PX2 module is found"});
    }

    // A device chosen for a COM port that has gone from the system (the terminal of a simulator that
    // has ended) is not listed; one that is there is, even when the system's port list lacks it.
    void aTerminalThatHasGoneIsNotListed() {
        // A file in a folder of the test's own stands for the terminal: a pseudo-terminal's number
        // could be taken again by another test between its close and the look.
        QTemporaryDir folder;
        const QString terminal = folder.filePath(QStringLiteral("ttyGONE"));
        QFile device(terminal);
        // Opening for writing creates the file. It is closed at once, because only its existence
        // matters.
        QVERIFY(device.open(QIODevice::WriteOnly));
        device.close();
        const auto devicesOf = [](const QList<SystemPort>& ports) {
            QStringList devices;
            for (const SystemPort& port : ports) {
                devices << port.device;
            }
            return devices;
        };
        // Looks for the name among the results instead of comparing whole lists, since the ports
        // of the machine running the test may be listed too.
        QVERIFY(devicesOf(systemPorts({terminal})).contains(terminal));
        QVERIFY(QFile::remove(terminal));
        // The same call gives a different answer once the file is gone, so existence is looked up
        // anew on each call.
        QVERIFY(!devicesOf(systemPorts({terminal})).contains(terminal));
        // A name the system resolves itself stays.
        QVERIFY(devicesOf(systemPorts({QStringLiteral("COM7")})).contains(QStringLiteral("COM7")));
    }
};

}  // namespace axiora

// Supplies main() with the Qt application that widgets need. The moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(axiora::ModuleSearchPanelTest)
#include "module_search_panel_qtest.moc"
