// What the open communication log window costs while monitoring runs: every 500 ms it catches up
// with the log, which meanwhile took the lines of two and a half ticks (a status request and its
// reply each), and the view repaints the rows it shows. CPU time of one catch-up with its repaint,
// divided by 5000, is the share of one core the open window takes, in per cent. The log is full (its
// bound reached), so each catch-up also drops the oldest rows and every row shown changes.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTableView>

#include "interfaces/user_messages.h"
#include "qt_bench_main.h"
#include "serial/comm_log.h"
#include "serial/qt/comm_log_window.h"
#include "serial/request_frames.h"

namespace axiora {
namespace {

class NoMessages final : public UserMessages {
  public:
    void showMessage(const std::string&) override {}
    void showError(const std::string&, const std::string&) override {}
};

LogLine statusRequest(std::uint32_t atMs) {
    LogLine line;
    line.atMs = atMs;
    line.direction = LogDirection::Request;
    line.path = FramePath::ViaCpu;
    line.kind = TrafficKind::Status;
    line.bytes = cpuStatusRequest(0, Axis::X);
    line.meaning = "status X, slot 0";
    return line;
}

LogLine statusReply(std::uint32_t atMs) {
    LogLine line = statusRequest(atMs);
    line.direction = LogDirection::Reply;
    line.bytes.assign(38, '0');
    line.bytes.front() = 0x06;
    line.bytes.back() = 0x04;
    line.meaning = "ACK, 17 status bytes";
    return line;
}

void openLogWindow(benchmark::State& state, bool paint) {
    CommLog log;
    NoMessages messages;
    std::uint32_t now = 0;
    for (std::size_t i = 0; i < log.capacity(); i += 2) {
        log.addLine(statusRequest(now));
        log.addLine(statusReply(now + 5));
        now += 200;
    }
    CCommLogWnd window(log, messages);
    window.show();
    QCoreApplication::processEvents();
    int tick = 0;
    for (auto _ : state) {
        // 500 ms of ticks at 200 ms: two, and every other catch-up three.
        for (int n = 0; n < (++tick % 2 == 0 ? 3 : 2); ++n) {
            log.addLine(statusRequest(now));
            log.addLine(statusReply(now + 5));
            now += 200;
        }
        window.refresh();
        if (paint) {
            window.table().viewport()->repaint();
        }
    }
    state.counters["rows"] = static_cast<double>(window.table().model()->rowCount());
}
BENCHMARK_CAPTURE(openLogWindow, catchUpAndRepaint, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(openLogWindow, catchUpOnly, false)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace axiora

int main(int argc, char** argv) {
    return axiora::bench::runQtBenchmarks(argc, argv);
}
