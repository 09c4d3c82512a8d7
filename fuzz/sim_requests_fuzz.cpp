// The simulated PLC on whatever a program writes to it: the simulator serves a pseudo-terminal that
// any program may open, so its request parser and its answers take bytes from outside too.
//
// Input: a set-up byte, then the writes as a schedule (fuzz_support.h): each reply-separated piece
// is one write, its delays the time that passes before it.
//   set-up bit 0   fix-up: in each write, the block check of every STX ... ETX and ENQ frame is set
//                  right, the length of a via-CPU block write matches its data, and a piece that is
//                  no frame gets the block check of a direct data phase, so that the fuzzer reaches
//                  the handling behind the checks
//   set-up bit 1   the PLC is in RUN
//   set-up bit 2   the module is an M90-PX2 (else an M50-PX2); bit 3 only the direct path answers,
//                  bit 4 only the via-CPU path
//
// What must hold: nothing the simulator does reads or writes out of bounds or runs away; the answer
// to a write starts with ACK or NAK, and its bytes come in time order, none before the write.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz_support.h"
#include "serial/frame_codec.h"
#include "serial/serial_link.h"
#include "sim/simulator.h"

namespace axiora::fuzz {
namespace {

void setBlockCheck(Bytes& bytes, std::size_t first, std::size_t end, std::size_t at) {
    BlockCheck(std::span(bytes).subspan(at, 2),
               std::span<const std::uint8_t>(bytes).subspan(first, end - first));
}

void hexByte(Bytes& bytes, std::size_t at, std::size_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    bytes[at] = static_cast<std::uint8_t>(kDigits[(value >> 4) & 0x0F]);
    bytes[at + 1] = static_cast<std::uint8_t>(kDigits[value & 0x0F]);
}

// Sets the block checks (and a write's length) of the frames in one write.
void fixUp(Bytes& bytes) {
    if (bytes.empty()) {
        return;
    }
    if (bytes[0] != STX && bytes[0] != ENQ) {
        if (bytes.size() >= 2) {
            setBlockCheck(bytes, 0, bytes.size() - 2, bytes.size() - 2);
        }
        return;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == ENQ && i + 10 <= bytes.size()) {
            setBlockCheck(bytes, i + 1, i + 8, i + 8);
            i += 9;
        } else if (bytes[i] == STX) {
            std::size_t etx = i + 1;
            while (etx < bytes.size() && bytes[etx] != ETX) {
                ++etx;
            }
            if (etx == bytes.size() || etx < i + 4) {
                continue;
            }
            const std::size_t length = etx + 1 - i;
            if (length >= 20 && bytes[i + 1] == '%' && bytes[i + 2] == 'W' && (length - 20) % 2 == 0) {
                hexByte(bytes, i + 15, (length - 20) / 2);
            }
            setBlockCheck(bytes, i + 1, etx - 2, etx - 2);
            i = etx;
        }
    }
}

}  // namespace
}  // namespace axiora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace axiora;
    using namespace axiora::fuzz;
    if (size < 1) {
        return 0;
    }
    const std::uint8_t setup = data[0];
    sim::SimConfig config;
    config.mode = (setup & 0x02) != 0 ? sim::PlcMode::Run : sim::PlcMode::Stop;
    config.module = (setup & 0x04) != 0 ? sim::kModuleKinds[4] : sim::kModuleKinds[8];
    config.paths = (setup & 0x08) != 0   ? sim::AnswerPaths::Direct
                   : (setup & 0x10) != 0 ? sim::AnswerPaths::ViaCpu
                                         : sim::AnswerPaths::Both;
    config.moduleSlots = {0, 5};
    config.sampleData = true;
    sim::Simulator simulator(config);
    const LineSettings line;

    std::uint64_t now = 0;
    for (const ScheduledReply& piece : readSchedule(rest(std::span(data, size), 1), 200)) {
        Bytes written = piece.bytes();
        if ((setup & 0x01) != 0) {
            fixUp(written);
        }
        now += piece.lastMs;
        const std::vector<sim::TimedByte> reply = simulator.receive(written, now, line);
        // The first byte the write draws starts a reply.
        if (!reply.empty()) {
            AXIORA_FUZZ_CHECK(reply.front().byte == ACK || reply.front().byte == NAK);
            AXIORA_FUZZ_CHECK(reply.front().atMs >= now);
        }
        for (std::size_t i = 1; i < reply.size(); ++i) {
            AXIORA_FUZZ_CHECK(reply[i].atMs >= reply[i - 1].atMs);
        }
    }
    return 0;
}
