/*
 * Builds two bash scripts as strings, one for the simulator and one for the program, from shared
 * pieces: a word-matching helper, the branches for option values and the list of option names.
 * Both scripts define the helper under the same name, and bash functions are global to the shell,
 * so its text is kept in one constant and loading both scripts leaves the same function. The
 * helper reads cur from the function that calls it.
 */
#include "completion/program_completions.h"

#include <string_view>
#include <vector>

#include "sim/sim_config.h"
#include "sim/sim_options.h"

namespace axiora::cli {
namespace {

std::string joined(const std::vector<std::string_view>& words) {
    std::string out;
    for (const std::string_view word : words) {
        out += (out.empty() ? "" : " ") + std::string(word);
    }
    return out;
}

// The words given that start with what is typed.
const char* const kWordsFunction =
    "_axiora_words() {\n"
    "    local word\n"
    "    COMPREPLY=()\n"
    "    for word in \"$@\"; do\n"
    "        [[ $word == \"$cur\"* ]] && COMPREPLY+=(\"$word\")\n"
    "    done\n"
    "}\n";

// A case over $prev for the simulator's options: the values of those that have a few, nothing
// for the others that take a value (a number, a list, a fault); `returns` ends each branch.
std::string simValueCases() {
    std::vector<std::string_view> modules;
    for (const sim::ModuleKind& kind : sim::kModuleKinds) {
        modules.push_back(kind.name);
    }
    // The three options named below have branches of their own ahead of this pattern, so they are
    // left out of it. An option that gets its own value list has to be added to that test as well
    // as to the returned text.
    std::string valued;
    for (const sim::SimOptionName& option : sim::simOptionNames()) {
        const bool listed = option.name == "--module" || option.name == "--cpu" || option.name == "--path";
        if (option.takesValue && !listed) {
            valued += (valued.empty() ? "" : "|") + std::string(option.name);
        }
    }
    // Each branch returns, so that no option names or files are offered where a value is due.
    // Module names follow the simulator's table; the words for --cpu and --path are written out
    // here.
    return "        --module) _axiora_words " + joined(modules) +
           "; return ;;\n"
           "        --cpu) _axiora_words ta60 tc100; return ;;\n"
           "        --path) _axiora_words direct cpu both; return ;;\n"
           "        " +
           valued + ") return ;;\n";
}

// The two short options are appended by hand to the names from the table. Both scripts use this
// list, the program's only once --simulate has been typed.
std::string simOptionWords() {
    std::vector<std::string_view> names;
    for (const sim::SimOptionName& option : sim::simOptionNames()) {
        names.push_back(option.name);
    }
    names.push_back("-h");
    names.push_back("-V");
    return joined(names);
}

}  // namespace

// Any word that is not an option's value is completed from the option names, so an empty word
// lists them all.
std::string simCompletion() {
    return "# bash completion of axiora-sim: its options and their values.\n"
           "\n" +
           std::string(kWordsFunction) +
           "\n"
           "_axiora_sim() {\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
           "    case $prev in\n" +
           simValueCases() +
           "    esac\n"
           "    _axiora_words " +
           simOptionWords() +
           "\n"
           "}\n"
           "\n"
           "complete -F _axiora_sim axiora-sim\n";
}

// The loop looks for --simulate only before the cursor. Until it is found, the simulator's value
// branches are passed over and --simulate itself is offered; afterwards its options take that
// place. --trace-file is tested first because it takes a path in both cases. A word without a dash
// completes to .pls files and folders.
std::string programCompletion() {
    // After --simulate the simulator's options follow; the document is a .pls file anywhere.
    return "# bash completion of axiora: its options, the simulator's after --simulate, and the "
           "document.\n"
           "\n" +
           std::string(kWordsFunction) +
           "\n"
           "_axiora() {\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} i simulate=''\n"
           "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
           "        [[ ${COMP_WORDS[i]} == --simulate ]] && simulate=1\n"
           "    done\n"
           "    case $prev in\n"
           "        --trace-file) COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n"
           "    esac\n"
           "    if [[ -n $simulate ]]; then\n"
           "        case $prev in\n" +
           simValueCases() +
           "        esac\n"
           "    fi\n"
           "    if [[ $cur == -* ]]; then\n"
           "        if [[ -n $simulate ]]; then\n"
           "            _axiora_words --smoke --trace --trace-file " +
           simOptionWords() +
           "\n"
           "        else\n"
           "            _axiora_words --smoke --trace --trace-file --simulate -h --help -V --version\n"
           "        fi\n"
           "        return\n"
           "    fi\n"
           "    local IFS=$'\\n'\n"
           "    compopt -o filenames 2>/dev/null\n"
           "    COMPREPLY=($(compgen -f -X '!*.pls' -- \"$cur\") $(compgen -d -- \"$cur\"))\n"
           "}\n"
           "\n"
           "complete -F _axiora axiora\n";
}

}  // namespace axiora::cli
