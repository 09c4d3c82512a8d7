// The PLC as the serial line meets it: the CPU that answers the via-CPU requests and routes the "%"
// requests to the module in the named slot, and the module that answers the direct requests. It turns
// each request into the reply of its shape:
//
//   via-CPU identification   ACK "j" CPU code (2) version (2) EOT
//   slot scan                ACK "r" twelve 4-character slot entries ("B90n" a module of n axes) EOT
//   block or status read     ACK "R" the data as hex text, BCC of that text, EOT
//   block write              ACK "W" EOT (the CPU passes its blocks on at the commit character "3")
//   operation command        ACK "C" EOT
//   any refusal              NAK, error code, EOT
//   direct identification    ACK, the two module characters, the two version characters
//   direct status read       ACK, 34 hex digits, BCC of them (37 bytes)
//   direct block read        ACK, 2L hex digits, BCC of them
//   direct header, phases    ACK
//   direct refusal           NAK, error code (padded to the full length of an identification or status
//                            reply, whose readers wait for that many bytes)
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/request_parser.h"
#include "sim/sim_config.h"
#include "sim/simulated_module.h"

namespace axiora::sim {

// The error codes that follow a NAK from the simulator.
namespace nak_code {
inline constexpr std::uint8_t kBlockCheck = '1';      // the request's BCC is wrong
inline constexpr std::uint8_t kFormat = '2';          // a field is not in its form, or a length is wrong
inline constexpr std::uint8_t kAddress = '3';         // no data area at that address, or past its end
inline constexpr std::uint8_t kRunMode = '4';         // block transfer refused: the PLC is in RUN
inline constexpr std::uint8_t kModuleBusy = '5';      // block write refused: an axis is moving
inline constexpr std::uint8_t kUnknownCommand = '6';  // no such operation command
inline constexpr std::uint8_t kNoModule = '7';        // no positioning module in the slot, or no such axis
}  // namespace nak_code

inline constexpr int kSlotCount = 12;

struct Reply {
    std::vector<std::uint8_t> bytes;
    // After this reply the next characters on the line are a data phase of this kind and length.
    RequestKind dataPhaseKind = RequestKind::Unknown;
    std::size_t dataPhaseCharacters = 0;
    std::string note;  // why nothing was answered, for the trace
};

class SimulatedPlc {
  public:
    explicit SimulatedPlc(const SimConfig& config);

    Reply respond(const Request& request);
    // The refusal a request of this shape gets, with `code` after the NAK.
    std::vector<std::uint8_t> nakReply(const Request& request, std::uint8_t code) const;
    // Whether the PLC listens to requests of this path at all.
    bool answers(Path path) const;

    void step(std::uint32_t ms);
    void setMode(PlcMode mode) { mode_ = mode; }
    PlcMode mode() const { return mode_; }

    SimulatedModule* moduleInSlot(int slot);
    // The module the direct path reaches (that of the first module slot), if any.
    SimulatedModule* directModule();

  private:
    Reply respondCpu(const Request& request);
    Reply respondDirect(const Request& request);
    Reply cpuRead(SimulatedModule& module, const Request& request);
    Reply cpuWrite(int slot, SimulatedModule& module, const Request& request);
    Reply cpuCommand(SimulatedModule& module, const Request& request);
    Reply directRead(SimulatedModule& module, const Request& request);
    Reply directWriteHeader(SimulatedModule& module, const Request& request);
    Reply directWriteData(SimulatedModule& module, const Request& request);
    Reply directCommandHeader(SimulatedModule& module, const Request& request);
    Reply directCommandData(SimulatedModule& module, const Request& request);
    Reply refuse(const Request& request, std::uint8_t code) const;

    SimConfig config_;
    PlcMode mode_;
    std::array<std::unique_ptr<SimulatedModule>, kSlotCount> slots_;
    int directSlot_ = -1;

    // Via-CPU blocks held by the CPU until a block with the commit character "3".
    struct PendingWrite {
        int slot;
        DataArea area;
        std::uint16_t offset;
        std::vector<std::uint8_t> data;
    };
    std::vector<PendingWrite> pending_;

    // A direct write or command whose header was acknowledged and whose data phase is awaited.
    struct DirectWrite {
        DataArea area;
        std::uint16_t offset;
        std::size_t bytes;
    };
    std::optional<DirectWrite> directWrite_;
    struct DirectCommand {
        Axis axis;
        std::string code;
    };
    std::optional<DirectCommand> directCommand_;
};

}  // namespace axiora::sim
