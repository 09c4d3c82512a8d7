#include "serial/serial_link.h"

#include <algorithm>
#include <string>
#include <utility>

namespace axiora {

// How a reader knows that its reply is complete.
enum class ReplyEnd {
    EndMark,    // the stored byte is EOT
    FirstByte,  // the ACK or NAK itself
    Silence,    // a byte wait expires once something is stored, or the block limit is reached
    Length,     // the Nth stored byte
};

// The waits and limits of one reader. Before the first stored byte each request gets the first
// wait and, if that expires, the second one (0: none); later bytes get `laterWaitMs`.
struct ReaderRule {
    std::uint32_t firstWaitMs;
    std::uint32_t secondWaitMs;
    std::uint32_t laterWaitMs;
    std::uint32_t overallLimitMs;
    ReplyEnd end;
    ReaderKind reader;
};

// The four readers: first wait, second wait, later wait, overall limit (ms), end.
constexpr ReaderRule kReadToEot{1000, 0, 1000, 3000, ReplyEnd::EndMark, ReaderKind::ToEot};
constexpr ReaderRule kReadAck{50, 50, 0, 4000, ReplyEnd::FirstByte, ReaderKind::Ack};
constexpr ReaderRule kReadBlock{50, 50, 50, 4000, ReplyEnd::Silence, ReaderKind::Block};
constexpr ReaderRule kReadCount{1000, 0, 1000, 4000, ReplyEnd::Length, ReaderKind::Count};

namespace {

// A pending write gets this long to complete.
constexpr std::uint32_t kWriteWaitMs = 3000;

// The block reader ends at this many stored bytes even if more follow.
constexpr std::size_t kBlockReplyLimit = 130;

// Bytes already received when a request is written cannot answer it; at most this many are
// dropped, so that a peer that never stops sending cannot hold up the write.
constexpr std::size_t kStaleByteLimit = 8 * kReplyBufferSize;

bool startsReply(std::uint8_t byte) {
    return byte == ACK || byte == NAK;
}

}  // namespace

CSerialLink::CSerialLink(const CommSettings& settings, LinkEnvironment environment)
    : settings_(settings), environment_(environment), observer_(environment.ports.lineObserver()) {}

CSerialLink::~CSerialLink() {
    Close();
}

bool CSerialLink::Open() {
    Close();
    const std::string deviceName = deviceNameFor(settings_);
    std::unique_ptr<SerialPort> port = environment_.ports.createPort();
    const bool opened = port && port->open(deviceName, lineSettingsFor(settings_));
    openFailure_ = opened ? OpenFailure::None : port ? port->openFailure() : OpenFailure::Other;
    if (observer_ != nullptr) {
        observer_->portOpened(port ? port->shownName(deviceName) : deviceName, openFailure_,
                              environment_.clock.tickMs());
    }
    shownFault_.clear();
    if (!opened) {
        if (port) {
            reportFault(*port);
        }
        return false;
    }
    deviceName_ = port->shownName(deviceName);
    port_ = std::move(port);
    return true;
}

void CSerialLink::Close() {
    if (port_) {
        port_->close();
        port_.reset();
        if (observer_ != nullptr) {
            observer_->portClosed(deviceName_, environment_.clock.tickMs());
        }
    }
    settleQuietMs_ = 0;
}

bool CSerialLink::IsOpen() const {
    return port_ != nullptr;
}

bool CSerialLink::Write(std::span<const std::uint8_t> bytes) {
    const bool written = writeRequest(bytes);
    if (observer_ != nullptr) {
        observer_->requestWritten(bytes, written, environment_.clock.tickMs());
    }
    return written;
}

bool CSerialLink::writeRequest(std::span<const std::uint8_t> bytes) {
    if (!port_) {
        return false;
    }
    port_->discardTransmit();
    // Whatever was received before this request belongs to an earlier one (a reply that came after
    // its reader gave up, or the rest of a reply the acknowledgement reader left behind). Taken
    // now, a late ACK would pass for the answer to this request.
    std::size_t dropped = 0;
    for (; dropped < kStaleByteLimit; ++dropped) {
        if (port_->readByte(0).status != ByteStatus::Byte) {
            break;
        }
    }
    settleLine(dropped > 0);
    if (!port_->write(bytes, kWriteWaitMs)) {
        reportFault(*port_);
        return false;
    }
    return true;
}

void CSerialLink::reportFault(const SerialPort& port) {
    std::string fault = port.faultText();
    if (fault.empty() || fault == shownFault_) {
        return;
    }
    shownFault_ = std::move(fault);
    environment_.messages.showMessage(shownFault_);
}

void CSerialLink::settleLine(bool bytesCame) {
    if (settleQuietMs_ == 0) {
        return;
    }
    Clock& clock = environment_.clock;
    const std::uint32_t start = clock.tickMs();
    // A line that has stayed quiet since the reader gave up needs only the rest of the wait.
    const std::uint32_t since = elapsedMs(settleFromTick_, start);
    std::uint32_t quiet = bytesCame ? settleQuietMs_ : settleQuietMs_ - std::min(since, settleQuietMs_);
    for (std::size_t dropped = 0; quiet > 0 && dropped < kStaleByteLimit; ++dropped) {
        const std::uint32_t spent = elapsedMs(start, clock.tickMs());
        if (spent >= settleLimitMs_) {
            break;
        }
        const ByteResult result = port_->readByte(std::min(quiet, settleLimitMs_ - spent));
        if (result.status == ByteStatus::Expired || result.status == ByteStatus::Failed) {
            break;
        }
        quiet = settleQuietMs_;
    }
    settleQuietMs_ = 0;
}

ReadResult CSerialLink::ReadToEot(std::span<std::uint8_t> buffer, std::size_t& count) {
    return readReply(kReadToEot, buffer, count, buffer.size());
}

ReadResult CSerialLink::ReadToEot(std::span<std::uint8_t> buffer, std::size_t& count,
                                  std::size_t acceptedLength) {
    return readReply(kReadToEot, buffer, count, buffer.size(), acceptedLength);
}

ReadResult CSerialLink::ReadAck(std::span<std::uint8_t> buffer, std::size_t& count) {
    return readReply(kReadAck, buffer, count, 1);
}

ReadResult CSerialLink::ReadBlock(std::span<std::uint8_t> buffer, std::size_t& count) {
    return readReply(kReadBlock, buffer, count, kBlockReplyLimit);
}

ReadResult CSerialLink::ReadCount(std::span<std::uint8_t> buffer, std::size_t& count, std::size_t total) {
    count = 0;
    if (total == 0 || total > buffer.size()) {
        return ReadResult{ReadEnd::NoReply};  // no reply of that length can be stored
    }
    return readReply(kReadCount, buffer, count, total);
}

ReadResult CSerialLink::readReply(const ReaderRule& rule, std::span<std::uint8_t> buffer, std::size_t& count,
                                  std::size_t total, std::size_t acceptedLength) {
    std::size_t skipped = 0;
    const ReplyOutcome outcome = collectReply(rule, buffer, count, total, acceptedLength, skipped);
    const bool stored = outcome == ReplyOutcome::Complete;
    if (!stored && port_) {
        reportFault(*port_);
    }
    // A reply the reader gave up on may still come; the next Write lets it pass first.
    settleQuietMs_ = stored || !port_ ? 0 : rule.firstWaitMs + rule.secondWaitMs;
    settleLimitMs_ = rule.overallLimitMs;
    settleFromTick_ = environment_.clock.tickMs();
    if (observer_ != nullptr) {
        ReplyReport report;
        report.reader = rule.reader;
        report.outcome = outcome;
        report.bytes = std::span<const std::uint8_t>(buffer.data(), std::min(count, buffer.size()));
        report.skipped = skipped;
        report.atMs = settleFromTick_;
        switch (outcome) {
            case ReplyOutcome::Silent:
                report.waitedMs = rule.firstWaitMs + rule.secondWaitMs;
                break;
            case ReplyOutcome::CutOff:
                report.waitedMs = rule.laterWaitMs;
                break;
            case ReplyOutcome::TimedOut:
                report.waitedMs = rule.overallLimitMs;
                break;
            default:
                break;
        }
        observer_->replyRead(report);
    }
    if (stored) {
        return ReadResult{ReadEnd::Reply};
    }
    return ReadResult{outcome == ReplyOutcome::TimedOut ? ReadEnd::TimedOut : ReadEnd::NoReply};
}

// The loop shared by the four readers. `total` is the length that ends a Length reply and the
// stored-byte limit of a Silence reply.
ReplyOutcome CSerialLink::collectReply(const ReaderRule& rule, std::span<std::uint8_t> buffer,
                                       std::size_t& count, std::size_t total, std::size_t acceptedLength,
                                       std::size_t& skipped) {
    count = 0;
    if (!port_ || buffer.empty()) {
        return ReplyOutcome::PortFailed;
    }
    Clock& clock = environment_.clock;
    const std::uint32_t start = clock.tickMs();
    const auto overallLimitPassed = [&] { return elapsedMs(start, clock.tickMs()) >= rule.overallLimitMs; };
    const auto timedOut = [] { return ReplyOutcome::TimedOut; };

    for (;;) {
        if (rule.end == ReplyEnd::Length) {
            port_->expectAtLeast(total - count);
        } else if (rule.end == ReplyEnd::EndMark && count > 0 && buffer[0] == ACK && count < acceptedLength) {
            port_->expectAtLeast(acceptedLength - count);
        }
        ByteResult result;
        if (count == 0) {
            result = port_->readByte(rule.firstWaitMs);
            if (result.status == ByteStatus::Expired && rule.secondWaitMs > 0) {
                result = port_->readByte(rule.secondWaitMs);
            }
        } else {
            result = port_->readByte(rule.laterWaitMs);
        }

        switch (result.status) {
            case ByteStatus::Failed:
                return ReplyOutcome::PortFailed;
            case ByteStatus::Expired:
                // A silence after the first byte ends a block reply; anywhere else it fails.
                if (count == 0) {
                    return ReplyOutcome::Silent;
                }
                return rule.end == ReplyEnd::Silence ? ReplyOutcome::Complete : ReplyOutcome::CutOff;
            case ByteStatus::Empty:
                if (overallLimitPassed()) {
                    return timedOut();
                }
                continue;
            case ByteStatus::Byte:
                break;
        }

        if (count == 0 && !startsReply(result.byte)) {
            // Start rule: anything before the first ACK or NAK is dropped. The overall limit holds
            // here too, so that a peer that sends stray bytes without end cannot hold the reader.
            ++skipped;
            if (overallLimitPassed()) {
                return timedOut();
            }
            continue;
        }
        if (count == buffer.size()) {
            return ReplyOutcome::TooLong;  // the reply goes on past the caller's buffer
        }
        buffer[count++] = result.byte;

        switch (rule.end) {
            case ReplyEnd::EndMark:
                if (result.byte == EOT) {
                    return ReplyOutcome::Complete;
                }
                if (count == buffer.size()) {
                    return ReplyOutcome::TooLong;  // the buffer is full and still no EOT
                }
                break;
            case ReplyEnd::FirstByte:
                return ReplyOutcome::Complete;
            case ReplyEnd::Silence:
            case ReplyEnd::Length:
                if (count == total) {
                    return ReplyOutcome::Complete;
                }
                break;
        }
        // A reply that keeps coming in without ending is cut off at the overall limit as well.
        if (overallLimitPassed()) {
            return timedOut();
        }
    }
}

}  // namespace axiora
