/*
 * Plays a serial line on virtual time. Bytes and read faults wait in one queue ordered by moment;
 * accepted writes add their scripted answers to it, and readByte takes from its front while moving
 * the clock. The handles given out by the factory share a single line, and a flag in the factory
 * lets one of them hold it at a time. A handle refers back to its factory, so the factory must
 * outlive it.
 */
#include "support/scripted_port.h"

#include <utility>

namespace axiora::test {

Bytes bytesOf(std::string_view text) {
    Bytes out;
    out.reserve(text.size());
    for (const char c : text) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
    return out;
}

ScriptedPort::ScriptedPort(VirtualClock& clock) : clock_(clock) {}

void ScriptedPort::schedule(std::uint64_t momentMs, EventKind kind, std::uint8_t byte) {
    // multimap::insert places a new element after those with an equal key.
    events_.insert({momentMs, Event{kind, byte}});
}

void ScriptedPort::record(CallKind kind, Bytes bytes) {
    calls_.push_back(Call{kind, clock_.nowMs(), std::move(bytes)});
}

void ScriptedPort::at(std::uint64_t momentMs, const Bytes& bytes) {
    for (const std::uint8_t b : bytes) {
        schedule(momentMs, EventKind::Byte, b);
    }
}

void ScriptedPort::after(std::uint32_t delayMs, const Bytes& bytes) {
    // `written_` is needed because a write at moment 0 leaves lastWriteMs_ at 0, the same as no
    // write at all. Closing the port does not reset either.
    at((written_ ? lastWriteMs_ : clock_.nowMs()) + delayMs, bytes);
}

// With firstMs 100 and gapMs 10, three bytes arrive at 100, 110 and 120.
void ScriptedPort::trickle(std::uint64_t firstMs, std::uint32_t gapMs, const Bytes& bytes) {
    std::uint64_t moment = firstMs;
    for (const std::uint8_t b : bytes) {
        schedule(moment, EventKind::Byte, b);
        moment += gapMs;
    }
}

void ScriptedPort::answer(const Bytes& bytes, std::uint32_t delayMs) {
    answer({Chunk{delayMs, bytes}});
}

void ScriptedPort::answer(std::vector<Chunk> chunks) {
    answers_.push_back(std::move(chunks));
}

void ScriptedPort::emptyAt(std::uint64_t momentMs) {
    schedule(momentMs, EventKind::Empty, 0);
}

void ScriptedPort::failReadAt(std::uint64_t momentMs) {
    schedule(momentMs, EventKind::Fail, 0);
}

std::vector<Bytes> ScriptedPort::writes() const {
    std::vector<Bytes> out;
    for (const Call& call : calls_) {
        if (call.kind == CallKind::Write) {
            out.push_back(call.bytes);
        }
    }
    return out;
}

int ScriptedPort::count(CallKind kind) const {
    int n = 0;
    for (const Call& call : calls_) {
        n += call.kind == kind ? 1 : 0;
    }
    return n;
}

std::size_t ScriptedPort::scriptedBytes() const {
    std::size_t n = 0;
    for (const auto& [moment, event] : events_) {
        n += event.kind == EventKind::Byte ? 1 : 0;
    }
    return n;
}

// The events are sorted by moment, so the count can stop at the first one still to come. A byte
// due exactly now counts as arrived.
std::size_t ScriptedPort::arrivedBytes() const {
    std::size_t n = 0;
    for (auto it = events_.begin(); it != events_.end() && it->first <= clock_.nowMs(); ++it) {
        n += it->second.kind == EventKind::Byte ? 1 : 0;
    }
    return n;
}

// A refused open leaves no record and keeps the name and settings of the last successful one.
bool ScriptedPort::open(const std::string& deviceName, const LineSettings& settings) {
    if (open_ || openFails_) {
        return false;
    }
    open_ = true;
    openedName_ = deviceName;
    openedSettings_ = settings;
    record(CallKind::Open, bytesOf(deviceName));
    return true;
}

// Closing a closed port records nothing, so each Close in the calls matches an earlier Open.
void ScriptedPort::close() {
    if (open_) {
        open_ = false;
        record(CallKind::Close);
    }
}

void ScriptedPort::discardTransmit() {
    if (open_) {
        record(CallKind::DiscardTransmit);
    }
}

bool ScriptedPort::write(std::span<const std::uint8_t> bytes, std::uint32_t waitMs) {
    Bytes data(bytes.begin(), bytes.end());
    if (!open_ || writeFails_) {
        record(CallKind::WriteRefused, std::move(data));
        return false;
    }
    // The caller waits its full time and no longer: a 50 ms write with a wait of 20 moves the
    // clock by 20 and is refused, while a 20 ms write with that wait is accepted. A refused write
    // leaves the queued answers for the next accepted one.
    if (writeDurationMs_ > waitMs) {
        clock_.advance(waitMs);
        record(CallKind::WriteRefused, std::move(data));
        return false;
    }
    clock_.advance(writeDurationMs_);
    record(CallKind::Write, data);
    written_ = true;
    // Taken after the clock has moved, so answer delays count from the end of the write: begun at
    // 100 and lasting 5, it gets a chunk with delay 30 at 135.
    lastWriteMs_ = clock_.nowMs();
    if (!answers_.empty()) {
        const std::vector<Chunk> chunks = std::move(answers_.front());
        answers_.pop_front();
        for (const Chunk& chunk : chunks) {
            at(lastWriteMs_ + chunk.delayMs, chunk.bytes);
        }
    }
    // Runs last, so that an after() called from it counts from this write, and its bytes follow
    // queued ones due at the same moment.
    if (onWrite) {
        onWrite(data);
    }
    return true;
}

ByteResult ScriptedPort::readByte(std::uint32_t waitMs) {
    // Recorded before the checks, so requests that fail are listed too.
    readWaits_.push_back(waitMs);
    if (!open_ || readFails_) {
        return {ByteStatus::Failed, 0};
    }
    // At moment 100 with a wait of 50, an event at 150 is still taken; one at 151 stays queued,
    // and the request expires with the clock at 150.
    const std::uint64_t deadline = clock_.nowMs() + waitMs;
    if (events_.empty() || events_.begin()->first > deadline) {
        clock_.advance(waitMs);
        return {ByteStatus::Expired, 0};
    }
    const auto first = events_.begin();
    clock_.advanceTo(first->first);
    // Copied before the erase, which destroys the element `first` points to.
    const Event event = first->second;
    events_.erase(first);
    switch (event.kind) {
        case EventKind::Byte:
            return {ByteStatus::Byte, event.byte};
        case EventKind::Empty:
            return {ByteStatus::Empty, 0};
        case EventKind::Fail:
            break;
    }
    return {ByteStatus::Failed, 0};
}

// A port object of one link: forwards to the shared line while it holds it open.
class ScriptedPortHandle final : public SerialPort {
  public:
    explicit ScriptedPortHandle(ScriptedPortFactory& factory) : factory_(factory) {}
    // Frees the line for the other handles when the holder is destroyed without a close.
    ~ScriptedPortHandle() override { close(); }
    ScriptedPortHandle(const ScriptedPortHandle&) = delete;
    ScriptedPortHandle& operator=(const ScriptedPortHandle&) = delete;

    bool open(const std::string& deviceName, const LineSettings& settings) override {
        // The reason is set before the attempt, while held_ still tells whether the line was
        // taken. When it was, the line's own open is not called, so its records show nothing of
        // the attempt.
        failure_ = factory_.held_ ? OpenFailure::InUse : OpenFailure::Other;
        if (holding_ || factory_.held_ || !factory_.line_.open(deviceName, settings)) {
            return false;
        }
        failure_ = OpenFailure::None;
        holding_ = true;
        factory_.held_ = true;
        return true;
    }
    void close() override {
        // A handle that does not hold the line must not close it or clear held_, since another
        // handle may be using it.
        if (holding_) {
            factory_.line_.close();
            factory_.held_ = false;
            holding_ = false;
        }
    }
    bool isOpen() const override { return holding_; }
    OpenFailure openFailure() const override { return failure_; }
    void discardTransmit() override {
        if (holding_) {
            factory_.line_.discardTransmit();
        }
    }
    bool write(std::span<const std::uint8_t> bytes, std::uint32_t waitMs) override {
        // Without the hold the line is not reached, so no WriteRefused is recorded there.
        return holding_ && factory_.line_.write(bytes, waitMs);
    }
    ByteResult readByte(std::uint32_t waitMs) override {
        if (!holding_) {
            return {ByteStatus::Failed, 0};
        }
        return factory_.line_.readByte(waitMs);
    }

  private:
    ScriptedPortFactory& factory_;
    bool holding_ = false;
    OpenFailure failure_ = OpenFailure::None;
};

std::unique_ptr<SerialPort> ScriptedPortFactory::createPort() {
    ++created_;
    return std::make_unique<ScriptedPortHandle>(*this);
}

}  // namespace axiora::test
