// The identification as a value: what each path's exchanges found (outcome, version, CPU, row, slots)
// with no dialog, and the records and message detectOnline leaves, as the command line runs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/module_identification.h"
#include "records/shared_records.h"
#include "support/identification_replies.h"
#include "support/message_recorder.h"
#include "support/scripted_port.h"
#include "support/virtual_clock.h"

namespace axiora {
namespace {

using test::Bytes;

// Runs the identification over a scripted port on a virtual clock, so silence costs no real time.
// A test first sets its replies with answer(), then lets identify() open, use and close a link and
// return the result as a value. The DetectOnline test builds its own link instead, because
// detectOnline also writes to the records.
class ModuleIdentificationTest : public testing::Test {
  protected:
    // The baud index is set here because identifyModule gets only the link, the path and the
    // messages. The result is held by value, so tests can read it after the link has closed.
    ModuleIdentification identify(AccessPath path) {
        CSerialLink link(records.comm, LinkEnvironment{ports, clock, messages});
        records.comm.baudIndex = baudIndexOf(path);
        ModuleIdentification found = identifyModule(link, path, messages);
        link.Close();
        return found;
    }
    // Answers the requests in turn.
    void answer(std::vector<Bytes> replies) {
        // The handler owns a copy of the replies and its own counter, so it outlives the call to
        // answer(). Each write uses up one reply, and a write past the last one gets none, which
        // plays a silent device. Assigning a new handler starts again at the first reply.
        ports.line().onWrite = [this, replies, next = std::size_t{0}](const Bytes&) mutable {
            if (next < replies.size()) {
                ports.line().after(0, replies[next++]);
            }
        };
    }

    // Declared before the port factory, which takes the clock when it is constructed.
    test::VirtualClock clock;
    test::ScriptedPortFactory ports{clock};
    test::MessageRecorder messages;
    SharedRecords records;
};

TEST_F(ModuleIdentificationTest, TheDirectPathNamesTheModuleByItsRow) {
    // The first two characters are the pair looked up in the detection table, the last two the
    // version: '3', '1' is read as "3.1".
    answer({test::directIdentificationReply('7', '2', '3', '1')});
    const ModuleIdentification found = identify(AccessPath::Direct);
    EXPECT_EQ(found.outcome, DetectionOutcome::Identified);
    ASSERT_NE(found.row, nullptr);
    // Compares pointers, so the result must refer to the table's own row, not to a copy.
    EXPECT_EQ(found.row, findDetectionRow('7', '2'));
    EXPECT_EQ(found.version, "3.1");
    EXPECT_EQ(found.moduleIndex(), kModulePulse2);
    EXPECT_FALSE(found.cpu);
    EXPECT_TRUE(found.moduleFound());
    // Only the presenter speaks: the exchanges showed nothing.
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(ModuleIdentificationTest, AnUnlistedPairCompletesWithoutAModule) {
    answer({test::directIdentificationReply('9', '9')});
    const ModuleIdentification found = identify(AccessPath::Direct);
    // An unlisted pair is still a completed exchange: the version is kept, while the row's module
    // index stays empty.
    EXPECT_EQ(found.outcome, DetectionOutcome::UnknownModule);
    EXPECT_TRUE(found.completed());
    EXPECT_FALSE(found.moduleFound());
    EXPECT_FALSE(found.moduleIndex());
    EXPECT_EQ(found.version, "2.5");
    EXPECT_EQ(identificationMessage(found), TextId::DetectCpuNotSupported);
}

TEST_F(ModuleIdentificationTest, TheViaCpuPathListsTheSlotsHoldingAModule) {
    // The order matters: the first write asks for the CPU, the second for the slots.
    answer({test::cpuIdentificationReply("3A", '2', '0'), test::slotScanReply({2, 7, 11})});
    const ModuleIdentification found = identify(AccessPath::ViaCpu);
    EXPECT_EQ(found.outcome, DetectionOutcome::Identified);
    EXPECT_EQ(found.cpu, CpuKind::Tc100);
    EXPECT_EQ(found.version, "2.0");
    EXPECT_EQ(found.moduleSlots, (std::vector<int>{2, 7, 11}));
    EXPECT_EQ(found.moduleIndex(), kModulePulse2);
    EXPECT_TRUE(found.moduleFound());
    EXPECT_EQ(identificationMessage(found), std::nullopt);
}

TEST_F(ModuleIdentificationTest, ViaCpuFailuresKeepWhatWasLearnedBefore) {
    struct Case {
        const char* name;
        std::vector<Bytes> replies;
        DetectionOutcome outcome;
        std::optional<CpuKind> cpu;
        std::optional<TextId> message;
    };
    // Ordered by how far the exchanges get. An empty scan is still Identified, since both requests
    // were answered, so callers must check moduleFound() as well as the outcome.
    const std::vector<Case> cases{
        {"SilentCpu", {}, DetectionOutcome::NoCommunication, std::nullopt, TextId::NoCommunication},
        {"UnknownCpu",
         {test::cpuIdentificationReply("11")},
         DetectionOutcome::UnknownCpu,
         std::nullopt,
         TextId::DetectNotTa60},
        {"SilentScan",
         {test::cpuIdentificationReply("5F")},
         DetectionOutcome::NoCommunication,
         CpuKind::Ta60,
         TextId::NoCommunication},
        {"EmptyScan",
         {test::cpuIdentificationReply("5F"), test::slotScanReply({})},
         DetectionOutcome::Identified,
         CpuKind::Ta60,
         TextId::DetectNoSlotModule},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer(c.replies);
        const ModuleIdentification found = identify(AccessPath::ViaCpu);
        EXPECT_EQ(found.outcome, c.outcome);
        EXPECT_EQ(found.cpu, c.cpu);
        // The version goes with a known CPU: "11" does get a reply, yet neither CPU nor version is
        // recorded.
        EXPECT_EQ(found.version.has_value(), c.cpu.has_value());
        EXPECT_FALSE(found.moduleFound());
        EXPECT_EQ(identificationMessage(found), c.message);
    }
}

TEST_F(ModuleIdentificationTest, DetectOnlineRecordsTheModuleAndShowsItsMessage) {
    // A value the detection does not produce here, so the 0 expected below must have been written
    // by detectOnline.
    records.model.moduleTypeCode = 99;
    answer({test::directIdentificationReply('3', '0')});
    CSerialLink link(records.comm, LinkEnvironment{ports, clock, messages});
    const ModuleIdentification found =
        detectOnline(records.model, records.comm, link, AccessPath::Direct, messages);
    // The link belongs to the caller, which closes it after detectOnline returns.
    link.Close();

    EXPECT_EQ(found.outcome, DetectionOutcome::Identified);
    EXPECT_EQ(records.comm.baudIndex, kDirectBaudIndex);
    EXPECT_TRUE(records.model.onlineSelected);
    EXPECT_TRUE(records.model.m90Px2);
    EXPECT_EQ(records.model.moduleTypeCode, 0);
    EXPECT_EQ(records.model.moduleKind, kModulePulse2);
    EXPECT_EQ(records.model.versionText, "2.5");
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{std::string(text(TextId::FoundM90Px2))}));
}

}  // namespace
}  // namespace axiora
