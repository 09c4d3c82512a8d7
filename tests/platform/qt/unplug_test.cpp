// The adapter pulled out and plugged in again, on the real port: the simulated module served on a
// pseudo-terminal, whose master side closing is the device vanishing under the program (the
// terminal's name goes away with it). The program reaches the terminal through a fixed name, a
// symbolic link that is pointed at the new terminal when the module is plugged in again, as a USB
// adapter comes back under its name.
//
// Real time runs here; the module answers at once, so every step takes milliseconds, and nothing is
// asserted on elapsed time.
//
// The same set-up holds the real-time soak, which CI does not run (scripts/pty_soak.sh does):
// monitoring of both axes over the terminal for 30 s (AXIORA_SOAK_SECONDS), a tick every 200 ms as the
// window's timer gives them, reporting the ticks, the CPU time of the program's thread and its
// resident memory after the warm-up and at the end.
#include <sys/resource.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "data/module_images.h"
#include "interfaces/clock.h"
#include "interfaces/monitor_timer.h"
#include "monitor/axis_monitor.h"
#include "platform/qt/qt_serial_port.h"
#include "records/shared_records.h"
#include "resources/strings.h"
#include "serial/serial_link.h"
#include "sim/simulator.h"
#include "support/message_recorder.h"
#include "support/null_doubles.h"
#include "support/pty_server.h"
#include "support/ui_recorders.h"
#include "transfer/transfer_items.h"

namespace axiora {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

sim::SimConfig moduleConfig() {
    sim::SimConfig config;
    config.moduleSlots = {0};
    config.sampleData = true;
    return config;
}

// The module on a pseudo-terminal, served by a thread of its own. Its memory outlives unplugging.
class PtyModule {
  public:
    explicit PtyModule(fs::path name) : name_(std::move(name)), simulator_(moduleConfig()) {}
    ~PtyModule() { unplug(); }
    PtyModule(const PtyModule&) = delete;
    PtyModule& operator=(const PtyModule&) = delete;

    // A new terminal under the fixed name, and the module answering on it.
    bool plugIn() {
        server_.stopServing();  // it ended when the module vanished
        if (!server_.openTerminal()) {
            return false;
        }
        std::error_code ec;
        fs::remove(name_, ec);
        fs::create_symlink(server_.path(), name_, ec);
        if (ec) {
            return false;
        }
        server_.startServing();
        return true;
    }

    // The device vanishes: its terminal closes and its name goes.
    void unplug() {
        server_.stopServing();
        closeTerminal();
    }

    // The module vanishes by itself as soon as it has taken request `number` (counted since it was
    // made), before it answers: the program is then waiting for the reply.
    void vanishAtRequest(std::uint64_t number) { vanishAt_ = number; }
    bool vanished() const { return vanished_; }

    std::uint64_t requests() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return simulator_.requestCount();
    }
    std::vector<std::uint8_t> memory(DataArea area) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto bytes = simulator_.plc().moduleInSlot(0)->memory().bytes(area);
        return {bytes.begin(), bytes.end()};
    }

  private:
    void closeTerminal() {
        server_.closeTerminal();
        std::error_code ec;
        fs::remove(name_, ec);
    }

    bool answer(std::span<const std::uint8_t> written, std::deque<sim::TimedByte>& outgoing) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto reply = simulator_.receive(written, server_.nowMs(), LineSettings{});
        outgoing.insert(outgoing.end(), reply.begin(), reply.end());
        if (vanishAt_ != 0 && simulator_.requestCount() >= vanishAt_) {
            vanishAt_ = 0;
            vanished_ = true;
            closeTerminal();
            return false;
        }
        return true;
    }

    fs::path name_;
    std::mutex mutex_;
    sim::Simulator simulator_;
    std::atomic<std::uint64_t> vanishAt_{0};
    std::atomic<bool> vanished_{false};
    // Last, so that its thread ends before anything it serves goes.
    test::PtyServer server_{
        2, [this](std::span<const std::uint8_t> written, bool, std::deque<sim::TimedByte>& outgoing) {
            return answer(written, outgoing);
        }};
};

class UnplugTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "unplug_test";
            static char* argv[] = {name, nullptr};
            app_ = new QCoreApplication(argc, argv);
        }
    }

    void SetUp() override {
        std::random_device random;
        folder_ = fs::temp_directory_path() / ("axiora-unplug-" + std::to_string(random()));
        fs::create_directories(folder_);
        module_ = std::make_unique<PtyModule>(folder_ / "ttyPLC");
        ASSERT_TRUE(module_->plugIn());
        ports_.setDeviceOverride(QString::fromStdString((folder_ / "ttyPLC").string()));
        records_.model.slot = 0;
        records_.model.moduleKind = 1;
        records_.model.onlineSelected = true;
    }

    void TearDown() override {
        module_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    void usePath(AccessPath path) {
        records_.model.accessPath = path;
        records_.comm.baudIndex = path == AccessPath::ViaCpu ? kCpuBaudIndex : kDirectBaudIndex;
    }

    std::vector<std::uint8_t> imageOf(TransferItem item) const {
        const TransferArea& area = transferArea(item);
        const PositionImage image = packPositionTable(records_.data.steps(area.axis));
        return {image.begin(), image.end()};
    }

    static inline QCoreApplication* app_ = nullptr;
    fs::path folder_;
    std::unique_ptr<PtyModule> module_;
    QtSerialPortFactory ports_{DeviceMap()};
    SystemClock clock_;
    test::MessageRecorder messages_;
    SharedRecords records_;
};

struct MonitorWindows {
    explicit MonitorWindows(SharedRecords& records)
        : xView(records.monitor.x.lamps), yView(records.monitor.y.lamps) {}
    test::ViewRecorder xView;
    test::ViewRecorder yView;
    test::PanelStateLog panel;
    test::TimerRecorder timer;
};

class UnplugMonitoringTest : public UnplugTest, public ::testing::WithParamInterface<AccessPath> {
  protected:
    void SetUp() override {
        UnplugTest::SetUp();
        usePath(GetParam());
        monitor_.onAxisCheckClicked(Axis::X, true);
        monitor_.onAxisCheckClicked(Axis::Y, true);
    }

    // Ticks until monitoring halts, at most `ticks` of them.
    void tickUntilHalted(int ticks) {
        for (int i = 0; i < ticks && windows_.timer.running; ++i) {
            monitor_.onTimer(kMonitorTimerId);
        }
    }

    // Mon Off and Mon On, then a few ticks: both axes are read again with nothing shown.
    void expectMonitoringWorksAgain() {
        if (records_.monitor.idle == false) {
            monitor_.onMonitorButton();
        }
        messages_.clear();
        monitor_.onMonitorButton();
        for (int i = 0; i < 4; ++i) {
            monitor_.onTimer(kMonitorTimerId);
        }
        EXPECT_TRUE(messages_.texts().empty()) << ::testing::PrintToString(messages_.texts());
        EXPECT_FALSE(records_.monitor.idle);
        EXPECT_TRUE(windows_.timer.running);
        EXPECT_EQ(windows_.xView.field(MonitorField::ErrorMsg), "Normally operating.");
        EXPECT_EQ(windows_.yView.field(MonitorField::ErrorMsg), "Normally operating.");
    }

    CSerialLink link_{records_.comm, LinkEnvironment{ports_, clock_, messages_}};
    MonitorWindows windows_{records_};
    AxisMonitor monitor_{MonitorEnvironment{records_, link_, messages_, windows_.panel,
                                            MonitorViews{windows_.xView, windows_.yView}, windows_.timer}};
};

TEST_P(UnplugMonitoringTest, TheAdapterPulledBetweenTwoTicksHaltsWithTheWriteFailure) {
    monitor_.onMonitorButton();
    monitor_.onTimer(kMonitorTimerId);
    ASSERT_TRUE(messages_.texts().empty()) << ::testing::PrintToString(messages_.texts());
    ASSERT_FALSE(records_.monitor.idle);

    module_->unplug();
    tickUntilHalted(3);
    EXPECT_EQ(messages_.texts(), Texts{std::string(text(TextId::DataWriteFailure))});
    EXPECT_FALSE(windows_.timer.running);
    // Halted: still on under "Mon Off" (commands still taken), the window saying it is halted.
    EXPECT_FALSE(records_.monitor.idle);
    EXPECT_TRUE(monitor_.halted());
    EXPECT_EQ(windows_.panel.total.captionOf(PanelControl::MonButton), TextId::MonOff);
    EXPECT_EQ(windows_.panel.total.connectionPane, TextId::StatusHalted);

    ASSERT_TRUE(module_->plugIn());
    expectMonitoringWorksAgain();
}

TEST_P(UnplugMonitoringTest, TheAdapterVanishingWhileAReplyIsAwaitedHaltsAtTheNextTick) {
    monitor_.onMonitorButton();
    ASSERT_TRUE(messages_.texts().empty());
    module_->vanishAtRequest(module_->requests() + 1);
    monitor_.onTimer(kMonitorTimerId);  // its reply never comes: a time-out, the link is closed
    EXPECT_TRUE(module_->vanished());
    EXPECT_TRUE(messages_.texts().empty());
    EXPECT_EQ(records_.monitor.timeoutCount, 1);
    EXPECT_FALSE(link_.IsOpen());
    tickUntilHalted(3);
    EXPECT_EQ(messages_.texts(), Texts{std::string(text(TextId::DataWriteFailure))});

    ASSERT_TRUE(module_->plugIn());
    expectMonitoringWorksAgain();
}

TEST_P(UnplugMonitoringTest, MonOnWithTheAdapterOutFailsAndWorksOnceItIsBack) {
    module_->unplug();
    monitor_.onMonitorButton();
    EXPECT_EQ(messages_.texts(), Texts{std::string(text(TextId::DataWriteFailure))});
    EXPECT_TRUE(records_.monitor.idle);

    ASSERT_TRUE(module_->plugIn());
    expectMonitoringWorksAgain();
}

INSTANTIATE_TEST_SUITE_P(BothPaths, UnplugMonitoringTest,
                         ::testing::Values(AccessPath::Direct, AccessPath::ViaCpu),
                         [](const ::testing::TestParamInfo<AccessPath>& p) {
                             return std::string(p.param == AccessPath::ViaCpu ? "ViaCpu" : "Direct");
                         });

// Resident memory of the process, in KiB.
long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// CPU time of the calling thread (the program's one thread), in ms.
double threadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

TEST_P(UnplugMonitoringTest, DISABLED_RealTimeSoakOfBothAxes) {
    const char* configured = std::getenv("AXIORA_SOAK_SECONDS");
    const int seconds = configured != nullptr ? std::atoi(configured) : 30;
    const auto period = std::chrono::milliseconds(kMonitorPeriodMs);
    const int warmUpTicks = 25;  // 5 s
    const int ticks = std::max(seconds * 1000 / kMonitorPeriodMs, warmUpTicks + 1);

    monitor_.onMonitorButton();
    ASSERT_FALSE(records_.monitor.idle);
    long warmUpKiB = 0;
    double cpuAtWarmUp = 0;
    auto wallAtWarmUp = std::chrono::steady_clock::now();
    auto due = std::chrono::steady_clock::now();
    int shown = 0;
    for (int tick = 1; tick <= ticks; ++tick) {
        due += period;
        std::this_thread::sleep_until(due);
        monitor_.onTimer(kMonitorTimerId);
        shown += static_cast<int>(messages_.shown.size());
        messages_.clear();
        windows_.xView.clearCalls();
        windows_.yView.clearCalls();
        if (tick == warmUpTicks) {
            warmUpKiB = residentKiB();
            cpuAtWarmUp = threadCpuMs();
            wallAtWarmUp = std::chrono::steady_clock::now();
        }
    }
    const double cpuMs = threadCpuMs() - cpuAtWarmUp;
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallAtWarmUp).count();
    const long endKiB = residentKiB();
    const int measured = ticks - warmUpTicks;
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(windows_.timer.running);
    std::printf(
        "pty soak %s: %d ticks in %.1f s; program thread CPU %.1f ms (%.3f %% of one core, %.1f us a "
        "tick); resident %ld KiB after warm-up, %ld KiB at the end\n",
        GetParam() == AccessPath::ViaCpu ? "via-CPU" : "direct", measured, wallMs / 1000.0, cpuMs,
        100.0 * cpuMs / wallMs, 1000.0 * cpuMs / measured, warmUpKiB, endKiB);
    RecordProperty("ticks", measured);
    RecordProperty("resident_kib_after_warm_up", static_cast<int>(warmUpKiB));
    RecordProperty("resident_kib_at_end", static_cast<int>(endKiB));
}

// A position data transfer loses its module at request 30; once it is back, the same transfer runs.
struct TransferUnplugCase {
    const char* name;
    AccessPath path;
    Direction direction;
    TextId message;  // what the failed transfer shows
};

class UnplugTransferTest : public UnplugTest, public ::testing::WithParamInterface<TransferUnplugCase> {};

TEST_P(UnplugTransferTest, TheTransferFailsWithItsMessageAndRunsOnceTheAdapterIsBack) {
    const TransferUnplugCase& c = GetParam();
    usePath(c.path);
    for (PositionStep& step : records_.data.steps(Axis::X)) {
        step.flags = kStepValid;
        step.address = 4242;
    }
    const auto before = dataSetBytes(records_.data);
    const std::vector<std::uint8_t> original(before.begin(), before.end());
    TransferEnvironment environment{records_, ports_, clock_, messages_};
    test::NullProgress progress;
    const auto run = [&] {
        return c.direction == Direction::Write
                   ? transmitItem(TransferItem::XPositions, Variant::Editor, environment, progress)
                   : receiveItem(TransferItem::XPositions, Variant::Editor, environment, progress);
    };

    module_->vanishAtRequest(30);
    EXPECT_FALSE(run());
    EXPECT_TRUE(module_->vanished());
    EXPECT_EQ(messages_.texts(), Texts{std::string(text(c.message))});
    const auto after = dataSetBytes(records_.data);
    EXPECT_TRUE(std::equal(original.begin(), original.end(), after.begin())) << "the data set changed";

    // Plugged in again: the transfer runs whole.
    ASSERT_TRUE(module_->plugIn());
    messages_.clear();
    ASSERT_TRUE(run()) << ::testing::PrintToString(messages_.texts());
    const std::vector<std::uint8_t> memory = module_->memory(DataArea::XPositions);
    const std::vector<std::uint8_t> image = imageOf(TransferItem::XPositions);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), memory.begin()));
}

INSTANTIATE_TEST_SUITE_P(
    PositionData, UnplugTransferTest,
    ::testing::Values(
        // Request 30 of a via-CPU read is block 30: its reply is awaited up to EOT.
        TransferUnplugCase{"ViaCpuRead", AccessPath::ViaCpu, Direction::Read, TextId::CannotReceiveData},
        // Request 30 of a direct write is the data phase of block 15: its ACK is awaited.
        TransferUnplugCase{"DirectWrite", AccessPath::Direct, Direction::Write, TextId::NoCommunication}),
    [](const ::testing::TestParamInfo<TransferUnplugCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace axiora
