// Writes the seed corpus of the fuzz targets: the program's own requests (built by the request
// builders, as the tests' golden frames are) and the simulated module's replies to them, each put in
// the input form of its target (fuzz_support.h and the head of each target).
//
//   build/fuzz/fuzz/make_seeds fuzz/corpus
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/axis_data_set.h"
#include "data/sign_magnitude.h"
#include "editors/table_csv.h"
#include "interfaces/user_messages.h"
#include "serial/addressing.h"
#include "serial/request_frames.h"
#include "serial/serial_link.h"
#include "sim/simulator.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using namespace axiora;

// The left operand is taken by value, so the result grows in a copy and neither argument changes;
// chained sums append from left to right.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The text goes in without a terminating zero. A literal passed here ends at its first zero byte,
// so it cannot carry one.
Bytes bytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// A reply as schedule bytes: 0xFF stands for itself as 0xFF 0xFF.
Bytes escaped(const Bytes& reply) {
    // For example 41 FF 42 becomes 41 FF FF 42. Without the doubling, a 0xFF inside a reply would
    // be read as the start of a schedule mark such as kNextReply.
    Bytes out;
    for (std::uint8_t b : reply) {
        out.push_back(b);
        if (b == 0xFF) {
            out.push_back(0xFF);
        }
    }
    return out;
}

// Ends one piece of a schedule and starts the next. It is joined on after escaping, since
// escaped() would double its 0xFF and turn the mark into data.
const Bytes kNextReply{0xFF, 0xF2};

// The count is the raw third byte and is not escaped. By the parameter's unit, 249 stands for
// 62.25 ms and 12 for 3 ms.
Bytes gap(std::uint8_t quarterMs) {
    return {0xFF, 0xF3, quarterMs};
}

// Writes one file per seed at root/target/name and counts the calls for the closing message.
class Seeds {
  public:
    explicit Seeds(fs::path root) : root_(std::move(root)) {}
    void write(const std::string& target, const std::string& name, const Bytes& content) {
        const fs::path folder = root_ / target;
        fs::create_directories(folder);
        // Binary mode keeps bytes such as 0x0A as they are on every platform, and truncating lets
        // a second run replace a longer old seed without leaving its tail.
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(content.data()),
                  static_cast<std::streamsize>(content.size()));
        ++written_;
    }
    int written() const { return written_; }

  private:
    fs::path root_;
    int written_ = 0;
};

// The simulated module's answers, request by request.
class Module {
  public:
    // config() is static because it runs while the object is still being built, before simulator_
    // exists.
    Module() : simulator_(config()) {}
    Bytes ask(const Bytes& request) {
        // Each request comes 10 ms after the one before, so the simulator sees times 10, 20, 30
        // and so on. One simulator answers them all, so the order of the calls in main is part of
        // the result.
        now_ += 10;
        Bytes reply;
        // Only the byte values are kept. The reply's own timing is dropped, and seeds that need a
        // delay add it with gap().
        for (const sim::TimedByte& b : simulator_.receive(request, now_, LineSettings{})) {
            reply.push_back(b.byte);
        }
        return reply;
    }

  private:
    static sim::SimConfig config() {
        sim::SimConfig c;
        // Slot 3 has to stay in this list, because the via-CPU status, read and write requests in
        // main are addressed to 3.
        c.moduleSlots = {0, 3};
        c.sampleData = true;
        return c;
    }
    sim::Simulator simulator_;
    std::uint64_t now_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds <corpus folder>\n");
        return 2;
    }
    Seeds seeds{fs::path(argv[1])};
    Module module;

    const Bytes directId = module.ask(directIdentificationRequest());
    const Bytes cpuId = module.ask(cpuIdentificationRequest());
    const Bytes slotScan = module.ask(slotScanRequest());
    const Bytes directStatus = module.ask(directStatusRequest(Axis::X));
    const Bytes cpuStatus = module.ask(cpuStatusRequest(3, Axis::Y));
    const Bytes cpuRead = module.ask(cpuAreaReadRequest(3, DataArea::XPositions, 0, 32));
    const Bytes cpuWrite = module.ask(cpuAreaWriteRequest(3, DataArea::Speeds, '0', 0, Bytes(32, 0x4E)));
    const Bytes directRead = module.ask(directAreaReadRequest(DataArea::YParameters, 0));
    // The header and data are kept as requests too, because the sim_requests seeds send them as
    // two separate writes.
    const Bytes directHeader = directAreaWriteHeader(DataArea::Speeds, 0);
    const Bytes directData = directWriteData(Bytes(64, 0x20));
    // The header is the last request put to this module, and its data phase is never sent here.
    // Requests added later belong above this line, so that they do not follow an unfinished write.
    const Bytes directAck = module.ask(directHeader);
    const Bytes nakCpu = {NAK, '3', EOT};
    // A code of 0x80 or more takes the other branch of the message check: four hex digits
    // beginning with FF, where the '3' above (0x33) gives two.
    const Bytes nakHigh = {NAK, 0x85, EOT};

    // link_readers: set-up (reader, buffer), length byte, one reply.
    const std::string readers = "link_readers";
    // Seeds for the same reader share the low two bits of the set-up byte: 0 for eot, 1 for ack, 2
    // for block, 3 for count. So 0x12 still goes to the block reader and 0x33 to the count reader,
    // with only higher bits changed.
    seeds.write(readers, "eot-status", Bytes{0x00, 0} + escaped(cpuStatus));
    // The literal is split because a hex escape takes every hex digit after it, so "3F" would join
    // the \xFF. The bytes are FF FF, an escaped 0xFF, then '3', 'F' and 04.
    seeds.write(readers, "eot-stray-then-reply",
                Bytes{0x00, 0} +
                    bytes("\xFF\xFF"
                          "3F\x04") +
                    escaped(cpuId));
    // nakCpu goes in without escaping, as none of its three bytes is 0xFF.
    seeds.write(readers, "eot-nak", Bytes{0x00, 0} + nakCpu);
    seeds.write(readers, "eot-slow-under-limit", Bytes{0x00, 0} + gap(249) + escaped(cpuId));
    seeds.write(readers, "eot-near-wrap", Bytes{0x04, 0} + escaped(cpuStatus));
    seeds.write(readers, "ack", Bytes{0x01, 0} + escaped(directAck));
    seeds.write(readers, "ack-second-wait", Bytes{0x01, 0, 0xFF, 70} + escaped(directAck));
    seeds.write(readers, "block", Bytes{0x02, 0} + escaped(directRead));
    seeds.write(readers, "block-slow-under-silence", Bytes{0x02, 0} + gap(12) + escaped(directRead));
    seeds.write(readers, "block-exact-buffer", Bytes{0x12, 0} + escaped(directRead));
    seeds.write(readers, "count-status", Bytes{0x03, 36} + escaped(directStatus));
    seeds.write(readers, "count-identification", Bytes{0x03, 4} + escaped(directId));
    seeds.write(readers, "count-exact-buffer", Bytes{0x33, 36} + escaped(directStatus));
    seeds.write(readers, "count-empty-request", Bytes{0x03, 4, 0xFF, 0xF0, 0xFF, 100} + escaped(directId));

    // reply_checks: set-up (busy, path, M90-PX2), the stored reply.
    const std::string checks = "reply_checks";
    // Replies are not escaped here, since this target takes everything after the set-up byte as
    // the stored reply and a doubled 0xFF would change it. Bit 2 (0x04) marks replies that came
    // over the via-CPU path.
    seeds.write(checks, "cpu-status", Bytes{0x04} + cpuStatus);
    seeds.write(checks, "direct-status", Bytes{0x00} + directStatus);
    seeds.write(checks, "direct-status-m90", Bytes{0x08} + directStatus);
    seeds.write(checks, "nak-code", Bytes{0x00} + nakCpu);
    // Set-up 0x01 makes the X axis busy, so the run-mode text is expected; nak-code above leaves
    // both axes idle and expects the stop-mode text.
    seeds.write(checks, "nak-high-code-busy", Bytes{0x01} + nakHigh);
    seeds.write(checks, "cpu-identification", Bytes{0x04} + cpuId);
    seeds.write(checks, "slot-scan", Bytes{0x04} + slotScan);

    // exchanges: scenario, sound replies first, options, then the replies.
    const std::string exchanges = "exchanges";
    // Seeds for the same exchange share the low three bits of the first byte: 0x2D and 0x05 both
    // end in 5, 0x0F and 0x07 both in 7. The third byte holds 3 in the via-CPU seeds, the number
    // their replies were asked with.
    seeds.write(exchanges, "detect-direct", Bytes{0x00, 0, 0} + escaped(directId));
    seeds.write(exchanges, "detect-cpu", Bytes{0x01, 0, 3} + escaped(cpuId) + kNextReply + escaped(slotScan));
    seeds.write(exchanges, "detect-cpu-nak", Bytes{0x01, 0, 3} + nakCpu);
    seeds.write(exchanges, "status-direct", Bytes{0x02, 0, 0} + escaped(directStatus));
    seeds.write(exchanges, "status-cpu-y", Bytes{0x13, 0, 3} + escaped(cpuStatus));
    seeds.write(exchanges, "status-cpu-m90", Bytes{0x03, 0, 0x83} + escaped(cpuStatus));
    seeds.write(exchanges, "read-direct-params", Bytes{0x04, 0, 0} + escaped(directRead));
    // One recorded block stands in for both replies of the exchange.
    seeds.write(exchanges, "read-cpu-params",
                Bytes{0x05, 0, 3} + escaped(cpuRead) + kNextReply + escaped(cpuRead));
    seeds.write(exchanges, "read-cpu-positions-last-block", Bytes{0x2D, 93, 3} + escaped(cpuRead));
    seeds.write(exchanges, "read-direct-positions-middle", Bytes{0x2C, 23, 0} + escaped(directRead));
    // The acknowledgement of the header is used again as the second reply, because the module
    // above never received a data phase.
    seeds.write(exchanges, "write-direct-speeds",
                Bytes{0x46, 0, 0} + escaped(directAck) + kNextReply + escaped(directAck));
    seeds.write(exchanges, "write-cpu-params",
                Bytes{0x07, 0, 3} + escaped(cpuWrite) + kNextReply + escaped(cpuWrite));
    seeds.write(exchanges, "write-cpu-nak-fixed", Bytes{0x0F, 0, 3} + nakCpu);

    // document: whole files.
    const std::string document = "document";
    AxisDataSet defaults = makeDefaultDataSet();
    const auto data = dataSetBytes(defaults);
    const Bytes file(data.begin(), data.end());
    seeds.write(document, "defaults", file);
    seeds.write(document, "defaults-with-tail", file + Bytes(16, 0xEE));
    // The shortened copy relies on the data set having at least one byte.
    seeds.write(document, "one-byte-short", Bytes(file.begin(), file.end() - 1));
    seeds.write(document, "empty", {});

    // sim_requests: set-up (fix-up, RUN, module, paths), the writes.
    const std::string requests = "sim_requests";
    // Fix-up stays off (0x00), so the block checks the builders made reach the simulator
    // unchanged. The requests use 0 and 5 because that target sets up its module slots as 0 and 5,
    // not 0 and 3 as here.
    seeds.write(requests, "cpu-session",
                Bytes{0x00} + escaped(cpuIdentificationRequest()) + kNextReply + escaped(slotScanRequest()) +
                    kNextReply + escaped(cpuStatusRequest(0, Axis::X)) + kNextReply +
                    escaped(cpuAreaReadRequest(0, DataArea::Speeds, 32, 32)));
    seeds.write(
        requests, "cpu-write",
        Bytes{0x00} + escaped(cpuAreaWriteRequest(0, DataArea::YPositions, '3', 2976, Bytes(24, 0x81))));
    seeds.write(requests, "cpu-command", Bytes{0x00} + escaped(cpuOperationCommand(5, Axis::Y, "B6", "01")));
    seeds.write(requests, "direct-session",
                Bytes{0x00} + escaped(directIdentificationRequest()) + kNextReply +
                    escaped(directStatusRequest(Axis::Y)) + kNextReply +
                    escaped(directAreaReadRequest(DataArea::XPositions, 2944)));
    seeds.write(requests, "direct-write",
                Bytes{0x00} + escaped(directHeader) + kNextReply + escaped(directData));
    seeds.write(requests, "direct-command",
                Bytes{0x00} + escaped(directOperationHeader(Axis::X, "B9", "000")) + kNextReply +
                    escaped(directOperationData("00001000")));
    // The same two writes as direct-write; only set-up bit 1 differs, which puts the simulated PLC
    // in RUN.
    seeds.write(requests, "run-mode-write",
                Bytes{0x02} + escaped(directHeader) + kNextReply + escaped(directData));

    // csv_import: set-up (speed data, fix-up), the text.
    struct Quiet final : UserMessages {
        void showMessage(const std::string&) override {}
        void showError(const std::string&, const std::string&) override {}
    } quiet;
    PositionTable steps{};
    // Twelve varied rows; the rest of the table stays zero. Odd steps are incremental, and the
    // mode runs through 0 to 5 twice.
    for (std::size_t n = 0; n < 12; ++n) {
        steps[n].flags = static_cast<std::uint8_t>(kStepValid | (n % 2 != 0 ? kStepIncremental : 0));
        steps[n].mode = static_cast<std::uint8_t>(n % 6);
        // The product is cast before the subtraction because std::size_t is unsigned and would
        // wrap below zero. Step 0 gives -5000, step 3 gives -500 and step 4 gives 1000, so both
        // signs are encoded.
        steps[n].address = encodeSignMagnitude24(static_cast<std::int32_t>(n * 1500) - 5000);
        steps[n].mCode = static_cast<std::uint8_t>(n);
        steps[n].speedNumber = static_cast<std::uint8_t>(n % 4);
        steps[n].dwell = static_cast<std::uint16_t>(10 * n);
    }
    SpeedTable speeds{};
    for (std::size_t n = 0; n < 8; ++n) {
        speeds[n] = static_cast<std::uint16_t>(1000 * (n + 1));
    }
    const std::string csv = "csv_import";
    // Bit 0 of the set-up byte selects speed data and bit 1 the fix-up, so the four seeds cover
    // all four combinations.
    seeds.write(csv, "positions", Bytes{0x00} + bytes(positionTableCsv(steps, quiet)));
    seeds.write(csv, "speeds", Bytes{0x01} + bytes(speedTableCsv(speeds)));
    // These rows come without a heading and mix CRLF with LF line ends and quoted with bare
    // fields.
    seeds.write(csv, "positions-rows-only",
                Bytes{0x02} + bytes("0,abs,dis,cont,valid,single,-5000,0,3,10\r\n"
                                    "7,\"inc\",en,end,valid,repeat,120,1,2,0\n"));
    seeds.write(csv, "speeds-rows-only", Bytes{0x03} + bytes("0,1000\n127,20000\n"));

    std::printf("%d seeds written\n", seeds.written());
    return 0;
}
