/*
 * Puts the question about unkept work to the user and turns the answer into a yes or no for the
 * caller, where anything but a clear permission means no.
 */
#include "app/keep_work.h"

#include <string>

namespace axiora {

KeepWorkAnswer askKeepWork(const KeepWorkQuestion& question, UserMessages& messages) {
    // The answers in the order of the enum, so that the index chosen is the answer.
    const UserQuestion asked{std::string(text(question.text)),
                             {std::string(text(question.keep)), std::string(text(question.discard)),
                              std::string(text(question.stay))},
                             static_cast<std::size_t>(KeepWorkAnswer::Stay)};
    const std::size_t chosen = messages.ask(asked);
    // An index past the last answer counts as Stay, so the cast below yields only a named answer
    // and no work is dropped by it.
    if (chosen > static_cast<std::size_t>(KeepWorkAnswer::Stay)) {
        return KeepWorkAnswer::Stay;
    }
    return static_cast<KeepWorkAnswer>(chosen);
}

bool settleWork(bool workAtRisk, const KeepWorkQuestion& question, UserMessages& messages,
                const std::function<bool()>& keep) {
    if (!workAtRisk) {
        return true;
    }
    switch (askKeepWork(question, messages)) {
        case KeepWorkAnswer::Keep:
            // Called only on this answer, so `keep` must hold a function whenever work is at risk.
            return keep();
        case KeepWorkAnswer::Discard:
            return true;
        case KeepWorkAnswer::Stay:
            break;
    }
    return false;
}

}  // namespace axiora
