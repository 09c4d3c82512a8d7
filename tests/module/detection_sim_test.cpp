// Detection against the simulated PLC: every module kind it can be on the direct path, the CPU check
// and slot scan via the CPU, and the failures the simulator's faults and an unplugged adapter cause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/model_detection.h"
#include "module/online_model_set.h"
#include "records/shared_records.h"
#include "resources/strings.h"
#include "sim/simulated_port.h"
#include "support/message_recorder.h"
#include "support/ui_recorders.h"
#include "support/virtual_clock.h"

namespace axiora {
namespace {

using Texts = std::vector<std::string>;

// Each detect() builds a new simulated PLC from its configuration, but the messages, records,
// controls and indexes last for the whole test, so a test that loops has to reset whatever it
// asserts on.
class DetectionSimTest : public testing::Test {
  protected:
    void detect(const sim::SimConfig& config, AccessPath path) {
        // The link of an earlier call was local to that call and is already gone, so replacing the
        // factory here leaves no link on the old one.
        factory = std::make_unique<sim::SimulatedPortFactory>(config, clock);
        CSerialLink link(records.comm, LinkEnvironment{*factory, clock, messages});
        DetectionSite site{records.model, records.comm, messages, controls, indexes};
        DetectModule(site, link, path);
        link.Close();
    }

    test::VirtualClock clock;
    // Declared after the clock it is built on, so it is destroyed before that clock.
    std::unique_ptr<sim::SimulatedPortFactory> factory;
    test::MessageRecorder messages;
    SharedRecords records;
    test::DialogControlsRecorder controls;
    OnlineDialogIndexes indexes;
};

TEST_F(DetectionSimTest, EveryModuleKindIsNamedByItsRow) {
    for (const sim::ModuleKind& kind : sim::kModuleKinds) {
        SCOPED_TRACE(std::string(kind.name));
        messages.clear();
        // A later detection does not clear the M90-PX2 mark, so with kept records the m90Px2 check
        // would fail for any kind that follows that module.
        records = SharedRecords{};
        indexes = {};
        sim::SimConfig config;
        config.module = kind;
        config.moduleVersion = {'3', '4'};
        detect(config, AccessPath::Direct);
        const DetectionRow* row = findDetectionRow(kind.first, kind.second);
        // The expected message and index come from the detection table itself. A simulator kind
        // without a row stops the test here, before the row is dereferenced, and the remaining
        // kinds are not tried.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(messages.texts(), (Texts{std::string(text(row->message))}));
        EXPECT_EQ(records.model.moduleKind, row->moduleIndex);
        // A one-axis module is exactly the "Pulse 1" kind.
        EXPECT_EQ(records.model.moduleKind == kModulePulse1, kind.axes == 1);
        EXPECT_EQ(records.model.m90Px2, kind.m90Px2);
        EXPECT_EQ(records.model.versionText, "3.4");
        EXPECT_TRUE(records.model.onlineSelected);
    }
}

TEST_F(DetectionSimTest, ViaCpuFindsTheModuleSlots) {
    sim::SimConfig config;
    config.cpuCode = sim::kCpuTc100;
    config.cpuVersion = {'2', '0'};
    config.moduleSlots = {2, 7};
    detect(config, AccessPath::ViaCpu);
    // Via the CPU a success is silent, while the direct path announces the module it found.
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ(records.model.cpuKind, CpuKind::Tc100);
    EXPECT_EQ(records.model.versionText, "2.0");
    EXPECT_EQ(records.model.lastFoundSlot, 7);
    EXPECT_TRUE(controls.isEnabled(online_dialog::slotButton(2)));
    EXPECT_TRUE(controls.isEnabled(online_dialog::slotButton(7)));
    EXPECT_FALSE(controls.isEnabled(online_dialog::slotButton(3)));
    // The 1 in the middle is the module index the via-CPU path selects; the slot index stays at -1
    // because two slots were found.
    EXPECT_EQ(indexes, (OnlineDialogIndexes{-1, 1, -1}));
    EXPECT_EQ(records.model.moduleTypeCode, kViaCpuTypeCode);
}

TEST_F(DetectionSimTest, ViaCpuWithOneModuleSelectsItsSlot) {
    sim::SimConfig config;
    config.moduleSlots = {9};
    detect(config, AccessPath::ViaCpu);
    EXPECT_EQ(records.model.cpuKind, CpuKind::Ta60);
    EXPECT_EQ(indexes.slot, 9);
}

TEST_F(DetectionSimTest, FailuresShowTheirOneMessage) {
    using sim::FaultKind;
    using sim::RequestKind;
    struct Case {
        const char* name;
        AccessPath path;
        sim::AnswerPaths answers;
        // Empty where the failure comes from the paths the PLC answers on, not from a disturbed
        // reply.
        std::optional<sim::FaultRule> fault;
        std::string shown;
    };
    const std::string noCommunication{text(TextId::NoCommunication)};
    // The NAK code is shown as the hex value of its character: '4' appears as 34. A wrong tag
    // gives the format message in either exchange of the via-CPU path, and silence gives the
    // no-communication message on both paths.
    const Case cases[] = {
        {"DirectSilent", AccessPath::Direct, sim::AnswerPaths::Both,
         sim::FaultRule{{}, RequestKind::Identification, -1, {FaultKind::NoReply, 0}}, noCommunication},
        {"DirectNak", AccessPath::Direct, sim::AnswerPaths::Both,
         sim::FaultRule{{}, RequestKind::Identification, -1, {FaultKind::Nak, '4'}},
         "Received NAK from PLC.\n\tError Code : 34"},
        {"CpuOnlyPlcOnTheDirectPath", AccessPath::Direct, sim::AnswerPaths::ViaCpu, std::nullopt,
         noCommunication},
        {"DirectOnlyPlcViaTheCpu", AccessPath::ViaCpu, sim::AnswerPaths::Direct, std::nullopt,
         noCommunication},
        {"CpuWrongTag", AccessPath::ViaCpu, sim::AnswerPaths::Both,
         sim::FaultRule{{}, RequestKind::CpuIdentification, -1, {FaultKind::WrongTag, 'J'}},
         "The format of received frame is wrong"},
        {"SlotScanWrongTag", AccessPath::ViaCpu, sim::AnswerPaths::Both,
         sim::FaultRule{{}, RequestKind::SlotScan, -1, {FaultKind::WrongTag, 'x'}},
         "The format of received frame is wrong"},
        {"SlotScanSilent", AccessPath::ViaCpu, sim::AnswerPaths::Both,
         sim::FaultRule{{}, RequestKind::SlotScan, -1, {FaultKind::NoReply, 0}}, noCommunication},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // Controls and indexes carry over between cases; the checks below look just at the
        // messages and the online flag.
        records = SharedRecords{};
        sim::SimConfig config;
        config.paths = c.answers;
        if (c.fault) {
            config.faults.push_back(*c.fault);
        }
        detect(config, c.path);
        EXPECT_EQ(messages.texts(), (Texts{c.shown}));
        EXPECT_FALSE(records.model.onlineSelected);
    }
}

TEST_F(DetectionSimTest, AnUnpluggedAdapterCannotCommunicate) {
    // This test goes through the dialog instead of detect(), so it has to create the factory
    // itself, before the dialog whose link environment is built from it.
    factory = std::make_unique<sim::SimulatedPortFactory>(sim::SimConfig{}, clock);
    factory->setUnplugged(true);
    OnlineModelSet dialog(records, LinkEnvironment{*factory, clock, messages}, controls);
    dialog.start();
    dialog.readInformation();
    EXPECT_EQ(messages.texts(), (Texts{std::string(text(TextId::NoCommunication))}));
    EXPECT_FALSE(records.model.onlineSelected);
}

}  // namespace
}  // namespace axiora
