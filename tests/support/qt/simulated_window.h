// The main window on the in-process simulated PLC, on the virtual clock, as `axiora --simulate` runs
// it: its buttons, the Online Model Set dialog driven as the user drives it, the monitor's ticks, and
// the simulated axis the selection reaches. Header-only: the shared support library has no Qt.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>

#include "app/qt/command_panel_widget.h"
#include "app/qt/main_frame.h"
#include "interfaces/online_dialog_controls.h"
#include "module/qt/online_model_dialog.h"
#include "monitor/qt/qt_monitor_timer.h"
#include "records/shared_records.h"
#include "serial/comm_log.h"
#include "sim/simulated_port.h"
#include "support/message_recorder.h"
#include "support/virtual_clock.h"

namespace axiora::test {

struct SimulatedWindow {
    // `commLog`: the communication log the window shows (none: it keeps none).
    explicit SimulatedWindow(const sim::SimConfig& config = {}, CommLog* commLog = nullptr)
        : ports(config, clock), frame{FrameEnvironment{records, ports, clock, &messages, nullptr, commLog}} {}

    QAbstractButton* button(PanelControl control) { return frame.commandPanel().button(control); }
    void click(PanelControl control) { QTest::mouseClick(button(control), Qt::LeftButton); }

    // The Online Model Set dialog: the PLC type of the path, "Read Information", "OK".
    void selectOnline(AccessPath path) {
        const int plcType =
            path == AccessPath::ViaCpu ? online_dialog_id::kPlcViaCpu : online_dialog_id::kPlcDirect;
        QTimer::singleShot(10, [plcType] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            for (const QString& id :
                 {QString::number(plcType), QString::number(online_dialog_id::kReadInformation),
                  QString::number(online_dialog_id::kOk)}) {
                auto* control = dialog->findChild<QAbstractButton*>(id);
                QVERIFY2(control != nullptr && control->isEnabled(), qPrintable(id));
                QTest::mouseClick(control, Qt::LeftButton);
            }
            if (dialog->isVisible()) {
                dialog->reject();
            }
        });
        frame.commandAction(Command::OnlineModelSet)->trigger();
    }

    void ticks(int count) {
        for (int i = 0; i < count; ++i) {
            clock.advance(kMonitorPeriodMs);
            emit frame.monitorTimer().tick(kMonitorTimerId);
        }
    }

    // The simulated axis the online selection reaches.
    sim::AxisModel& axis(Axis axis) {
        sim::SimulatedModule* module = records.model.viaCpu()
                                           ? ports.simulator().plc().moduleInSlot(records.model.slot)
                                           : ports.simulator().plc().directModule();
        return *module->axis(axis);
    }

    SharedRecords records;
    VirtualClock clock;
    sim::SimulatedPortFactory ports;
    MessageRecorder messages;
    CMainFrame frame;
};

}  // namespace axiora::test
