// What a simulated PLC is: its CPU, which slots hold a positioning module and of which kind, the path
// it answers on, its RUN/STOP mode, the faults to play and how its bytes are paced on the line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace axiora::sim {

// One identification pair of a positioning module: the two characters its identification reply
// carries, what the kind is called, and how many axes it drives.
struct ModuleKind {
    char first;
    char second;
    std::string_view name;  // as the options name it ("m50-px2"); empty for an unlisted pair
    int axes;               // 1 or 2
    bool m90Px2;            // reports error codes 16 lower and its origin bit set when the origin is set
};

// The kinds the program recognises, in the order of its decision table.
inline constexpr std::array<ModuleKind, 9> kModuleKinds{{
    {'4', '1', "ta40-px1", 1, false},
    {'4', '2', "m40-px2", 2, false},
    {'3', '1', "m30-px1", 2, false},
    {'3', '2', "m30-ax2", 2, false},
    {'3', '0', "m90-px2", 2, true},
    {'6', '1', "m90-px1", 2, false},
    {'6', '2', "m90-ax2", 2, false},
    {'7', '1', "m50-px1", 1, false},
    {'7', '2', "m50-px2", 2, false},
}};

// The listed kind of an identification pair; an unlisted pair is a two-axis module without a name.
ModuleKind moduleKindFor(char first, char second);
// The listed kind of a name (case-insensitive), if any.
std::optional<ModuleKind> moduleKindNamed(std::string_view name);

// The CPU codes of the via-CPU identification reply.
inline constexpr std::array<char, 2> kCpuTa60{'5', 'F'};
inline constexpr std::array<char, 2> kCpuTc100{'3', 'A'};

enum class AnswerPaths { Direct, ViaCpu, Both };

enum class PlcMode { Stop, Run };

// Every request the simulator tells apart; faults can be aimed at a kind.
enum class RequestKind : std::uint8_t {
    Identification,     // direct FDAA read
    CpuIdentification,  // "j"
    SlotScan,           // "rR"
    Status,             // FE00/FF00 direct, areas B/C via the CPU
    BlockRead,          // a data area read on either path
    BlockWrite,         // a via-CPU write, or the header of a direct write
    WriteData,          // the data phase of a direct write
    Command,            // a via-CPU operation command, or the header of a direct one
    CommandData,        // the data phase of a direct operation command
    Unknown,            // a frame the simulator could not make out
};
inline constexpr int kRequestKindCount = 10;

std::string_view requestKindName(RequestKind kind);  // "status", "write-data", ...
std::optional<RequestKind> requestKindNamed(std::string_view name);

enum class FaultKind : std::uint8_t {
    NoReply,   // nothing is sent back
    Nak,       // a NAK with `value` as its error code, in the reply shape of the request
    Stray,     // `value` stray bytes (never ACK or NAK) before the reply
    Cut,       // only the first `value` bytes of the reply (0: half of it)
    NoEot,     // the reply without its final EOT
    Garbage,   // the reply keeps its first byte (and EOT) but its body is line noise
    WrongTag,  // byte 1 of the reply is `value` instead
    Slow,      // each byte `value` ms after the one before
};

struct Fault {
    FaultKind kind = FaultKind::NoReply;
    int value = 0;
};

// When a fault strikes: the request with a given number (counted from 1 since the simulator
// started, each frame and each data phase one request), or requests of a kind (or of any kind),
// `times` times or for ever (times < 0).
struct FaultRule {
    std::optional<std::uint64_t> requestNumber;
    std::optional<RequestKind> kind;  // neither set: every request
    int times = -1;
    Fault fault;
};

struct SimConfig {
    // The positioning module (every slot that holds one holds this kind).
    ModuleKind module = kModuleKinds[8];  // M50-PX2
    std::array<char, 2> moduleVersion{'2', '1'};
    // The PLC CPU.
    std::array<char, 2> cpuCode = kCpuTa60;
    std::array<char, 2> cpuVersion{'1', '0'};
    std::vector<int> moduleSlots{0};  // 0..11; the direct path reaches the first of them
    AnswerPaths paths = AnswerPaths::Both;
    PlcMode mode = PlcMode::Stop;
    // Starting state of the axes.
    bool outputsInhibited = false;  // the Inhibit lamp lit until the Inhibit Release command
    bool originSet = false;         // the axes start with their origin found
    bool sampleData = false;        // a small program of steps and speeds instead of empty data
    // Faults, checked in this order for every request.
    std::vector<FaultRule> faults;
    // Line pacing: off, replies come at once (after any fault delays). On, each byte takes its time
    // at the baud rate (that of the port, or `baud` when not 0) and a reply starts `turnaroundMs`
    // after the request has crossed the line.
    bool lineRate = false;
    int baud = 0;
    int turnaroundMs = 3;
    bool trace = false;
};

}  // namespace axiora::sim
