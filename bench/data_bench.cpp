// Costs of the data paths: packing a full position table for the module and back, and a ".pls"
// file saved and loaded again.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "data/axis_data_set.h"
#include "data/document_file.h"
#include "data/module_images.h"
#include "data/sign_magnitude.h"

namespace axiora {
namespace {

// Fills every row with values that differ from their neighbours: odd rows are incremental, the
// mode cycles through 0 to 5, and the addresses climb by 1000 a row, so that both signs are
// encoded.
PositionTable busyTable() {
    PositionTable table{};
    for (std::size_t n = 0; n < table.size(); ++n) {
        PositionStep& step = table[n];
        step.flags = kStepValid | ((n % 2) != 0 ? kStepIncremental : 0);
        step.mode = static_cast<std::uint8_t>(n % 6);
        // The cast comes before the subtraction because n is unsigned: row 0 has to give -150000,
        // row 150 gives 0 and row 151 gives 1000.
        step.address = encodeSignMagnitude24(static_cast<std::int32_t>(n * 1000) - 150000);
        step.mCode = static_cast<std::uint8_t>(n);
        step.speedNumber = static_cast<std::uint8_t>(n % kSpeedCount);
        step.dwell = static_cast<std::uint16_t>(n % 1000);
    }
    return table;
}

void BM_PackPositionTable(benchmark::State& state) {
    const PositionTable table = busyTable();
    for (auto _ : state) {
        PositionImage image = packPositionTable(table);
        benchmark::DoNotOptimize(image);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * sizeof(PositionImage));
}
BENCHMARK(BM_PackPositionTable);

void BM_UnpackPositionTable(benchmark::State& state) {
    // Packed once ahead of the loop, which then times the unpacking alone.
    const PositionImage image = packPositionTable(busyTable());
    PositionTable table{};
    for (auto _ : state) {
        unpackPositionTable(image, table);
        benchmark::DoNotOptimize(table);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * sizeof(PositionImage));
}
BENCHMARK(BM_UnpackPositionTable);

void BM_DocumentFileRoundTrip(benchmark::State& state) {
    std::random_device random;
    // The random number in the name keeps runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("axiora-bench-" + std::to_string(random()));
    std::error_code ec;
    // The error code is not looked at here: without the folder the first save fails, and the loop
    // reports that.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / "bench.pls";

    AxisDataSet data = makeDefaultDataSet();
    data.steps(Axis::X) = busyTable();
    data.steps(Axis::Y) = busyTable();
    AxisDataSet loaded{};
    for (auto _ : state) {
        // The load runs only after a completed save, so it reads what this pass has just written.
        if (saveDataSet(file, data) != FileResult::Done || loadDataSet(file, loaded) != FileResult::Done) {
            state.SkipWithError("the document file could not be written or read");
            // SkipWithError does not leave the loop by itself. A break, not a return, still
            // reaches the removal of the folder below.
            break;
        }
        benchmark::DoNotOptimize(loaded);
    }
    // Twice the file size, as each pass writes the file and reads it.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * kDataSetSize);
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_DocumentFileRoundTrip);

}  // namespace
}  // namespace axiora
