// The codec on the sizes the transfers use: one 64-byte direct block as hex text both ways, its
// block check, and a whole 32-byte via-CPU write frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "serial/frame_codec.h"
#include "serial/request_frames.h"

namespace {

// Byte i is i * 37 + 11 cut to eight bits: 11, 48, 85 and so on, with i = 7 giving 270 - 256 = 14.
// As 37 is odd, no value repeats within 256 bytes.
std::vector<std::uint8_t> block(std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 37U + 11U);
    }
    return bytes;
}

void BM_HexEncode64(benchmark::State& state) {
    const auto source = block(64);
    // Two hex digits a byte make 128 for the 64. The buffer is allocated once, outside the timed
    // loop.
    std::vector<std::uint8_t> digits(128);
    for (auto _ : state) {
        axiora::HexEncode(digits, source);
        benchmark::DoNotOptimize(digits.data());
        // With the pointer handed out on the line above, this makes the compiler really store the
        // digits in each pass.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 64);
}
BENCHMARK(BM_HexEncode64);

void BM_HexDecode64(benchmark::State& state) {
    const auto source = block(64);
    std::vector<std::uint8_t> digits(128);
    // Encoded once before the loop, so that only the decoding is timed.
    axiora::HexEncode(digits, source);
    std::vector<std::uint8_t> bytes(64);
    for (auto _ : state) {
        axiora::HexDecode(bytes, digits);
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
    // Counts the 64 decoded bytes, not the 128 digits, so the rate compares directly with
    // BM_HexEncode64.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 64);
}
BENCHMARK(BM_HexDecode64);

void BM_BlockCheck64(benchmark::State& state) {
    const auto covered = block(64);
    std::vector<std::uint8_t> check(2);
    for (auto _ : state) {
        axiora::BlockCheck(check, covered);
        benchmark::DoNotOptimize(check.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 64);
}
BENCHMARK(BM_BlockCheck64);

void BM_CpuWriteFrame32(benchmark::State& state) {
    const auto data = block(32);
    for (auto _ : state) {
        // The frame is built and destroyed in each pass, so both are in the time.
        auto frame = axiora::cpuAreaWriteRequest(3, axiora::DataArea::XParameters, '0', 0, data);
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_CpuWriteFrame32);

}  // namespace
