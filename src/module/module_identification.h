// What a detection found, as a value: the outcome of the exchanges, and whatever they told of the
// module before they ended (the version, the CPU of the via-CPU path, the row of the decision table
// that names a module of the direct path, the slots holding a module). The exchanges show only the
// lower layers' messages; the outcome's message and the dialog's controls are the presenter's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/cancel_request.h"
#include "module/model_detection.h"

namespace axiora {

enum class DetectionOutcome {
    Identified,       // direct: a row named the module; via-CPU: the slot scan ran (it may find none)
    UnknownModule,    // direct: the reply's pair is not in the decision table
    UnknownCpu,       // via-CPU: the CPU is neither a TA60 nor a TC100
    NoCommunication,  // the port did not open, or no complete reply came
    NotWritten,       // a request could not be written
    Refused,          // the reply was a NAK or had the wrong tag (its check showed the message)
    Cancelled,        // a cancel request stopped it before its next exchange
};

// The request/reply exchanges of a detection: the identification, and via the CPU the slot scan.
constexpr int detectionExchanges(AccessPath path) {
    return path == AccessPath::ViaCpu ? 2 : 1;
}

struct ModuleIdentification {
    AccessPath path = AccessPath::Direct;
    DetectionOutcome outcome = DetectionOutcome::NoCommunication;
    std::optional<std::string> version;  // "2.5", once the identification reply was read
    const DetectionRow* row = nullptr;   // direct: the row that names the module
    std::optional<CpuKind> cpu;          // via-CPU: the CPU, once recognised
    std::vector<int> moduleSlots;        // via-CPU: the slots holding a module, ascending
    int exchangesMade = 0;               // exchanges begun (a cancelled detection had all of them answered)

    // The detection ran to its end: the online selection is in force.
    bool completed() const {
        return outcome == DetectionOutcome::Identified || outcome == DetectionOutcome::UnknownModule;
    }
    // A module was named: on the direct path by a row, via the CPU in at least one slot.
    bool moduleFound() const {
        return outcome == DetectionOutcome::Identified &&
               (path == AccessPath::Direct || !moduleSlots.empty());
    }
    // The module radio index the detection selects, if any.
    std::optional<int> moduleIndex() const;
};

// The exchanges of the path on `link` (closed; it is opened here and left open for the caller to
// close). Shows only the lower layers' messages. `cancel` is asked before each exchange, never
// during one.
ModuleIdentification identifyModule(CSerialLink& link, AccessPath path, UserMessages& messages,
                                    CancelRequest* cancel = nullptr);

// What the identification leaves in the model selection (nothing when it was cancelled).
void recordIdentification(const ModuleIdentification& identification, ModelSelection& model);

// The message the outcome shows, if any, as a text of the table (none for a cancelled one).
std::optional<TextId> identificationMessage(const ModuleIdentification& identification);
// The message the outcome shows, if any: a cancelled detection says how far it came.
std::optional<std::string> detectionMessage(const ModuleIdentification& identification);

// The controls of the Online Model Set dialog after a detection: the buttons of the module found and
// of the slots holding a module, and the indexes selected.
void presentIdentification(const ModuleIdentification& identification, OnlineDialogControls& controls,
                           OnlineDialogIndexes& indexes);

// "Read Information" without its dialog: forces the baud index of the path, identifies, records the
// result and shows its message. `link` is closed; the caller closes it after.
ModuleIdentification detectOnline(ModelSelection& model, CommSettings& comm, CSerialLink& link,
                                  AccessPath path, UserMessages& messages, CancelRequest* cancel = nullptr);

}  // namespace axiora
