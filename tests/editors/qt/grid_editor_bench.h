// One grid editor (the position or the speed data editor) over the simulated module, for a path:
// the module selected online as a two-axis module in slot 0, the baud rate of the path, a virtual
// clock, the messages recorded, and the main window's open editor marker kept in `marker`. Built with
// `lineThread`, its Write and Read run on a line of their own, as in the program; waitForLine() then
// lets the window's loop turn until they have ended.
#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <cstdint>
#include <memory>
#include <utility>

#include "editors/qt/grid_control.h"
#include "editors/qt/grid_editor_dialog.h"
#include "line/qt/line_desk.h"
#include "records/shared_records.h"
#include "sim/simulated_port.h"
#include "support/message_recorder.h"
#include "support/virtual_clock.h"

namespace axiora::test {

template <typename Dialog>
struct GridEditorBench {
    explicit GridEditorBench(AccessPath path, bool lineThread = false)
        : line(lineThread ? std::make_unique<LineDesk>(true) : nullptr) {
        records.model.onlineSelected = true;
        records.model.moduleKind = 1;
        records.model.accessPath = path;
        records.model.slot = 0;
        records.comm.baudIndex = path == AccessPath::ViaCpu ? kCpuBaudIndex : kDirectBaudIndex;
        dialog = std::make_unique<Dialog>(GridEditorEnvironment{
            records, ports, clock, messages, [this](std::int32_t id) { marker = id; }, line.get()});
    }

    void waitForLine() {
        if (line == nullptr) {
            return;
        }
        QElapsedTimer since;
        since.start();
        while (line->busy() && since.elapsed() < 60000) {
            QTest::qWait(5);
        }
        QVERIFY(!line->busy());
    }

    GridControl& grid() { return dialog->grid(); }
    QPushButton* button(const char* id) {
        return dialog->template findChild<QPushButton*>(QLatin1String(id));
    }
    void click(const char* id) { QTest::mouseClick(button(id), Qt::LeftButton); }

    // The controls every grid editor has besides its grid: "Write", "Read", "O K" and "Cancel", none
    // of them a default button, the progress bar from 0 to `progressHighest` at 0, and the blank
    // status line.
    void verifyCommonControls(int progressHighest) {
        const std::pair<const char*, const char*> buttons[] = {
            {"1001", "Write"}, {"1002", "Read"}, {"1009", "O K"}, {"2", "Cancel"}};
        for (const auto& [id, caption] : buttons) {
            QPushButton* b = button(id);
            QVERIFY2(b != nullptr, id);
            QCOMPARE(b->text(), QLatin1String(caption));
            QVERIFY2(!b->isDefault() && !b->autoDefault(), id);
        }
        auto* bar = dialog->template findChild<QProgressBar*>(QStringLiteral("1007"));
        QVERIFY(bar != nullptr);
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), progressHighest);
        QCOMPARE(bar->value(), 0);
        auto* status = dialog->template findChild<QLabel*>(QStringLiteral("1052"));
        QVERIFY(status != nullptr);
        QVERIFY(status->text().isEmpty());
    }

    VirtualClock clock;
    sim::SimulatedPortFactory ports{sim::SimConfig{}, clock};
    MessageRecorder messages;
    SharedRecords records;
    std::int32_t marker = kNoEditorOpen;
    std::unique_ptr<LineDesk> line;
    std::unique_ptr<Dialog> dialog;
};

}  // namespace axiora::test
