// Costs of the grid editors' rules: a fill of the 300 rows of a position table into cell texts, O K
// over 300 rows of texts back into the table, and O K over the 130 cells of the speed grid.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/axis_data_set.h"
#include "data/sign_magnitude.h"
#include "editors/position_editor_logic.h"
#include "editors/speed_editor_logic.h"
#include "interfaces/user_messages.h"
#include "support/null_doubles.h"

namespace axiora {
namespace {

// Like a table in use: all rows valid, every other one incremental, and addresses 55813 apart, so
// that the texts differ in length and sign. Row 143 has 7981259 - 8000000 = -18741, row 144 has
// 37072.
PositionTable busyTable() {
    PositionTable table{};
    for (std::size_t n = 0; n < table.size(); ++n) {
        PositionStep& step = table[n];
        step.flags = static_cast<std::uint8_t>(kStepValid | ((n % 2) != 0 ? kStepIncremental : 0));
        step.mode = static_cast<std::uint8_t>(n % 6);
        step.address = encodeSignMagnitude24(static_cast<std::int32_t>(n * 55813) - 8000000);
        step.mCode = static_cast<std::uint8_t>(n);
        step.speedNumber = static_cast<std::uint8_t>(n % kSpeedCount);
        step.dwell = static_cast<std::uint16_t>(n % 1000);
    }
    return table;
}

// Gets its texts from positionFill itself, so the O K benchmark reads rows in the very form the
// fill produces.
std::vector<PositionRowTexts> rowsOf(const PositionTable& table) {
    test::CountingMessages messages;
    std::vector<PositionRowTexts> rows;
    for (const PositionRowFill& fill : positionFill(table, messages)) {
        rows.push_back(fill.texts);
    }
    return rows;
}

void BM_PositionFill300Rows(benchmark::State& state) {
    const PositionTable table = busyTable();
    test::CountingMessages messages;
    for (auto _ : state) {
        // The vector is built and released within the pass, so its allocations are part of the
        // cost of a fill.
        std::vector<PositionRowFill> rows = positionFill(table, messages);
        benchmark::DoNotOptimize(rows.data());
    }
    // Counts rows, which makes the reported rate rows per second.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kStepCount);
}
BENCHMARK(BM_PositionFill300Rows);

void BM_PositionOk300Rows(benchmark::State& state) {
    // Prepared outside the loop, so neither the table nor the fill is timed with O K.
    const std::vector<PositionRowTexts> rows = rowsOf(busyTable());
    PositionTable table{};
    test::CountingMessages messages;
    for (auto _ : state) {
        // Every pass stores into the same table; from the second one on, it overwrites equal
        // values.
        const bool stored = applyPositionOk(rows, table, messages);
        benchmark::DoNotOptimize(stored);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kStepCount);
}
BENCHMARK(BM_PositionOk300Rows);

void BM_SpeedOk130Cells(benchmark::State& state) {
    std::vector<std::string> cells(static_cast<std::size_t>(kSpeedCells));
    for (std::size_t n = 0; n < cells.size(); ++n) {
        // Texts from "0" up to "19350" for cell 129, so one to five digits are parsed.
        cells[n] = std::to_string(n * 150);
    }
    SpeedTable table{};
    test::CountingMessages messages;
    for (auto _ : state) {
        const SpeedCheck check = applySpeedOk(cells, table, messages);
        benchmark::DoNotOptimize(check);
        benchmark::ClobberMemory();
    }
    // Here an item is one cell, not a row, so this rate does not compare directly with the
    // position rows.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kSpeedCells);
}
BENCHMARK(BM_SpeedOk130Cells);

}  // namespace
}  // namespace axiora
