// Helpers of the transfer tests (GoogleTest and Qt Test alike): a progress owner that records what the
// transfer did to it, frame builders written independently of the program's codec, and a small
// scripted module that answers block reads and writes on a ScriptedPort from a memory of its own,
// with faults at chosen requests.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "interfaces/progress_owner.h"
#include "support/scripted_port.h"
#include "support/virtual_clock.h"

namespace axiora::test {

// Everything a progress owner was told, in order.
class ProgressRecorder final : public ProgressOwner {
  public:
    enum class Kind { Range, Position, Status };
    struct Event {
        Kind kind;
        int first = 0;
        int second = 0;
        std::string text;
    };

    void setProgressRange(int lowest, int highest) override {
        events.push_back({Kind::Range, lowest, highest, {}});
    }
    void setProgressPosition(int position) override { events.push_back({Kind::Position, position, 0, {}}); }
    void setStatusText(std::string_view text) override {
        events.push_back({Kind::Status, 0, 0, std::string(text)});
    }

    std::vector<int> positions() const {
        std::vector<int> out;
        for (const Event& e : events) {
            if (e.kind == Kind::Position) {
                out.push_back(e.first);
            }
        }
        return out;
    }
    std::vector<std::string> statuses() const {
        std::vector<std::string> out;
        for (const Event& e : events) {
            if (e.kind == Kind::Status) {
                out.push_back(e.text);
            }
        }
        return out;
    }
    std::vector<std::pair<int, int>> ranges() const {
        std::vector<std::pair<int, int>> out;
        for (const Event& e : events) {
            if (e.kind == Kind::Range) {
                out.emplace_back(e.first, e.second);
            }
        }
        return out;
    }
    // The last position and status text set, or -1 / "" when none was.
    int lastPosition() const {
        const std::vector<int> p = positions();
        return p.empty() ? -1 : p.back();
    }
    std::string lastStatus() const {
        const std::vector<std::string> s = statuses();
        return s.empty() ? std::string() : s.back();
    }

    std::vector<Event> events;
};

inline constexpr std::uint8_t kStx = 0x02;
inline constexpr std::uint8_t kEtx = 0x03;
inline constexpr std::uint8_t kEot = 0x04;
inline constexpr std::uint8_t kEnq = 0x05;
inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kNak = 0x15;

inline std::string hexOf(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const std::uint8_t b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 0x0F];
    }
    return out;
}

inline std::string bccOf(std::string_view covered) {
    unsigned sum = 0;
    for (const char c : covered) {
        sum += static_cast<unsigned char>(c);
    }
    return hexOf({static_cast<std::uint8_t>(sum & 0xFF)});
}

// STX body BCC(body) ETX.
inline Bytes cpuFrame(const std::string& body) {
    Bytes frame{kStx};
    const Bytes inner = bytesOf(body + bccOf(body));
    frame.insert(frame.end(), inner.begin(), inner.end());
    frame.push_back(kEtx);
    return frame;
}

// ENQ body BCC(body); body starts with the request class byte.
inline Bytes directFrame(const std::string& body) {
    Bytes frame{kEnq};
    const Bytes inner = bytesOf(body + bccOf(body));
    frame.insert(frame.end(), inner.begin(), inner.end());
    return frame;
}

inline unsigned hexValue(std::uint8_t c) {
    return c <= '9' ? c - '0' : c - 'A' + 10;
}
inline unsigned hexField(const Bytes& frame, std::size_t at, std::size_t digits) {
    unsigned value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        value = value * 16 + hexValue(frame[at + i]);
    }
    return value;
}

// A module on the scripted line: keeps one memory per access path, answers every request at once,
// and lets a test refuse or ignore chosen requests. Requests are counted from 1, every write to the
// line (a direct header and its data phase are two).
class ScriptedModule {
  public:
    enum class Fault { None, Nak, Silent };

    explicit ScriptedModule(ScriptedPort& line) : line_(line) {
        line_.onWrite = [this](const Bytes& written) { answer(written); };
    }

    std::array<std::uint8_t, 0x10000> cpuMemory{};
    std::array<std::uint8_t, 0x10000> directMemory{};

    // The fault of request n; requests from `silentFrom` on get no answer at all.
    std::map<int, Fault> faults;
    int silentFrom = 0;
    // Extra characters a read reply carries after its data (before the EOT on the via-CPU path).
    std::string readTrailer = "00";
    // When set, a read reply carries this many data characters instead of all of them.
    int shortReadCharacters = -1;
    int requests = 0;

  private:
    void reply(const Bytes& bytes) { line_.after(0, bytes); }

    void answer(const Bytes& w) {
        ++requests;
        const bool viaCpu = !w.empty() && w[0] == kStx;
        if ((silentFrom > 0 && requests >= silentFrom) ||
            (faults.count(requests) != 0 && faults[requests] == Fault::Silent)) {
            pendingData_ = false;
            return;
        }
        if (faults.count(requests) != 0 && faults[requests] == Fault::Nak) {
            pendingData_ = false;
            reply(viaCpu ? Bytes{kNak, '1', '2', kEot} : Bytes{kNak, '1', '2'});
            return;
        }
        if (viaCpu && w.size() >= 18 && w[2] == 'W') {
            const unsigned address = hexField(w, 11, 4);
            const unsigned n = hexField(w, 15, 2);
            for (unsigned i = 0; i < n; ++i) {
                cpuMemory[(address + i) & 0xFFFF] = static_cast<std::uint8_t>(hexField(w, 17 + 2 * i, 2));
            }
            reply({kAck, kEot});
        } else if (viaCpu && w.size() == 18 && w[2] == 'R') {
            const unsigned address = hexField(w, 9, 4);
            const unsigned n = hexField(w, 13, 2);
            reply(readReply(cpuMemory, address, n, Bytes{kAck, '0'}, true));
        } else if (!viaCpu && w.size() == 10 && w[0] == kEnq && w[1] == 0x12) {
            pendingAddress_ = hexField(w, 2, 4);
            pendingData_ = true;
            reply({kAck});
        } else if (!viaCpu && w.size() == 10 && w[0] == kEnq && w[1] == 0x11) {
            reply(readReply(directMemory, hexField(w, 2, 4), 64, Bytes{kAck}, false));
        } else if (pendingData_) {
            const std::size_t n = (w.size() - 2) / 2;
            for (std::size_t i = 0; i < n; ++i) {
                directMemory[(pendingAddress_ + i) & 0xFFFF] =
                    static_cast<std::uint8_t>(hexField(w, 2 * i, 2));
            }
            pendingData_ = false;
            reply({kAck});
        }
    }

    Bytes readReply(const std::array<std::uint8_t, 0x10000>& memory, unsigned address, unsigned n, Bytes head,
                    bool eot) const {
        std::vector<std::uint8_t> data;
        for (unsigned i = 0; i < n; ++i) {
            data.push_back(memory[(address + i) & 0xFFFF]);
        }
        std::string characters = hexOf(data);
        if (shortReadCharacters >= 0) {
            characters.resize(static_cast<std::size_t>(shortReadCharacters));
        }
        Bytes out = std::move(head);
        const Bytes body = bytesOf(characters + readTrailer);
        out.insert(out.end(), body.begin(), body.end());
        if (eot) {
            out.push_back(kEot);
        }
        return out;
    }

    ScriptedPort& line_;
    unsigned pendingAddress_ = 0;
    bool pendingData_ = false;
};

}  // namespace axiora::test
