// Finding the module on every port: on both paths of each port that opens, none or several ports
// answering, a port held by another program told apart from one that is not there, and Cancel
// between two tries. The ports are simulated PLCs on the virtual clock.
#include "module/module_search.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/link_observer.h"
#include "serial/comm_settings.h"
#include "serial/serial_link.h"
#include "sim/sim_options.h"
#include "sim/simulated_port.h"
#include "support/message_recorder.h"
#include "support/simulated_machine.h"
#include "support/virtual_clock.h"

namespace axiora {
namespace {

using Machine = test::SimulatedMachine;

// Stands in for the user's progress window: findModule reports each step to it and asks it whether
// to stop. The recorded steps also drive the cancelling, so a test picks the moment of Cancel by a
// count of steps and needs no second thread.
class Steps final : public SearchProgress {
  public:
    void trying(std::size_t step, std::size_t steps, const std::string& device, AccessPath path) override {
        // An empty device name leaves two spaces in the text, as in "6/6  direct". A path other
        // than ViaCpu is written as direct.
        seen.push_back(std::to_string(step) + "/" + std::to_string(steps) + " " + device +
                       (path == AccessPath::ViaCpu ? " cpu" : " direct"));
    }
    // With cancelAfter at 1 this is false while one step is recorded and true from the second on.
    // A negative value switches cancelling off, and the cast keeps the comparison signed.
    bool cancelled() override { return cancelAfter >= 0 && static_cast<int>(seen.size()) > cancelAfter; }

    std::vector<std::string> seen;
    int cancelAfter = -1;
};

sim::SimConfig answering(sim::AnswerPaths paths) {
    return Machine::answering(paths);
}

sim::SimConfig silent() {
    return Machine::silent();
}

// One expected row of a search result. The fields stand in the order the brace lists below fill
// them; messages and slot numbers are not part of the comparison.
struct Outcome {
    std::string device;
    AccessPath path;
    ProbeOutcome outcome;
    std::string found;
};

// Compares the probes in order, so the sequence of devices and paths counts too.
void expectOutcomes(const SearchResult& result, const std::vector<Outcome>& expected) {
    // A different count ends this helper before the loop can index past the shorter list; the
    // calling test still runs on.
    ASSERT_EQ(result.probes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ProbeResult& probe = result.probes[i];
        // The streamed index tells which row failed.
        EXPECT_EQ(probe.device, expected[i].device) << i;
        EXPECT_EQ(probe.path, expected[i].path) << i;
        EXPECT_EQ(probe.outcome, expected[i].outcome) << i;
        EXPECT_EQ(probe.found, expected[i].found) << i;
    }
}

class ModuleSearchTest : public ::testing::Test {
  protected:
    // Declared before the machine, which is built on it: members are initialised in declaration
    // order and destroyed in reverse.
    test::VirtualClock clock;
    Machine machine{clock};
    Steps steps;
};

TEST_F(ModuleSearchTest, OneAnsweringPortAmongOthersOnBothPaths) {
    machine.plug("/dev/ttyS0", silent());
    machine.plug("/dev/ttyUSB0", answering(sim::AnswerPaths::Both));
    // /dev/ttyS9 was never plugged in, so it cannot be opened. It gives a single row, under the
    // direct path, where an opened port gives one row for each path.
    const SearchResult result =
        findModule({"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyS9"}, machine, clock, steps);
    using enum ProbeOutcome;
    using AP = AccessPath;
    expectOutcomes(result, {
                               {"/dev/ttyS0", AP::Direct, NoModule, ""},
                               {"/dev/ttyS0", AP::ViaCpu, NoModule, ""},
                               {"/dev/ttyUSB0", AP::Direct, Found, "A M50-PX2 module is found"},
                               {"/dev/ttyUSB0", AP::ViaCpu, Found, "TA60, slot 0"},
                               {"/dev/ttyS9", AP::Direct, NotOpened, ""},
                           });
    // The two answers come from the same device: each answering path counts for itself.
    EXPECT_EQ(result.answered().size(), 2U);
    EXPECT_FALSE(result.cancelled);
    // The silent port's tries keep the messages the detection would have shown.
    EXPECT_FALSE(result.probes[0].messages.empty());
    // The first number counts the tries already done. The total is three devices times two paths,
    // 6, and includes the second path of /dev/ttyS9 although that gives no row.
    EXPECT_EQ(steps.seen.front(), "0/6 /dev/ttyS0 direct");
    // A closing step without a device brings the count up to the total.
    EXPECT_EQ(steps.seen.back(), "6/6  direct");
}

TEST_F(ModuleSearchTest, NoPortAnswers) {
    machine.plug("/dev/ttyS0", silent());
    const SearchResult result = findModule({"/dev/ttyS0", "/dev/ttyS1"}, machine, clock, steps);
    EXPECT_TRUE(result.answered().empty());
    // Two tries on the silent port and one failed open make 3, which puts /dev/ttyS1 at index 2.
    ASSERT_EQ(result.probes.size(), 3U);
    EXPECT_EQ(result.probes[2].outcome, ProbeOutcome::NotOpened);
}

TEST_F(ModuleSearchTest, TwoPortsAnswerEachOnItsPath) {
    machine.plug("/dev/ttyUSB0", answering(sim::AnswerPaths::Direct));
    sim::SimConfig cpu = answering(sim::AnswerPaths::ViaCpu);
    // Two slots check the plural wording and the list below; a single slot reads "slot 0", as in
    // the first test.
    cpu.moduleSlots = {3, 7};
    machine.plug("/dev/ttyUSB1", cpu);
    const SearchResult result = findModule({"/dev/ttyUSB0", "/dev/ttyUSB1"}, machine, clock, steps);
    // Both ports open and are tried on both paths; the paths without an answer are left out here
    // and the order of the device list is kept.
    const std::vector<ProbeResult> answered = result.answered();
    ASSERT_EQ(answered.size(), 2U);
    EXPECT_EQ(answered[0].device, "/dev/ttyUSB0");
    EXPECT_EQ(answered[0].path, AccessPath::Direct);
    EXPECT_EQ(answered[1].device, "/dev/ttyUSB1");
    EXPECT_EQ(answered[1].path, AccessPath::ViaCpu);
    EXPECT_EQ(answered[1].found, "TA60, slots 3, 7");
    EXPECT_EQ(answered[1].moduleSlots, (std::vector<int>{3, 7}));
}

TEST_F(ModuleSearchTest, APortHeldByAnotherProgramIsInUseNotNoModule) {
    // The search reaches this same factory through the machine, so a link opened on it beforehand
    // occupies the port.
    sim::SimulatedPortFactory& held = machine.plug("/dev/ttyUSB0", answering(sim::AnswerPaths::Both));
    test::MessageRecorder messages;
    CommSettings settings;
    CSerialLink other(settings, LinkEnvironment{held, clock, messages});
    // Without this open the port would be free and the search would find its module, so the test
    // cannot go on if it fails.
    ASSERT_TRUE(other.Open());
    const SearchResult result = findModule({"/dev/ttyUSB0"}, machine, clock, steps);
    // A port in use gives one row, like one that is not there: the second path is not tried.
    ASSERT_EQ(result.probes.size(), 1U);
    EXPECT_EQ(result.probes[0].outcome, ProbeOutcome::InUse);
    // The holder's link is untouched.
    EXPECT_TRUE(other.IsOpen());
}

TEST_F(ModuleSearchTest, CancelStopsBeforeTheNextTry) {
    machine.plug("/dev/ttyUSB0", answering(sim::AnswerPaths::Both));
    machine.plug("/dev/ttyUSB1", answering(sim::AnswerPaths::Both));
    steps.cancelAfter = 1;  // cancelled while the first try runs
    const SearchResult result = findModule({"/dev/ttyUSB0", "/dev/ttyUSB1"}, machine, clock, steps);
    EXPECT_TRUE(result.cancelled);
    // The stop request turns true with the second recorded step, so the second try is announced
    // but leaves no row, while the finished first try keeps its result.
    ASSERT_EQ(result.probes.size(), 1U);
    EXPECT_EQ(result.probes[0].outcome, ProbeOutcome::Found);
}

// The opens and closes the line is told of, by the device name it is given.
class PortEvents final : public LinkObserver {
  public:
    // The failure argument is ignored, so an open that fails is recorded as "open" as well. The
    // name is copied into the text because a string_view does not own its characters.
    void portOpened(std::string_view device, OpenFailure, std::uint32_t) override {
        events.push_back("open " + std::string(device));
    }
    void portClosed(std::string_view device, std::uint32_t) override {
        events.push_back("close " + std::string(device));
    }
    void requestWritten(std::span<const std::uint8_t>, bool, std::uint32_t) override {}
    void replyRead(const ReplyReport&) override {}
    std::vector<std::string> events;
};

// The machine's devices, each watched by one observer, as the communication log watches the line.
class WatchedMachine final : public DevicePorts {
  public:
    WatchedMachine(Machine& machine, LinkObserver& observer) : machine_(machine), observer_(observer) {}
    // Each call wraps a fresh factory from the machine; the observer is shared, so the events of
    // all devices land in one list in the order they happen.
    std::unique_ptr<SerialPortFactory> portsOn(const std::string& device) override {
        return std::make_unique<Watched>(machine_.portsOn(device), observer_);
    }

  private:
    // Passes port creation on unchanged and adds just the observer, so the simulated port behaves
    // as it does without the wrapper.
    class Watched final : public SerialPortFactory {
      public:
        Watched(std::unique_ptr<SerialPortFactory> ports, LinkObserver& observer)
            : ports_(std::move(ports)), observer_(observer) {}
        std::unique_ptr<SerialPort> createPort() override { return ports_->createPort(); }
        LinkObserver* lineObserver() override { return &observer_; }

      private:
        // The wrapped factory is owned here, while the observer is borrowed and must outlive the
        // wrapper.
        std::unique_ptr<SerialPortFactory> ports_;
        LinkObserver& observer_;
    };
    Machine& machine_;
    LinkObserver& observer_;
};

TEST_F(ModuleSearchTest, TheLineIsToldOfEachDeviceTriedByItsOwnName) {
    machine.plug("/dev/ttyUSB0", silent());
    PortEvents line;
    WatchedMachine watched(machine, line);
    // The silent port is opened and closed once for each path. /dev/pts/9 is not plugged in, so
    // its one open fails and no close follows. The search result is not needed here.
    findModule({"/dev/ttyUSB0", "/dev/pts/9"}, watched, clock, steps);
    // Not "COM1", the port name the tries' links open the device under.
    EXPECT_EQ(line.events,
              (std::vector<std::string>{"open /dev/ttyUSB0", "close /dev/ttyUSB0", "open /dev/ttyUSB0",
                                        "close /dev/ttyUSB0", "open /dev/pts/9"}));
}

}  // namespace
}  // namespace axiora
