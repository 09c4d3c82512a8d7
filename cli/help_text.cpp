/*
 * Builds the help texts from one table of commands, so that the whole help and the help of a
 * single command show the same lines. usageText joins the general sections around every row;
 * commandHelp finds one row and adds only the sections that apply to it. Sections are separated by
 * a blank line.
 */
#include "help_text.h"

#include <array>
#include <string_view>

#include "resources/strings.h"

namespace axiora::cli {
namespace {

// `lines` is the command's own help text, and `takesItems` adds the section on items to its single
// help. The table's length is written out, so a new row needs the number raised too.
struct CommandHelp {
    Subcommand command;
    std::string_view name;
    TextId lines;
    bool takesItems;
};

// In the order the whole help lists them.
constexpr std::array<CommandHelp, 11> kCommandHelp{{
    {Subcommand::Detect, "detect", TextId::CliHelpDetect, false},
    {Subcommand::Read, "read", TextId::CliHelpRead, true},
    {Subcommand::Write, "write", TextId::CliHelpWrite, true},
    {Subcommand::Monitor, "monitor", TextId::CliHelpMonitor, false},
    {Subcommand::Command, "command", TextId::CliHelpCommand, false},
    {Subcommand::New, "new", TextId::CliHelpNew, false},
    {Subcommand::Show, "show", TextId::CliHelpShow, true},
    {Subcommand::Export, "export", TextId::CliHelpExport, true},
    {Subcommand::Import, "import", TextId::CliHelpImport, true},
    {Subcommand::Scan, "scan", TextId::CliHelpScan, false},
    {Subcommand::Print, "print", TextId::CliHelpPrint, true},
}};

// Ends the text with a newline; a further "\n" between two blocks therefore makes an empty line.
std::string block(TextId id) {
    return std::string(text(id)) + "\n";
}

}  // namespace

std::string usageText() {
    std::string out = block(TextId::CliUsageSynopsis) + "\n" + block(TextId::CliUsageConnection) + "\n" +
                      block(TextId::CliUsageCommands);
    for (const CommandHelp& entry : kCommandHelp) {
        out += block(entry.lines);
    }
    return out + "\n" + block(TextId::CliUsageItems) + "\n" + block(TextId::CliUsageStandardStreams) + "\n" +
           block(TextId::CliUsageExitStatus);
}

std::string commandHelp(Subcommand command) {
    for (const CommandHelp& entry : kCommandHelp) {
        if (entry.command != command) {
            continue;
        }
        // Decides both the "[CONNECTION] " part of the synopsis and the connection section below,
        // so the two always agree.
        const bool talks = connected(command);
        std::string out = fillText(TextId::CliCommandSynopsis,
                                   (talks ? "[CONNECTION] " : "") + std::string(entry.name) + " [ARGS]") +
                          "\n\n" + block(TextId::CliUsageOneCommand) + block(entry.lines);
        if (talks) {
            out += "\n" + block(TextId::CliUsageConnection);
        }
        if (entry.takesItems) {
            out += "\n" + block(TextId::CliUsageItems);
        }
        return out + "\n" + block(TextId::CliUsageExitStatus);
    }
    // A command without a row in the table gets the whole help.
    return usageText();
}

}  // namespace axiora::cli
