// The program the trend benchmarks run: the whole main window on the in-process simulated module (time
// passes only on the benchmark's clock), both axes monitored, X running its program and Y jogging, and
// the trend window shown. Runs without a display.
#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QtCharts/QChartView>

#include "app/qt/command_panel_widget.h"
#include "app/qt/main_frame.h"
#include "monitor/qt/qt_monitor_timer.h"
#include "monitor/qt/trend_window.h"
#include "records/shared_records.h"
#include "sim/simulated_port.h"
#include "support/message_recorder.h"
#include "support/virtual_clock.h"

namespace axiora::bench {

inline sim::SimConfig moduleWithProgram() {
    sim::SimConfig config;
    config.sampleData = true;
    config.originSet = true;
    return config;
}

struct TrendProgram {
    TrendProgram() {
        records.model.accessPath = AccessPath::Direct;
        records.model.moduleKind = 1;
        records.model.onlineSelected = true;
        frame.resize(1000, 720);
        frame.show();
        for (PanelControl control : {PanelControl::XCheck, PanelControl::YCheck}) {
            frame.commandPanel().enableControl(control, true);
            frame.commandPanel().button(control)->click();
        }
        frame.commandPanel().button(PanelControl::MonButton)->click();
        sim::SimulatedModule* module = ports.simulator().plc().directModule();
        module->axis(Axis::X)->autoStart();
        module->axis(Axis::Y)->startJog(true, true);
        frame.commandAction(Command::ViewTrend)->trigger();
        trend = frame.trendWindow();
        chartView = trend->findChild<QChartView*>();
    }

    // One monitor tick of 200 ms, with the window's pending events (the panes' painting).
    void tick() {
        clock.advance(200);
        emit frame.monitorTimer().tick(kMonitorTimerId);
        QCoreApplication::processEvents();
    }
    // What the window's redraw timer does; the chart is painted by the event loop, as on the screen.
    void draw() {
        trend->redrawIfChanged();
        QCoreApplication::processEvents();
    }

    SharedRecords records;
    test::VirtualClock clock;
    sim::SimulatedPortFactory ports{moduleWithProgram(), clock};
    test::MessageRecorder messages;
    CMainFrame frame{FrameEnvironment{records, ports, clock, &messages}};
    CTrendWnd* trend = nullptr;
    QChartView* chartView = nullptr;
};

}  // namespace axiora::bench
