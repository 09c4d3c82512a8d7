// Cuts the bytes the program sends into requests and takes each apart. A via-CPU request runs from
// STX to ETX; a direct request is ENQ and nine bytes; a data phase has no mark of its own, so the
// parser is told how many characters the next one holds once its header has been acknowledged.
// Anything outside a request (line noise, the tail of a frame cut short) is skipped up to the next
// STX or ENQ.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "interfaces/axis.h"
#include "sim/sim_config.h"
#include "sim/status_encoder.h"

namespace axiora::sim {

struct Request {
    RequestKind kind = RequestKind::Unknown;
    Path path = Path::Direct;
    std::vector<std::uint8_t> bytes;  // the whole frame as received
    bool wellFormed = false;          // every field in its form (hex digits where digits belong)
    bool blockCheckOk = false;        // the request's BCC matches its covered bytes (data phases too)

    // Via-CPU "%" requests.
    int slot = -1;
    char areaCharacter = 0;
    char commit = 0;
    std::uint16_t address = 0;
    int length = 0;                  // via-CPU: bytes; direct: the length field (characters)
    std::vector<std::uint8_t> data;  // decoded data bytes of a write or write data phase

    // Operation commands.
    std::optional<Axis> axis;  // none when the letter names neither axis
    std::string code;          // two characters
    std::string parameters;    // via-CPU: the 14 parameter digits; direct: the three header characters
    std::string phaseText;     // direct command data phase: the characters as sent
};

class RequestParser {
  public:
    void push(std::span<const std::uint8_t> bytes);
    // The next complete request, if the bytes so far hold one.
    std::optional<Request> next();

    // The next `characters` bytes are a data phase of this kind (WriteData or CommandData).
    void expectDataPhase(RequestKind kind, std::size_t characters);
    void cancelDataPhase() { phaseCharacters_ = 0; }
    bool awaitingDataPhase() const { return phaseCharacters_ > 0; }

    // Bytes skipped as noise since the last call.
    std::size_t takeSkipped();

  private:
    std::deque<std::uint8_t> pending_;
    std::vector<std::uint8_t> frame_;
    RequestKind phaseKind_ = RequestKind::Unknown;
    std::size_t phaseCharacters_ = 0;
    std::size_t skipped_ = 0;
};

// Takes a complete frame apart (exposed for tests and the trace).
Request parseFrame(std::span<const std::uint8_t> frame);
Request parseDataPhase(RequestKind kind, std::span<const std::uint8_t> characters);

// The value of hex digits, if every character is one ("0"-"9", "A"-"F").
std::optional<std::uint32_t> hexValue(std::string_view digits);

}  // namespace axiora::sim
