/*
 * Builds trace lines as text, with requests, replies and notes sharing one prefix so that their
 * columns line up, and leaves the writing to a separate sink.
 */
#include "sim/trace.h"

#include <cstdio>
#include <ostream>

namespace axiora::sim {
namespace {

std::string prefix(double atMs, std::uint64_t number, std::string_view label) {
    char text[80];
    // The precision taken from the label's size is needed because a string_view need not end in a
    // null character.
    std::snprintf(text, sizeof text, "%12.3f ms  #%-5llu %-12.*s ", atMs,
                  static_cast<unsigned long long>(number), static_cast<int>(label.size()), label.data());
    return text;
}

}  // namespace

TraceSink traceTo(std::ostream& out) {
    // The sink holds a reference, so the stream must outlive every copy of it.
    return [&out](std::string_view line) { out << line << '\n' << std::flush; };
}

std::string formatTraceLine(double atMs, std::uint64_t number, std::string_view label,
                            TraceDirection direction, std::span<const std::uint8_t> bytes) {
    std::string line = prefix(atMs, number, label);
    line += direction == TraceDirection::Request ? "->" : "<-";
    std::string printable;
    for (std::uint8_t byte : bytes) {
        // Room for a space, two hex digits and the terminating null.
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02X", byte);
        line += hex;
        printable += byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '.';
    }
    if (bytes.empty()) {
        line += " (nothing)";
    } else {
        line += "  |" + printable + "|";
    }
    return line;
}

std::string formatTraceNote(double atMs, std::uint64_t number, std::string_view note) {
    return prefix(atMs, number, "") + "   " + std::string(note);
}

}  // namespace axiora::sim
