/*
 * Turns the simulator's trace text back into data: "->" lines open an exchange and "<-" lines give
 * the latest one its reply.
 */
#include "traced_exchanges.h"

#include <sstream>
#include <string>
#include <string_view>

namespace axiora::bench {
namespace {

// The bytes after the arrow of a trace line: two hex digits each, up to the printable form.
std::vector<std::uint8_t> bytesAfter(std::istringstream& words) {
    std::vector<std::uint8_t> bytes;
    std::string word;
    // Stops at the first word that is not two characters or begins with '|', so "05 30 |.0|" gives
    // 0x05 and 0x30.
    while (words >> word && word.size() == 2 && word.front() != '|') {
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(word, nullptr, 16)));
    }
    return bytes;
}

}  // namespace

std::vector<sim::LineExchange> tracedExchanges(std::istream& trace) {
    std::vector<sim::LineExchange> exchanges;
    std::string line;
    while (std::getline(trace, line)) {
        std::istringstream words(line);
        std::string word;
        while (words >> word && word != "->" && word != "<-") {
        }
        if (word == "->") {
            exchanges.push_back({bytesAfter(words), {}});
        } else if (word == "<-" && !exchanges.empty()) {
            exchanges.back().reply = bytesAfter(words);
        }
    }
    return exchanges;
}

double simulatorLatenessMs(const std::string& trace) {
    constexpr std::string_view kMark = "late by ";
    // Searches from the end, so the last mark counts; "late by 1.5 ms" gives 1.5.
    const std::size_t at = trace.rfind(kMark);
    return at == std::string::npos ? 0.0 : std::stod(trace.substr(at + kMark.size()));
}

}  // namespace axiora::bench
