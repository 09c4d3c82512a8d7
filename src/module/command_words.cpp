/*
 * Looks a code up in the command table and joins the names of the commands that send it.
 */
#include "module/command_words.h"

#include "module/command_table.h"

namespace axiora {

std::string commandNamesOfCode(std::string_view code) {
    std::string names;
    std::string_view phase;
    for (const CommandSpec& spec : commandTable()) {
        const bool start = spec.frames.code == code;
        const bool stop = spec.isJog() && spec.stop.code == code;
        if (!start && !stop) {
            continue;
        }
        names += (names.empty() ? "" : " ") + std::string(spec.name);
        // The word goes once after the last name; the last matching jog decides it, and stop wins
        // when both its codes match.
        if (spec.isJog()) {
            phase = stop ? " stop" : " start";
        }
    }
    // "MPG " carries a space in its caption.
    while (!names.empty() && names.back() == ' ') {
        names.pop_back();
    }
    return names.empty() ? names : names + std::string(phase);
}

}  // namespace axiora
