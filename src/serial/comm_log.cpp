/*
 * Filters log lines by kind, formats them and keeps the newest ones in a ring. addLine and clear
 * move head_ and size_; at and text read through them, oldest line first. A line is stored raw,
 * and formatLogLine turns it into columns when text runs.
 */
#include "serial/comm_log.h"

#include <algorithm>
#include <cstdio>

namespace axiora {

bool LogFilter::shows(const LogLine& line) const {
    if (line.failure && failures) {
        return true;
    }
    switch (line.kind) {
        case TrafficKind::Status:
            return status;
        case TrafficKind::Command:
            return commands;
        case TrafficKind::Transfer:
            return transfers;
        case TrafficKind::Detection:
            return detection;
        case TrafficKind::Other:
            break;
    }
    // Port events and requests the log cannot place belong to no kind; they go with the failures
    // when they are failures, else they are always shown.
    return !line.failure;
}

std::string_view directionMark(LogDirection direction) {
    switch (direction) {
        case LogDirection::Request:
            return "->";
        case LogDirection::Reply:
            return "<-";
        case LogDirection::Note:
            break;
    }
    return "--";
}

std::string hexText(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 3);
    for (const std::uint8_t byte : bytes) {
        if (!text.empty()) {
            text += ' ';
        }
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

std::string printableText(const std::vector<std::uint8_t>& bytes) {
    std::string text = "|";
    for (const std::uint8_t byte : bytes) {
        text += byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '.';
    }
    return text + "|";
}

std::string formatLogLine(const LogLine& line) {
    char head[48];
    const std::string_view path = pathName(line.path);
    // The precision is passed because a string_view need not end in a zero. The width of 6 fits
    // "direct", so the byte columns line up.
    std::snprintf(head, sizeof head, "%8lu ms  %.*s %-6.*s", static_cast<unsigned long>(line.atMs),
                  static_cast<int>(directionMark(line.direction).size()),
                  directionMark(line.direction).data(), static_cast<int>(path.size()), path.data());
    std::string text = head;
    if (!line.bytes.empty()) {
        text += "  " + hexText(line.bytes) + "  " + printableText(line.bytes);
    }
    return text + "  " + line.meaning;
}

// At least one slot, because ring indices are taken modulo the size.
CommLog::CommLog(std::size_t capacity) : ring_(std::max<std::size_t>(capacity, 1)) {}

void CommLog::addLine(const LogLine& line) {
    if (paused_) {
        ++missed_;
        return;
    }
    // The slot after the newest line. In a full ring this is head_ itself: with 3 slots and head_
    // 1, (1 + 3) % 3 = 1, so the oldest line is overwritten and head_ moves on to 2.
    const std::size_t slot = (head_ + size_) % ring_.size();
    ring_[slot] = line;
    if (size_ < ring_.size()) {
        ++size_;
    } else {
        head_ = (head_ + 1) % ring_.size();  // the oldest line drops out
    }
    ++added_;
}

void CommLog::clear() {
    // The numbers go on, so that a reader sees the cleared lines as dropped.
    for (std::size_t i = 0; i < size_; ++i) {
        // Overwritten so that the bytes and words of cleared lines do not linger in their slots.
        ring_[(head_ + i) % ring_.size()] = LogLine{};
    }
    head_ = 0;
    size_ = 0;
    missed_ = 0;
}

const LogLine& CommLog::at(std::size_t i) const {
    // i must be below size(); a larger one wraps round to some other slot without notice.
    return ring_[(head_ + i) % ring_.size()];
}

std::string CommLog::text() const {
    std::string text;
    for (std::size_t i = 0; i < size_; ++i) {
        text += formatLogLine(at(i));
        text += '\n';
    }
    return text;
}

}  // namespace axiora
