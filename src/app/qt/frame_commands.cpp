/*
 * Keeps the layout of the main window's menus and toolbar as constant data and answers, for a
 * command, its item text and icon name. Two lists fix where commands appear, and one table keyed
 * by command supplies text and icon, so a command looks the same wherever it is shown. Lookups
 * scan that table and have a fallback for a command without a row. Whether a command is enabled is
 * not decided here.
 */
#include "app/qt/frame_commands.h"

namespace axiora {
namespace {

struct CommandText {
    Command command;
    TextId text;
    const char* icon;
};

// find takes the first match, so a command belongs here once. The six rows with nullptr are for
// commands that stand in menus only; those on the toolbar have an icon name.
const CommandText kCommandTexts[] = {
    {Command::FileOpen, TextId::MenuOpen, "file_open"},
    {Command::FileSave, TextId::MenuSave, "file_save"},
    {Command::FileSaveAs, TextId::MenuSaveAs, nullptr},
    {Command::FilePrint, TextId::MenuPrint, "file_print"},
    {Command::AppExit, TextId::MenuExit, nullptr},
    {Command::ViewToolBar, TextId::MenuToolBar, nullptr},
    {Command::ViewStatusBar, TextId::MenuStatusBar, nullptr},
    {Command::ViewCommLog, TextId::MenuCommLog, "comm_log"},
    {Command::CommPort, TextId::MenuCommPort, "comm_port"},
    {Command::CommItem, TextId::MenuCommItem, "comm_item"},
    {Command::OnlineModelSet, TextId::MenuOnlineModelSet, "online_model"},
    {Command::OfflineModelSet, TextId::MenuOfflineModelSet, "offline_model"},
    {Command::XAxisParameter, TextId::MenuXAxisParameter, "x_parameter"},
    {Command::YAxisParameter, TextId::MenuYAxisParameter, "y_parameter"},
    {Command::XAxisPositionData, TextId::MenuXAxisPositionData, "x_position_data"},
    {Command::YAxisPositionData, TextId::MenuYAxisPositionData, "y_position_data"},
    {Command::SpeedData, TextId::MenuSpeedData, "speed_data"},
    {Command::AppAbout, TextId::MenuAbout, "about"},
    {Command::ViewTrend, TextId::MenuTrend, nullptr},
    {Command::CompareWithModule, TextId::MenuCompareWithModule, nullptr},
    {Command::StopAxes, TextId::MenuStopAxes, "stop_axes"},
};

// The result points into the static table and stays valid; null means that the command has no row.
const CommandText* find(Command command) {
    for (const CommandText& entry : kCommandTexts) {
        if (entry.command == command) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

// The frame updates enabled states by walking these lists, so a toolbar command must also stand in
// a menu here, or that walk passes it by.
const QList<MenuDefinition>& frameMenus() {
    static const QList<MenuDefinition> menus{
        {TextId::MenuFile,
         {Command::FileOpen, Command::FileSave, Command::FileSaveAs, Command::FilePrint, Command::AppExit}},
        {TextId::MenuView,
         {Command::ViewToolBar, Command::ViewStatusBar, Command::ViewTrend, Command::ViewCommLog}},
        {TextId::MenuComm, {Command::CommPort, Command::CommItem, Command::StopAxes}},
        {TextId::MenuModelSet, {Command::OnlineModelSet, Command::OfflineModelSet}},
        {TextId::MenuDataSet,
         {Command::XAxisParameter, Command::YAxisParameter, Command::XAxisPositionData,
          Command::YAxisPositionData, Command::SpeedData, Command::CompareWithModule}},
        {TextId::MenuHelp, {Command::AppAbout}},
    };
    return menus;
}

const QList<std::optional<Command>>& toolbarLayout() {
    // The module's own buttons first, in their given order; the program's later additions follow
    // behind a separator of their own.
    static const QList<std::optional<Command>> layout{
        Command::FileOpen,
        Command::FileSave,
        Command::FilePrint,
        std::nullopt,
        Command::CommPort,
        Command::CommItem,
        Command::OnlineModelSet,
        Command::OfflineModelSet,
        std::nullopt,
        Command::XAxisParameter,
        Command::YAxisParameter,
        Command::XAxisPositionData,
        Command::YAxisPositionData,
        Command::SpeedData,
        std::nullopt,
        Command::AppAbout,
        std::nullopt,
        Command::ViewCommLog,
        Command::StopAxes,
    };
    return layout;
}

// A command without a row gets the IdleStatus text, so callers need no check for a missing id.
TextId menuTextOf(Command command) {
    const CommandText* entry = find(command);
    return entry == nullptr ? TextId::IdleStatus : entry->text;
}

// Null has two causes: no row for the command, or a row without an icon.
const char* iconNameOf(Command command) {
    const CommandText* entry = find(command);
    return entry == nullptr ? nullptr : entry->icon;
}

}  // namespace axiora
