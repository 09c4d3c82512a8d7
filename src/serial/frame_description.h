// What a frame on the line means, in the program's words: "status X", "position data X, write
// block 12 of 47", "ACK", "NAK, error code 33", "no reply within 1000 ms". Requests are recognised by
// their shape (the builders in request_frames.h make them); a reply is read against the request it
// answers. Nothing here trusts the bytes: a frame of the wrong length, with characters that are no
// hex digits or with a wrong block check is described as malformed, and no input is read past its
// end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "serial/addressing.h"
#include "interfaces/link_observer.h"

namespace axiora {

// The access path a frame travels: ENQ frames and their data phases go straight to the module, STX
// frames to the PLC CPU.
enum class FramePath : std::uint8_t { Direct, ViaCpu, None };

// What an exchange is for, as the log's filter offers it.
enum class TrafficKind : std::uint8_t { Status, Command, Transfer, Detection, Other };

enum class RequestShape : std::uint8_t {
    CpuIdentification,
    SlotScan,
    CpuRead,
    CpuWrite,
    CpuCommand,
    DirectIdentification,
    DirectRead,
    DirectWriteHeader,
    DirectWriteData,
    DirectCommandHeader,
    DirectCommandData,
    Unknown,
};

// A request taken apart: what its reply is read against, and its words.
struct RequestMeaning {
    RequestShape shape = RequestShape::Unknown;
    FramePath path = FramePath::None;
    TrafficKind kind = TrafficKind::Other;
    bool malformed = false;
    std::optional<DataArea> area;  // the data area a read or write reaches
    std::size_t dataBytes = 0;     // bytes a read asks for (via-CPU) or a write carries
    std::string subject;           // what it reaches: "position data X, write block 12 of 47"
    std::string text;
};

struct ReplyMeaning {
    bool failure = false;  // NAK, no complete reply, or malformed
    std::string text;
};

// The name of an operation command by its two-character code ("AST" for "B4"), empty when unknown.
// The command table lives above this layer; the program hands its names in.
using CommandNamer = std::function<std::string(std::string_view code)>;

// `previous` is the request sent before this one, if any: a data phase (no control byte of its own)
// belongs to the direct write or command header before it.
RequestMeaning describeRequest(std::span<const std::uint8_t> bytes, const RequestMeaning* previous,
                               const CommandNamer& commandName = {});

// The reply to `request` as a reader stored it, or why the reader gave up.
ReplyMeaning describeReply(const ReplyReport& report, const RequestMeaning& request);

// "direct", "cpu" (empty for None).
std::string_view pathName(FramePath path);

}  // namespace axiora
