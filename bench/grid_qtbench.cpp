// What the user waits for in the position data editor: the window's set-up of its 300 x 9 grid,
// a fill of the grid from a PositionTable with the grid repainted, and O K over the 300 rows read
// back from the grid. Runs without a display.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <string>

#include "data/sign_magnitude.h"
#include "editors/qt/grid_control.h"
#include "editors/qt/pos_data_dialog.h"
#include "interfaces/clock.h"
#include "interfaces/serial_port.h"
#include "interfaces/user_messages.h"
#include "qt_bench_main.h"
#include "records/shared_records.h"
#include "support/null_doubles.h"

namespace axiora {
namespace {

// Holds what a dialog's environment is made from. Each benchmark declares it ahead of the dialog,
// so it is destroyed after it. The constructor fills the steps of the X axis only.
struct Editor {
    Editor() {
        for (std::size_t n = 0; n < kStepCount; ++n) {
            PositionStep& step = records.data.steps(Axis::X)[n];
            step.flags = static_cast<std::uint8_t>(kStepValid | ((n % 2) != 0 ? kStepIncremental : 0));
            step.mode = static_cast<std::uint8_t>(n % 6);
            step.address = encodeSignMagnitude24(static_cast<std::int32_t>(n * 55813) - 8000000);
            step.dwell = static_cast<std::uint16_t>(n % 1000);
        }
    }
    SharedRecords records;
    test::NoPorts ports;
    SystemClock clock;
    test::CountingMessages messages;
};

void BM_PositionEditorSetUp(benchmark::State& state) {
    Editor editor;
    for (auto _ : state) {
        // Built and destroyed in each pass, so the time covers the tear-down as well as the
        // set-up. The dialog is not shown, so no painting is included.
        CPosDataDlg dialog(
            GridEditorEnvironment{editor.records, editor.ports, editor.clock, editor.messages, {}});
        benchmark::DoNotOptimize(&dialog);
    }
}
BENCHMARK(BM_PositionEditorSetUp)->Unit(benchmark::kMillisecond);

void BM_PositionEditorFill300Rows(benchmark::State& state) {
    Editor editor;
    CPosDataDlg dialog(
        GridEditorEnvironment{editor.records, editor.ports, editor.clock, editor.messages, {}});
    // A fixed size keeps the number of rows painted the same from pass to pass.
    dialog.resize(800, 600);
    // Qt ignores repaint() on a hidden widget, so without this the loop would time the fill alone.
    dialog.show();
    for (auto _ : state) {
        dialog.fillFromTable();
        // repaint() paints before it returns; update() would only queue the work for an event loop
        // that does not run here.
        dialog.grid().viewport()->repaint();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kStepCount);
}
BENCHMARK(BM_PositionEditorFill300Rows)->Unit(benchmark::kMillisecond);

void BM_PositionEditorOk300Rows(benchmark::State& state) {
    Editor editor;
    CPosDataDlg dialog(
        GridEditorEnvironment{editor.records, editor.ports, editor.clock, editor.messages, {}});
    // O K reads the rows back from the grid, so the grid is filled first, once and untimed.
    dialog.fillFromTable();
    for (auto _ : state) {
        dialog.ok();
    }
    // A completed O K is taken to show exactly one message: 200 passes must leave the count at
    // 200. Checking after the loop keeps the test out of the time.
    if (editor.messages.shown != static_cast<int>(state.iterations())) {
        state.SkipWithError("O K did not complete");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kStepCount);
}
BENCHMARK(BM_PositionEditorOk300Rows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace axiora

int main(int argc, char** argv) {
    return axiora::bench::runQtBenchmarks(argc, argv);
}
