// The Comm Port dialog: its controls and their states, the speed shown by access path, what "OK"
// and "Cancel" leave in the settings, and the device chosen for each COM port.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "serial/qt/comm_port_dialog.h"

namespace axiora {

// Works the Comm Port dialog through its controls, found by object name, and checks what it shows
// and what it leaves in the settings, the device map and the stored profile. Tests that only look
// at it build the dialog without showing it. Tests that end with a button call run(), which blocks
// until the dialog closes, so the edit and the click have to be queued beforehand. Qt Test calls
// the private slots itself, initTestCase before the others, and that one moves the profile to a
// temporary directory.
class CommPortDialogTest : public QObject {
    Q_OBJECT

  private:
    // Belongs to the test object, so the directory lasts through all the slots and is removed with
    // it.
    QTemporaryDir profileDir_;

    // Searches the nested children as well. A missing name or a widget of another type ends the
    // whole run, so callers can use the pointer without checking it.
    template <typename T>
    static T* control(QWidget& dialog, const char* id) {
        T* widget = dialog.findChild<T*>(QString::fromLatin1(id));
        if (widget == nullptr) {
            qFatal("control %s missing", id);
        }
        return widget;
    }

    static QStringList items(QComboBox* box) {
        QStringList list;
        for (int i = 0; i < box->count(); ++i) {
            list << box->itemText(i);
        }
        return list;
    }

    // Runs the dialog modally and presses the button `id` once it is up, after `edit`.
    template <typename Edit>
    static void pressWhenShown(const char* id, Edit edit) {
        // A timer of 0 ms fires only once an event loop runs, which here is the modal loop inside
        // run(). Call this before run(), or nothing will press the button. The name and the edit
        // are captured by value because this function has long returned when they are used.
        QTimer::singleShot(0, [id, edit] {
            auto* dialog = qobject_cast<CCommPortDlg*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            edit(*dialog);
            QTest::mouseClick(control<QPushButton>(*dialog, id), Qt::LeftButton);
        });
    }

  private slots:
    void initTestCase() {
        QVERIFY(profileDir_.isValid());
        // The profile of this run lives in a directory of its own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profileDir_.path());
        // Each format has its own path, so both are moved. This has to come before the first
        // QSettings object is made, since existing ones keep their old path.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, profileDir_.path());
    }

    void controlsAreThoseOfTheResource() {
        CCommPortDlg dialog(nullptr, CommSettings{}, ModelSelection{}, DeviceMap{});
        QCOMPARE(dialog.objectName(), QStringLiteral("9003"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Comm Port"));

        QComboBox* port = control<QComboBox>(dialog, "9013");
        QCOMPARE(items(port), (QStringList{"COM1", "COM2", "COM3", "COM4"}));
        QVERIFY(port->isEnabled());

        // The entries are padded to five characters and their position is the baud index, so 5 is
        // 9600 and 7 is 38400. The box is disabled because the access path decides the speed.
        QComboBox* speed = control<QComboBox>(dialog, "9014");
        QCOMPARE(items(speed),
                 (QStringList{"  300", "  600", " 1200", " 2400", " 4800", " 9600", "19200", "38400"}));
        QVERIFY(!speed->isEnabled());

        // Names and texts pair up by position: three buttons for parity, then two for data bits
        // and two for stop bits.
        const char* const radios[] = {"9015", "9016", "9017", "9018", "9019", "9020", "9021"};
        const char* const radioTexts[] = {"None",   "Even",       "Odd",        "7 Bits",
                                          "8 Bits", "1 Stop Bit", "2 Stop Bits"};
        for (int i = 0; i < 7; ++i) {
            QRadioButton* radio = control<QRadioButton>(dialog, radios[i]);
            QCOMPARE(radio->text(), QString::fromLatin1(radioTexts[i]));
            QVERIFY2(!radio->isEnabled(), radios[i]);
        }
        QCheckBox* bcc = control<QCheckBox>(dialog, "9022");
        QCOMPARE(bcc->text(), QStringLiteral("BCC Enalbe"));
        QVERIFY(!bcc->isEnabled());

        // The captions of the fixed settings are disabled with them.
        QStringList disabledCaptions;
        // Captions may sit on group boxes or on plain labels, so both are gathered into one list.
        // A widget also counts as disabled when its parent is.
        for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
            if (!group->isEnabled()) {
                disabledCaptions << group->title();
            }
        }
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (!label->isEnabled()) {
                disabledCaptions << label->text();
            }
        }
        // Sorted so that the order in which the widgets were created does not matter.
        disabledCaptions.sort();
        QCOMPARE(disabledCaptions, (QStringList{"Data Bits", "Parity", "Speed", "Stop Bit(s)"}));

        QPushButton* ok = control<QPushButton>(dialog, "1");
        QPushButton* cancel = control<QPushButton>(dialog, "2");
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QVERIFY(ok->isEnabled() && cancel->isEnabled());
        // The device boxes are numbered from 1, like the COM ports, while the device map counts
        // from 0. The pointer from constData() is good only until the end of the full expression,
        // which is long enough for the lookup.
        for (int i = 1; i <= kComPortCount; ++i) {
            QVERIFY(control<QComboBox>(dialog, QStringLiteral("device%1").arg(i).toLatin1().constData())
                        ->isEnabled());
        }
    }

    // Supplies the rows for the slot of the same name without _data. Path 0 is direct and 1 is via
    // the CPU; the slot casts the number to AccessPath. Each path has one row that starts from
    // another speed and one that already has the right speed.
    void startsWithTheSettingsAndTheSpeedOfTheAccessPath_data() {
        QTest::addColumn<int>("path");
        QTest::addColumn<int>("baudIndex");
        QTest::addColumn<int>("shownSpeed");
        QTest::newRow("direct path shows 9600 whatever was set") << 0 << 0 << 5;
        QTest::newRow("direct path, already 9600") << 0 << 5 << 5;
        QTest::newRow("via-CPU path shows 38400") << 1 << 5 << 7;
        QTest::newRow("via-CPU path, already 38400") << 1 << 7 << 7;
    }
    void startsWithTheSettingsAndTheSpeedOfTheAccessPath() {
        QFETCH(int, path);
        QFETCH(int, baudIndex);
        QFETCH(int, shownSpeed);
        ModelSelection model;
        model.accessPath = static_cast<AccessPath>(path);
        // Port, data bits, parity, stop bits and block check all differ from the defaults, so a
        // dialog that ignored what it was given would be caught.
        const CommSettings settings{3, baudIndex, 0, 2, 1, 0};
        CCommPortDlg dialog(nullptr, settings, model, DeviceMap{});
        QCOMPARE(control<QComboBox>(dialog, "9013")->currentIndex(), 3);
        QCOMPARE(control<QComboBox>(dialog, "9014")->currentIndex(), shownSpeed);
        QVERIFY(control<QRadioButton>(dialog, "9017")->isChecked());  // odd parity
        QVERIFY(control<QRadioButton>(dialog, "9018")->isChecked());  // 7 bits
        QVERIFY(control<QRadioButton>(dialog, "9021")->isChecked());  // two stop bits
        QVERIFY(!control<QCheckBox>(dialog, "9022")->isChecked());

        // All values come back as they went in except the speed, which is the one the access path
        // demands.
        const CommSettings shown = dialog.shownSettings();
        QCOMPARE(shown.baudIndex, shownSpeed);
        QCOMPARE(shown.portIndex, 3);
        QCOMPARE(shown.parityIndex, 2);
        QCOMPARE(shown.dataBits, 0);
        QCOMPARE(shown.stopBits, 1);
        QCOMPARE(shown.blockCheck, 0);
    }

    void okStoresTheShownValuesAndTheDevices() {
        CommSettings settings;  // port 0, baud 5
        ModelSelection model;
        model.accessPath = AccessPath::ViaCpu;
        DeviceMap devices;
        pressWhenShown("1", [](CCommPortDlg& dialog) {
            control<QComboBox>(dialog, "9013")->setCurrentIndex(2);
            QComboBox* device = control<QComboBox>(dialog, "device3");
            // Typed key by key, as a user would do it. The selection makes the typing replace the
            // device already in the box; without it the text would be added to that.
            device->setFocus();
            device->lineEdit()->selectAll();
            QTest::keyClicks(device, QStringLiteral("/dev/ttyUSB0"));
        });
        QVERIFY(CCommPortDlg::run(nullptr, settings, model, devices));
        QCOMPARE(settings.portIndex, 2);
        // The speed was not touched in the dialog. It changes from 5 because OK stores the speed
        // shown, which for this path is the CPU's.
        QCOMPARE(settings.baudIndex, kCpuBaudIndex);
        QCOMPARE(settings.dataBits, 1);
        QCOMPARE(settings.parityIndex, 0);
        QCOMPARE(settings.stopBits, 0);
        QCOMPARE(settings.blockCheck, 1);
        // The box device3 is index 2 in the map. Port 0 was not edited and must keep its default.
        QCOMPARE(devices.device(2), QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(devices.device(0), DeviceMap::defaultDevice(0));
    }

    void aDeviceServerAddressIsKeptAsTyped() {
        CommSettings settings;
        DeviceMap devices;
        pressWhenShown("1", [](CCommPortDlg& dialog) {
            QComboBox* device = control<QComboBox>(dialog, "device2");
            QVERIFY(device->toolTip().contains(QStringLiteral("rfc2217://HOST:PORT")));
            device->setFocus();
            device->lineEdit()->selectAll();
            // The blanks at both ends are typed on purpose: they must be gone from the stored
            // device, while the address itself stays unchanged.
            QTest::keyClicks(device, QStringLiteral(" rfc2217://cabinet-3.plant:4001 "));
        });
        QVERIFY(CCommPortDlg::run(nullptr, settings, ModelSelection{}, devices));
        QCOMPARE(devices.device(1), QStringLiteral("rfc2217://cabinet-3.plant:4001"));
        // COM2, index 1 and the box device2 all mean the same port.
        QCOMPARE(devices.resolve("COM2"), QStringLiteral("rfc2217://cabinet-3.plant:4001"));
    }

    void cancelChangesNothing() {
        // Speed index 0 is one that the dialog would not show for either path, so writing the
        // shown speed back on Cancel would be noticed.
        CommSettings settings{1, 0, 1, 0, 0, 1};
        DeviceMap devices;
        devices.setDevice(1, QStringLiteral("/dev/ttyACM0"));
        pressWhenShown("2", [](CCommPortDlg& dialog) {
            // A port and a device are both changed before Cancel, so there is something to throw
            // away.
            control<QComboBox>(dialog, "9013")->setCurrentIndex(3);
            control<QComboBox>(dialog, "device2")->setCurrentText(QStringLiteral("/dev/ttyS7"));
        });
        QVERIFY(!CCommPortDlg::run(nullptr, settings, ModelSelection{}, devices));
        QCOMPARE(settings.portIndex, 1);
        QCOMPARE(settings.baudIndex, 0);  // not forced to 5 either
        QCOMPARE(devices.device(1), QStringLiteral("/dev/ttyACM0"));
    }

    void theProfileKeepsTheDevicesOnlyAfterOk() {
        CommSettings settings;
        pressWhenShown("2", [](CCommPortDlg& dialog) {
            control<QComboBox>(dialog, "device4")->setCurrentText(QStringLiteral("/dev/pts/9"));
        });
        // No device map is passed to this form of run(), so the profile is where the devices are
        // kept. Cancel has to be tried before OK: once OK has stored a device, the comparison with
        // the default would no longer hold.
        QVERIFY(!CCommPortDlg::run(nullptr, settings, ModelSelection{}));
        QCOMPARE(DeviceMap::fromProfile().device(3), DeviceMap::defaultDevice(3));

        pressWhenShown("1", [](CCommPortDlg& dialog) {
            control<QComboBox>(dialog, "device4")->setCurrentText(QStringLiteral("/dev/pts/9"));
        });
        QVERIFY(CCommPortDlg::run(nullptr, settings, ModelSelection{}));
        QCOMPARE(DeviceMap::fromProfile().device(3), QStringLiteral("/dev/pts/9"));

        // The next dialog starts with what the profile holds.
        CCommPortDlg next(nullptr, settings, ModelSelection{}, DeviceMap::fromProfile());
        // This dialog is given a map read afresh from the profile, so the text can only come from
        // what the earlier OK stored.
        QCOMPARE(control<QComboBox>(next, "device4")->currentText(), QStringLiteral("/dev/pts/9"));
    }
};

}  // namespace axiora

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(axiora::CommPortDialogTest)
#include "comm_port_dialog_qtest.moc"
