/*
 * Checks the rule that turns one command and a snapshot of the selection, monitoring and
 * open-editor state into an enabled flag and a check mark. The first test builds snapshots by hand
 * and compares the enabled flag of each listed command with a set put together from named groups,
 * so a command that is wrongly enabled fails as surely as one wrongly disabled. The later tests
 * vary the open editor to follow the check mark, then derive a snapshot from the model and monitor
 * records instead. The tests share nothing but the constant command tables.
 */
#include "app/enable_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace axiora {
namespace {

// The loops below walk this list, so a command has to stand here to be checked; naming it in a
// group alone has no effect.
const std::vector<Command> kMenuCommands = {
    Command::FileOpen,       Command::FileSave,          Command::FileSaveAs,        Command::FilePrint,
    Command::AppExit,        Command::ViewToolBar,       Command::ViewStatusBar,     Command::CommPort,
    Command::CommItem,       Command::OnlineModelSet,    Command::OfflineModelSet,   Command::XAxisParameter,
    Command::YAxisParameter, Command::XAxisPositionData, Command::YAxisPositionData, Command::SpeedData,
    Command::AppAbout,       Command::ViewTrend,         Command::CompareWithModule,
};

// These stay enabled even while monitoring runs, where they are the whole expected set.
const std::set<Command> kAlways = {Command::AppExit, Command::ViewToolBar, Command::ViewStatusBar,
                                   Command::ViewTrend};
// The commands that talk to the module outside monitoring.
const std::set<Command> kOnline = {Command::CommItem, Command::CompareWithModule};
// Needs no model selection, but goes away once monitoring is active.
const std::set<Command> kIdleOnly = {Command::CommPort, Command::OnlineModelSet, Command::OfflineModelSet,
                                     Command::AppAbout};
// Needs a selection, online or offline; the number of axes does not matter.
const std::set<Command> kFiles = {Command::FileOpen, Command::FileSave, Command::FileSaveAs,
                                  Command::FilePrint};
// Speed data is grouped with the X editors because a one-axis module enables it too.
const std::set<Command> kXEditors = {Command::XAxisParameter, Command::XAxisPositionData, Command::SpeedData};
const std::set<Command> kYEditors = {Command::YAxisParameter, Command::YAxisPositionData};

// Merges the groups into a new set, leaving the constants as they are.
std::set<Command> unite(std::initializer_list<std::set<Command>> parts) {
    std::set<Command> all;
    for (const auto& part : parts) {
        all.insert(part.begin(), part.end());
    }
    return all;
}

struct StateCase {
    std::string name;
    EnableInputs inputs;
    std::set<Command> enabled;
};

// The open editor keeps its default here; a test about check marks sets it afterwards. For
// example, inputs(false, true, false, false) is an offline two-axis selection without monitoring.
EnableInputs inputs(bool online, bool offline, bool oneAxis, bool monitoring) {
    EnableInputs in;
    in.onlineSelection = online;
    in.offlineSelection = offline;
    in.oneAxisModule = oneAxis;
    in.monitoringActive = monitoring;
    return in;
}

TEST(EnableRules, EachStateEnablesExactlyItsCommands) {
    const std::vector<StateCase> cases = {
        {"nothing selected", inputs(false, false, true, false), unite({kAlways, kIdleOnly})},
        {"offline, one axis", inputs(false, true, true, false),
         unite({kAlways, kIdleOnly, kFiles, kXEditors})},
        {"offline, two axes", inputs(false, true, false, false),
         unite({kAlways, kIdleOnly, kFiles, kXEditors, kYEditors})},
        {"online, one axis", inputs(true, false, true, false),
         unite({kAlways, kIdleOnly, kFiles, kXEditors, kOnline})},
        {"online, two axes", inputs(true, false, false, false),
         unite({kAlways, kIdleOnly, kFiles, kXEditors, kYEditors, kOnline})},
        // An offline OK leaves the online flag set; the online flag then rules the editors.
        {"online and offline, two axes", inputs(true, true, false, false),
         unite({kAlways, kIdleOnly, kFiles, kXEditors, kYEditors, kOnline})},
        {"monitoring, two axes", inputs(true, false, false, true), kAlways},
        {"monitoring, one axis", inputs(true, false, true, true), kAlways},
        {"monitoring with the offline flag still set", inputs(true, true, false, true), kAlways},
    };
    for (const auto& c : cases) {
        for (Command command : kMenuCommands) {
            // Absence from the set means disabled: with nothing selected, 8 of the 19 commands
            // must be enabled and the other 11 must not.
            const bool expected = c.enabled.count(command) != 0;
            EXPECT_EQ(commandUiState(command, c.inputs).enabled, expected)
                << c.name << ": command " << static_cast<int>(command);
        }
    }
}

TEST(EnableRules, CheckMarkFollowsTheOpenEditorOnly) {
    EnableInputs in = inputs(false, true, false, false);
    for (Command open : {Command::XAxisParameter, Command::YAxisParameter, Command::XAxisPositionData,
                         Command::YAxisPositionData, Command::SpeedData}) {
        // The open editor is held as the command's number, hence the cast.
        in.openEditor = static_cast<std::int32_t>(open);
        for (Command command : kMenuCommands) {
            EXPECT_EQ(commandUiState(command, in).checked, command == open)
                << "open " << static_cast<int>(open) << ", command " << static_cast<int>(command);
        }
    }
    in.openEditor = kNoEditorOpen;
    for (Command command : kMenuCommands) {
        EXPECT_FALSE(commandUiState(command, in).checked);
    }
}

TEST(EnableRules, DisabledEditorStillCarriesItsCheckMark) {
    // The mark is placed in every case, even on an item the rule disables.
    EnableInputs in = inputs(true, false, false, true);
    in.openEditor = static_cast<std::int32_t>(Command::XAxisPositionData);
    EXPECT_EQ(commandUiState(Command::XAxisPositionData, in), (CommandUiState{false, true}));
}

TEST(EnableRules, InputsComeFromTheSharedRecords) {
    ModelSelection model;
    MonitorState monitor;
    EnableInputs in = enableInputsOf(model, monitor, kNoEditorOpen);
    EXPECT_FALSE(in.onlineSelection);
    EXPECT_FALSE(in.offlineSelection);
    EXPECT_TRUE(in.oneAxisModule);
    EXPECT_FALSE(in.monitoringActive);
    EXPECT_FALSE(modelIsSet(in));

    // A new snapshot is taken after each change to the records.
    model.onlineSelected = true;
    model.moduleKind = 3;  // analog: two axes
    monitor.active = true;
    in = enableInputsOf(model, monitor, static_cast<std::int32_t>(Command::SpeedData));
    EXPECT_TRUE(in.onlineSelection);
    EXPECT_FALSE(in.oneAxisModule);
    EXPECT_TRUE(in.monitoringActive);
    EXPECT_EQ(in.openEditor, static_cast<std::int32_t>(Command::SpeedData));
    EXPECT_TRUE(modelIsSet(in));

    model.onlineSelected = false;
    model.offlineSelected = true;
    // Kind 1 counts as two axes just as kind 3 does above.
    model.moduleKind = 1;
    in = enableInputsOf(model, monitor, kNoEditorOpen);
    EXPECT_TRUE(in.offlineSelection);
    EXPECT_FALSE(in.onlineSelection);
    EXPECT_FALSE(in.oneAxisModule);
}

TEST(EnableRules, EditingAcceleratorsReachNoHandler) {
    // This state enables all of kMenuCommands, so a disabled result here comes from the command
    // and not from the state.
    const EnableInputs in = inputs(true, false, false, false);
    for (Command command :
         {Command::FileNew, Command::EditCopy, Command::EditCut, Command::EditPaste, Command::EditUndo}) {
        EXPECT_FALSE(commandUiState(command, in).enabled) << static_cast<int>(command);
    }
}

}  // namespace
}  // namespace axiora
