/*
 * Shows the serial settings and the system device behind each COM port in one form, and hands back
 * what the controls show once the user confirms. The constructor fills the controls from the
 * caller's values, and shownSettings and shownDevices later read them back over copies of those
 * values, so whatever no control expresses survives. Between the two, addPanel can extend the form
 * and adoptDevice can set the port, device and speed from outside. The static run functions tie
 * this together: build, execute, and copy out only after acceptance.
 */
#include "serial/qt/comm_port_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QStringList>
#include <QVBoxLayout>

#include "resources/qt/qt_text.h"
#include "widgets/qt/window_fitting.h"

namespace axiora {
namespace {

// The position here is the stored port index and also the row of the device list, so the order
// matters and there must be an entry for each of the kComPortCount rows.
constexpr std::array kPortItems{TextId::CommPortCom1, TextId::CommPortCom2, TextId::CommPortCom3,
                                TextId::CommPortCom4};
// The position here is the stored baud index: 9600 stands at 5 and 38400 at 7. Reordering or
// inserting entries would change the meaning of saved settings.
constexpr std::array kSpeedItems{
    TextId::CommPortBaud300,  TextId::CommPortBaud600,  TextId::CommPortBaud1200,  TextId::CommPortBaud2400,
    TextId::CommPortBaud4800, TextId::CommPortBaud9600, TextId::CommPortBaud19200, TextId::CommPortBaud38400};

QString idName(int id) {
    return QString::number(id);
}

// A group of radio buttons with its caption; the group and everything in it is disabled.
template <std::size_t N>
QGroupBox* radioGroup(QWidget* parent, TextId caption, const std::array<TextId, N>& items, int firstId,
                      std::array<QRadioButton*, N>& buttons) {
    auto* group = new QGroupBox(qtText(caption), parent);
    group->setObjectName(QStringLiteral("group%1").arg(firstId));
    auto* layout = new QVBoxLayout(group);
    for (std::size_t i = 0; i < N; ++i) {
        buttons[i] = new QRadioButton(qtText(items[i]), group);
        // Object names count up from firstId: three parity buttons from 9015 take 9015 to 9017,
        // which is why the next group starts at 9018.
        buttons[i]->setObjectName(idName(firstId + static_cast<int>(i)));
        layout->addWidget(buttons[i]);
    }
    // Disabling the group disables its buttons for the user only; the constructor can still check
    // one from code afterwards.
    group->setEnabled(false);
    return group;
}

// The index of the checked button, or `fallback` when none is.
template <std::size_t N>
std::int32_t checkedIndex(const std::array<QRadioButton*, N>& buttons, std::int32_t fallback) {
    for (std::size_t i = 0; i < N; ++i) {
        if (buttons[i]->isChecked()) {
            return static_cast<std::int32_t>(i);
        }
    }
    // Reached when the stored index matched no button, so a parity index of 5, say, comes back as
    // 5 instead of turning into a valid choice.
    return fallback;
}

// The devices the system reports, with the one chosen now first when the system does not list it.
QStringList deviceChoices(const QString& current) {
    QStringList devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        devices << info.systemLocation();
    }
    // Sorting has to come before the prepend below, or the current device would lose its place at
    // the front.
    devices.sort();
    devices.removeDuplicates();
    if (!devices.contains(current)) {
        devices.prepend(current);
    }
    return devices;
}

}  // namespace

CCommPortDlg::CCommPortDlg(QWidget* parent, const CommSettings& settings, const ModelSelection& model,
                           const DeviceMap& devices)
    : QDialog(parent), initial_(settings), initialDevices_(devices) {
    setObjectName(QStringLiteral("9003"));
    setWindowTitle(qtText(TextId::CommPortCaption));
    setModal(true);

    port_ = new QComboBox(this);
    port_->setObjectName(idName(9013));
    for (const TextId item : kPortItems) {
        port_->addItem(qtText(item));
    }
    // An index outside the list leaves the box without a selection, and shownSettings then keeps
    // the stored port index.
    port_->setCurrentIndex(settings.portIndex >= 0 && settings.portIndex < port_->count() ? settings.portIndex
                                                                                          : -1);

    auto* speedLabel = new QLabel(qtText(TextId::CommPortSpeed), this);
    speedLabel->setObjectName(QStringLiteral("speedLabel"));
    speed_ = new QComboBox(this);
    speed_->setObjectName(idName(9014));
    for (const TextId item : kSpeedItems) {
        speed_->addItem(qtText(item));
    }
    // The speed follows the access path, not settings.baudIndex, so accepting the dialog can
    // change the stored baud index even though the user cannot touch this box.
    speed_->setCurrentIndex(model.viaCpu() ? kCpuBaudIndex : kDirectBaudIndex);
    speedLabel->setBuddy(speed_);
    speedLabel->setEnabled(false);
    speed_->setEnabled(false);

    QGroupBox* parity = radioGroup(
        this, TextId::CommPortParity,
        std::array{TextId::CommPortParityNone, TextId::CommPortParityEven, TextId::CommPortParityOdd}, 9015,
        parity_);
    // The check guards the array access; with an index outside 0 to 2 no parity button is checked.
    if (settings.parityIndex >= 0 && settings.parityIndex < 3) {
        parity_[static_cast<std::size_t>(settings.parityIndex)]->setChecked(true);
    }
    QGroupBox* dataBits =
        radioGroup(this, TextId::CommPortDataBits,
                   std::array{TextId::CommPortDataBits7, TextId::CommPortDataBits8}, 9018, dataBits_);
    // Any value other than 0 selects the second button, so a stored 2 would be read back as 1.
    dataBits_[settings.dataBits == 0 ? 0 : 1]->setChecked(true);
    QGroupBox* stopBits =
        radioGroup(this, TextId::CommPortStopBits,
                   std::array{TextId::CommPortStopBits1, TextId::CommPortStopBits2}, 9020, stopBits_);
    stopBits_[settings.stopBits == 0 ? 0 : 1]->setChecked(true);

    blockCheck_ = new QCheckBox(qtText(TextId::BccEnable), this);
    blockCheck_->setObjectName(idName(9022));
    blockCheck_->setChecked(settings.blockCheck != 0);
    blockCheck_->setEnabled(false);

    // Which system device each COM port opens.
    auto* deviceGroup = new QGroupBox(qtText(TextId::CommPortDevices), this);
    deviceGroup->setObjectName(QStringLiteral("devices"));
    auto* deviceLayout = new QGridLayout(deviceGroup);
    for (int i = 0; i < kComPortCount; ++i) {
        auto* label = new QLabel(qtText(kPortItems[static_cast<std::size_t>(i)]), deviceGroup);
        auto* choice = new QComboBox(deviceGroup);
        choice->setObjectName(QStringLiteral("device%1").arg(i + 1));
        choice->setEditable(true);
        // Text typed by hand is not added to the list on Enter, but it stays the current text,
        // which is what shownDevices reads.
        choice->setInsertPolicy(QComboBox::NoInsert);
        choice->addItems(deviceChoices(devices.device(i)));
        choice->setCurrentText(devices.device(i));
        choice->setMinimumContentsLength(16);
        choice->setToolTip(qtText(TextId::CommPortDeviceTip));
        label->setBuddy(choice);
        deviceLayout->addWidget(label, i, 0);
        deviceLayout->addWidget(choice, i, 1);
        devices_[static_cast<std::size_t>(i)] = choice;
    }

    auto* ok = new QPushButton(qtText(TextId::CommPortOk), this);
    ok->setObjectName(idName(1));
    ok->setDefault(true);
    auto* cancel = new QPushButton(qtText(TextId::CommPortCancel), this);
    cancel->setObjectName(idName(2));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* settingsGrid = new QGridLayout;
    settingsGrid->addWidget(port_, 0, 0);
    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(speedLabel);
    speedRow->addWidget(speed_);
    settingsGrid->addLayout(speedRow, 0, 1);
    // Parity spans two rows, beside data bits and stop bits stacked in the second column.
    settingsGrid->addWidget(parity, 1, 0, 2, 1);
    settingsGrid->addWidget(dataBits, 1, 1);
    settingsGrid->addWidget(stopBits, 2, 1);
    settingsGrid->addWidget(blockCheck_, 3, 0, 1, 2);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* top = new QHBoxLayout;
    top->addLayout(settingsGrid);
    top->addLayout(buttons);

    // On a small screen (or at a large scale) the dialog scrolls, so that Find Module, the device
    // list and OK stay within reach.
    form_ = scrollingForm(this);
    auto* layout = new QVBoxLayout(form_);
    layout->addLayout(top);
    layout->addWidget(deviceGroup);
    // This stretch must remain the last item, because addPanel inserts just before it.
    layout->addStretch(1);
    fitToForm(this);
}

void CCommPortDlg::addPanel(QWidget* panel) {
    auto* layout = static_cast<QVBoxLayout*>(form_->layout());
    // With the settings, the devices and the stretch the count is 3, so the first panel goes in at
    // 2, and a later one at 3, below the first.
    layout->insertWidget(layout->count() - 1, panel);
    fitToForm(this);
}

void CCommPortDlg::adoptDevice(const QString& device, AccessPath path) {
    // With no port selected the first one is used, since -1 would index outside devices_.
    const int port = port_->currentIndex() >= 0 ? port_->currentIndex() : 0;
    port_->setCurrentIndex(port);
    QComboBox* choice = devices_[static_cast<std::size_t>(port)];
    // The device joins the list only if it is missing, so adopting the same one twice leaves no
    // duplicate.
    if (choice->findText(device) < 0) {
        choice->addItem(device);
    }
    choice->setCurrentText(device);
    speed_->setCurrentIndex(path == AccessPath::ViaCpu ? kCpuBaudIndex : kDirectBaudIndex);
    adoptedPath_ = path;
}

CommSettings CCommPortDlg::shownSettings() const {
    // Starting from the initial settings keeps every field that has no control here.
    CommSettings shown = initial_;
    if (port_->currentIndex() >= 0) {
        shown.portIndex = port_->currentIndex();
    }
    shown.baudIndex = speed_->currentIndex();
    shown.parityIndex = checkedIndex(parity_, initial_.parityIndex);
    shown.dataBits = checkedIndex(dataBits_, initial_.dataBits);
    shown.stopBits = checkedIndex(stopBits_, initial_.stopBits);
    shown.blockCheck = blockCheck_->isChecked() ? 1 : 0;
    return shown;
}

DeviceMap CCommPortDlg::shownDevices() const {
    DeviceMap shown = initialDevices_;
    for (int i = 0; i < kComPortCount; ++i) {
        shown.setDevice(i, devices_[static_cast<std::size_t>(i)]->currentText());
    }
    return shown;
}

bool CCommPortDlg::run(QWidget* parent, CommSettings& settings, const ModelSelection& model) {
    // The map is loaded before the dialog opens and written back only after acceptance, so Cancel
    // leaves the profile as it was.
    DeviceMap devices = DeviceMap::fromProfile();
    if (!run(parent, settings, model, devices)) {
        return false;
    }
    devices.saveToProfile();
    return true;
}

bool CCommPortDlg::run(QWidget* parent, CommSettings& settings, const ModelSelection& model,
                       DeviceMap& devices) {
    CCommPortDlg dialog(parent, settings, model, devices);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    // The controls outlive exec because the dialog is a local object, so they can still be read
    // here; both outputs stay unwritten on any other result.
    settings = dialog.shownSettings();
    devices = dialog.shownDevices();
    return true;
}

}  // namespace axiora
