// The Comm Port dialog: the user picks the COM port; speed, parity, data bits, stop bits and
// the block-check box are shown but cannot be changed, and the speed shows the baud of the access
// path in use. Beside the four COM ports the user also picks which system device each one means.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <optional>

#include "platform/qt/device_map.h"
#include "records/model_selection.h"
#include "serial/comm_settings.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace axiora {

class CCommPortDlg : public QDialog {
    Q_OBJECT

  public:
    // Starts with `settings` and `devices`; the speed shows 38400 on the via-CPU path of `model`
    // and 9600 otherwise.
    CCommPortDlg(QWidget* parent, const CommSettings& settings, const ModelSelection& model,
                 const DeviceMap& devices);

    // Shows the dialog modally. "OK" copies the six values as shown into `settings` (so the baud
    // index becomes 7 or 5), stores the device of each COM port in the profile and returns true;
    // "Cancel" changes nothing and returns false. An open link keeps its settings until its next
    // Open.
    static bool run(QWidget* parent, CommSettings& settings, const ModelSelection& model);
    // The same with the devices kept in `devices` instead of the profile.
    static bool run(QWidget* parent, CommSettings& settings, const ModelSelection& model, DeviceMap& devices);

    // What the controls show now: the settings "OK" would store, and the devices.
    CommSettings shownSettings() const;
    DeviceMap shownDevices() const;

    // Puts `panel` (the search for the module) below the devices.
    void addPanel(QWidget* panel);
    // Takes a port and path that a module answered on: the chosen COM port opens `device`, and the
    // speed shows the baud of `path`.
    void adoptDevice(const QString& device, AccessPath path);
    // The path of the last adopted answer, if any.
    std::optional<AccessPath> adoptedPath() const { return adoptedPath_; }

  private:
    CommSettings initial_;
    DeviceMap initialDevices_;
    QComboBox* port_ = nullptr;
    QComboBox* speed_ = nullptr;
    std::array<QRadioButton*, 3> parity_{};
    std::array<QRadioButton*, 2> dataBits_{};
    std::array<QRadioButton*, 2> stopBits_{};
    QCheckBox* blockCheck_ = nullptr;
    std::array<QComboBox*, kComPortCount> devices_{};
    QWidget* form_ = nullptr;  // what scrolls: every control and the panels added
    std::optional<AccessPath> adoptedPath_;
};

}  // namespace axiora
