// The program's string table: every text it shows, looked up by its id. The texts are stored as the
// program shows them, with real line breaks and tabs; typos and spacing included.
#pragma once

#include <string>
#include <string_view>

namespace axiora {

enum class TextId {
    // Serial link
    TimeoutError,
    // Reply checks
    NakReceived,
    FrameFormatWrong,
    RunModeNak,
    StopModeNak,
    // Comm Port dialog
    CommPortCaption,
    BccEnable,

    Count  // keep last
};

std::string_view text(TextId id);

// The text with its first printf-style directive (%d, %s, %02X ...) replaced by `value`, which the
// caller has already formatted. Texts are never used as format strings.
std::string fillText(TextId id, std::string_view value);

}  // namespace axiora
