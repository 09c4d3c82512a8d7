// The main window with its exchanges on the line's own thread, over the real serial adapter on a
// pseudo-terminal, against the simulated module pacing the line at its baud rate; an online selection
// made, so that monitoring can start. Header-only: the shared support library has no Qt.
#pragma once

#include <QAbstractButton>
#include <QtTest>

#include <initializer_list>
#include <memory>
#include <optional>

#include "app/qt/command_panel_widget.h"
#include "app/qt/main_frame.h"
#include "interfaces/clock.h"
#include "interfaces/command_panel.h"
#include "line/qt/line_desk.h"
#include "platform/qt/qt_serial_port.h"
#include "records/shared_records.h"
#include "resources/strings.h"
#include "serial/comm_settings.h"
#include "support/message_recorder.h"
#include "support/pty_peer.h"

namespace axiora::test {

// The module on a line paced at the baud rate of `path`. With `slowStatusMs`, each status reply byte
// comes that late, so that an exchange outlasts a monitor period.
inline sim::SimConfig pacedModule(AccessPath path, int slowStatusMs) {
    sim::SimConfig config;
    config.lineRate = true;
    config.baud = path == AccessPath::Direct ? 9600 : 38400;
    if (slowStatusMs > 0) {
        config.faults.push_back(sim::FaultRule{std::nullopt, sim::RequestKind::Status, -1,
                                               sim::Fault{sim::FaultKind::Slow, slowStatusMs}});
    }
    return config;
}

struct LineWindow {
    // `enabled`: the panel's buttons made clickable at once, as an online selection leaves them.
    LineWindow(AccessPath path, int slowStatusMs, PortAdapter adapter = PortAdapter::System,
               std::initializer_list<PanelControl> enabled = {PanelControl::XCheck, PanelControl::YCheck,
                                                              PanelControl::XCmd, PanelControl::YCmd})
        : peer(pacedModule(path, slowStatusMs)) {
        ports.setDeviceOverride(QString::fromStdString(peer.devicePath()));
        ports.setAdapter(adapter);
        records.model.accessPath = path;
        records.model.slot = 0;
        records.model.moduleKind = 1;
        records.model.onlineSelected = true;
        records.comm.baudIndex = path == AccessPath::Direct ? kDirectBaudIndex : kCpuBaudIndex;
        FrameEnvironment environment{records, ports, clock, &messages};
        environment.lineThread = true;
        frame = std::make_unique<CMainFrame>(environment);
        for (PanelControl control : enabled) {
            frame->commandPanel().enableControl(control, true);
        }
    }
    ~LineWindow() { frame.reset(); }
    LineWindow(const LineWindow&) = delete;
    LineWindow& operator=(const LineWindow&) = delete;

    QAbstractButton* button(PanelControl control) { return frame->commandPanel().button(control); }
    // A click as the user makes it; false when the button refused it (disabled).
    bool click(PanelControl control) {
        QAbstractButton* target = button(control);
        const bool takes = target->isEnabled();
        QTest::mouseClick(target, Qt::LeftButton);
        return takes;
    }
    bool monitoring() {
        return button(PanelControl::MonButton)->text() == QString::fromLatin1(text(TextId::MonOff));
    }
    void waitUntilLineFree() { QTRY_VERIFY_WITH_TIMEOUT(!frame->line().busy(), 10000); }

    PtyPeer peer;
    QtSerialPortFactory ports;
    SystemClock clock;
    MessageRecorder messages;
    SharedRecords records;
    std::unique_ptr<CMainFrame> frame;
};

}  // namespace axiora::test
