/*
 * Builds one bash script as a string, joining fixed shell text with word lists taken from the
 * tables of commands, options, items and operations. The script's main function first walks the
 * words before the cursor to find the command and count its operands. It then tries, in this
 * order, the value of the option just before the cursor, option names for a word starting with a
 * dash, the command itself, and last the kind of operand expected at that position. Its helper
 * functions read the variable cur that the main function declares local, so they work only when
 * called from it.
 */
#include "completion/bash_completion.h"

#include "completion/serial_devices.h"

#include <string_view>
#include <vector>

#include "arguments.h"
#include "module/command_table.h"
#include "transfer/item_names.h"

namespace axiora::cli {
namespace {

// What the operands of a command are, in order; the last kind repeats.
struct OperandKinds {
    Subcommand command;
    // Pasted unchanged between the parentheses of a bash array, so the spaces separate its
    // elements and the operand's number is the index.
    std::string_view kinds;  // words: pls csv items table axes operation none
};

// For Import, operand 0 is a .pls file, 1 a table, 2 a .csv file, and from 3 on nothing is
// offered. A command without a row here gets no operand completion.
constexpr OperandKinds kOperands[] = {
    {Subcommand::Detect, "none"},
    {Subcommand::Read, "items"},
    {Subcommand::Write, "pls items"},
    {Subcommand::Monitor, "axes none"},
    {Subcommand::Command, "operation none"},
    {Subcommand::New, "none"},
    {Subcommand::Show, "pls items"},
    {Subcommand::Export, "pls table none"},
    {Subcommand::Import, "pls table csv none"},
    {Subcommand::Print, "pls items"},
    {Subcommand::Scan, "none"},
};

// The file an option's value names, by command ("-o" writes a .pls, .csv or .pdf).
std::string_view outputKind(Subcommand command) {
    // Asked only for Export and Print; the script's own fallback branch for "-o" spells out pls,
    // so a change of the default has to be made there too.
    switch (command) {
        case Subcommand::Export:
            return "csv";
        case Subcommand::Print:
            return "pdf";
        default:
            return "pls";
    }
}

// Nothing can be escaped inside single quotes in bash, so a quote in the word closes the string,
// adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(std::string_view word) {
    std::string out = "'";
    for (const char c : word) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

std::string joined(const std::vector<std::string_view>& words) {
    std::string out;
    for (const std::string_view word : words) {
        out += (out.empty() ? "" : " ") + std::string(word);
    }
    return out;
}

// Drops trailing spaces only. The result points into the text it was given and is valid no longer
// than that text.
std::string_view trimmed(std::string_view name) {
    while (!name.empty() && name.back() == ' ') {
        name.remove_suffix(1);
    }
    return name;
}

}  // namespace

std::string bashCompletion() {
    const std::vector<std::string_view> commands = commandNames();
    std::vector<std::string_view> items;
    for (const ItemName& item : kItemNames) {
        items.push_back(item.name);
    }
    items.push_back(kAllItemsName);

    // The file helper splits on newlines only, so that names with spaces stay whole, and the word
    // helper escapes its matches with printf %q for the same reason. Commands and items are plain
    // strings that the shell splits at spaces, so their names must not contain any.
    std::string script =
        "# bash completion of axiora-cli: its commands, options, items and values.\n"
        "\n" +
        serialDevicesFunction() +
        "\n"
        "_axiora_cli_files() {  # files with the extension $1, and folders\n"
        "    local IFS=$'\\n'\n"
        "    compopt -o filenames 2>/dev/null\n"
        "    COMPREPLY=($(compgen -f -X \"!*.$1\" -- \"$cur\") $(compgen -d -- \"$cur\"))\n"
        "}\n"
        "\n"
        "_axiora_cli_words() {  # the words given that start with what is typed, quoted for the shell\n"
        "    local word\n"
        "    COMPREPLY=()\n"
        "    for word in \"$@\"; do\n"
        "        [[ $word == \"$cur\"* ]] && COMPREPLY+=(\"$(printf '%q' \"$word\")\")\n"
        "    done\n"
        "}\n"
        "\n"
        "_axiora_cli() {\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
        "    local commands='" +
        joined(commands) +
        "'\n"
        "    local items='" +
        joined(items) +
        "'\n"
        "    local operations=(";
    // Operation names may contain spaces, so they go into a bash array, each one quoted, and not
    // into a string split at spaces.
    bool first = true;
    for (const CommandSpec& spec : commandTable()) {
        script += (first ? "" : " ") + quoted(trimmed(spec.name));
        first = false;
    }
    script += ")\n";

    // The options that take a value, to skip the value when looking for the command and operands.
    std::vector<std::string_view> valued;
    // An option shared by several commands is taken once. The lookup is dereferenced unchecked,
    // which relies on each name from commandNames() being known to subcommandNamed().
    for (const std::string_view name : commands) {
        for (const OptionName& option : optionsOf(*subcommandNamed(name))) {
            bool known = false;
            for (const std::string_view v : valued) {
                known = known || v == option.name;
            }
            if (option.takesValue && !known) {
                valued.push_back(option.name);
            }
        }
    }
    // The names become one bash case pattern, such as --device|--port. It must not be empty, as
    // bash would reject the branches built from it.
    std::string valuedPattern;
    for (const std::string_view v : valued) {
        valuedPattern += (valuedPattern.empty() ? "" : "|") + std::string(v);
    }

    // Example: for "axiora-cli write --port 2 a.pls" and a new word, write becomes the command,
    // --port skips the 2, and a.pls raises operand to 1, which selects items. After a bare "--",
    // words with dashes count as operands too. The value lists of --port, --path, --slot, --axis
    // and --format are written out here, so they must be kept in step with the parser by hand.
    script +=
        "    local command='' operand=0 i word ended=''\n"
        "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
        "        word=${COMP_WORDS[i]}\n"
        "        if [[ -z $ended && $word == -- ]]; then ended=1; continue; fi\n"
        "        if [[ -z $ended && ( $word == --* || $word == -o ) ]]; then\n"
        "            case $word in\n"
        "                " +
        valuedPattern +
        ") ((i++)) ;;\n"
        "            esac\n"
        "            continue\n"
        "        fi\n"
        "        if [[ -z $command ]]; then command=$word; else ((operand++)); fi\n"
        "    done\n"
        "\n"
        "    case $prev in\n"
        "        --device) _axiora_serial_devices; return ;;\n"
        "        --port) _axiora_cli_words 1 2 3 4; return ;;\n"
        "        --path) _axiora_cli_words direct cpu; return ;;\n"
        "        --slot) _axiora_cli_words 0 1 2 3 4 5 6 7 8 9 10 11; return ;;\n"
        "        --axis) _axiora_cli_words X Y; return ;;\n"
        "        --format) _axiora_cli_words text json; return ;;\n"
        "        --base) _axiora_cli_files pls; return ;;\n"
        "        -o)\n"
        "            case $command in\n";
    // Writes a branch for every name of these two commands; any other command, or none yet, falls
    // to the pls branch after them.
    for (const Subcommand command : {Subcommand::Export, Subcommand::Print}) {
        for (const std::string_view name : commands) {
            if (subcommandNamed(name) == command) {
                script += "                " + std::string(name) + ") _axiora_cli_files " +
                          std::string(outputKind(command)) + " ;;\n";
            }
        }
    }
    // This pattern also contains the options handled above. Bash takes the first branch that
    // matches, so it has to stay behind them; it returns without offering words.
    script +=
        "                *) _axiora_cli_files pls ;;\n"
        "            esac\n"
        "            return ;;\n"
        "        " +
        valuedPattern +
        ") return ;;  # a number or a step range\n"
        "    esac\n"
        "\n"
        "    if [[ -z $ended && $cur == -* ]]; then\n"
        "        case $command in\n";
    // Collects the connection options of all commands without duplicates. They are offered while
    // no command has been typed, or when the command is unknown.
    std::vector<std::string_view> before;  // before the command: the connection options
    for (const std::string_view name : commands) {
        const Subcommand command = *subcommandNamed(name);
        std::vector<std::string_view> names;
        for (const OptionName& option : optionsOf(command)) {
            names.push_back(option.name);
        }
        names.push_back("--help");
        script += "            " + std::string(name) + ") _axiora_cli_words " + joined(names) + " ;;\n";
        for (const OptionName& option : optionsOf(command)) {
            bool listed = false;
            for (const std::string_view known : before) {
                listed = listed || known == option.name;
            }
            if (option.connection && !listed) {
                before.push_back(option.name);
            }
        }
    }
    before.push_back("--help");
    before.push_back("--version");
    script += "            *) _axiora_cli_words " + joined(before) +
              " ;;\n"
              "        esac\n"
              "        return\n"
              "    fi\n"
              "\n"
              "    if [[ -z $command ]]; then\n"
              "        _axiora_cli_words $commands\n"
              "        return\n"
              "    fi\n"
              "\n"
              "    local kinds\n"
              "    case $command in\n";
    for (const OperandKinds& entry : kOperands) {
        for (const std::string_view name : commands) {
            if (subcommandNamed(name) == entry.command) {
                script += "        " + std::string(name) + ") kinds=(" + std::string(entry.kinds) + ") ;;\n";
            }
        }
    }
    // An index past the end of kinds yields an empty string, and the expansion then takes the last
    // element. For Export, operand 5 thus gives none, which matches no branch and offers nothing.
    // The kinds pls and csv double as the file extension passed to the helper.
    script +=
        "        *) return ;;\n"
        "    esac\n"
        "    local kind=${kinds[operand]:-${kinds[${#kinds[@]}-1]}}\n"
        "    case $kind in\n"
        "        pls | csv) _axiora_cli_files $kind ;;\n"
        "        items) _axiora_cli_words $items ;;\n"
        "        table) _axiora_cli_words " +
        std::string(itemName(TransferItem::XPositions)) + " " +
        std::string(itemName(TransferItem::YPositions)) + " " + std::string(itemName(TransferItem::Speeds)) +
        " ;;\n"
        "        axes) _axiora_cli_words X Y XY ;;\n"
        "        operation) _axiora_cli_words \"${operations[@]}\" ;;\n"
        "    esac\n"
        "}\n"
        "\n"
        "complete -F _axiora_cli axiora-cli\n";
    return script;
}

}  // namespace axiora::cli
