// The messages of every transfer, row by row of each kind's table: the status texts and completion
// messages of a transfer that runs through, and what each fault shows, on both paths, for every
// variant and direction. The expected texts are written out here as the user sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "transfer/transfer_items.h"
#include "transfer_test_support.h"

namespace axiora::test {
namespace {

const std::string kNone;
const std::string kStopMode =
    "The PLC is not in the STOP mode. \nCountermeasure : Try again aafter switch the PLC to the STOP mode.";
// Expected when the direct path gets no reply to its request or header, and for position data
// writes also when the data phase goes unanswered.
const std::string kDirectFailure =
    "Can not communicate with the positioning module. \n1. Please check the power of PLC system. \n2. Is the "
    "communication cable connected correctly? \n3. Is the COM port configured correctly?";
const std::string kTransmit = "Can not transmit data";
const std::string kReceive = "Can not receive data";

// One column of a kind's table. Unset texts mean no text; by default a direct reply is judged by
// CheckNakMode and a missing data-phase reply shows nothing.
struct Column {
    const char* name = "";
    DataKind kind = DataKind::Parameters;
    Variant variant = Variant::Editor;
    Direction direction = Direction::Write;
    std::string cpuStatusX;
    std::string cpuStatusY;
    std::string directStatus;  // the direct path's, the same for both axes
    std::string cpuNotWritten;
    // Shown when the request went out via the CPU but nothing came back. It is kept apart from
    // cpuNotWritten because the batch writes word the two faults differently.
    std::string cpuReplyMissing;
    bool dataReplyMissingShowsFailure = false;  // writes only
    // True means a NAK to the first direct reply must show kStopMode and set nakFlag to 16. False
    // means it must show nothing and leave the flag at 0, although the transfer still fails.
    bool headerReporting = true;                // reads: the reply to the request
    // The same choice for the reply to a direct write's data phase. It is independent of
    // headerReporting: two batch writes have one true and the other false.
    bool dataReporting = true;                  // writes only
    // The two paths have separate completion texts because an editor read of position data words
    // them differently. The batch columns leave both unset, so a completed batch item must show no
    // message.
    std::string completionViaCpu;
    std::string completionDirect;
};

constexpr Variant E = Variant::Editor;
constexpr Variant B = Variant::Batch;
constexpr Direction W = Direction::Write;
constexpr Direction R = Direction::Read;
constexpr DataKind P = DataKind::Parameters;
constexpr DataKind S = DataKind::Positions;
constexpr DataKind V = DataKind::Speeds;
const std::string kWritten = "Data write is completed";
const std::string kReceived = "Data receiving is completed";

const std::string kRecvStatus = "Receiving data\u2026";
const std::string kSendStatus = "Transmitting data\u2026";

// Starts a column with the plain via-CPU fault texts, which the editor columns and the batch reads
// keep. The batch writes overwrite both with texts that name their kind of data.
Column column(const char* name, DataKind kind, Variant variant, Direction direction) {
    Column c;
    c.name = name;
    c.kind = kind;
    c.variant = variant;
    c.direction = direction;
    c.cpuNotWritten = kTransmit;
    c.cpuReplyMissing = kReceive;
    return c;
}

// Builds twelve columns: three kinds, two variants, two directions. Each one starts from a new
// column() call, so a text or flag set for one never carries over to the next.
std::vector<Column> columns() {
    std::vector<Column> all;
    Column c;

    // Parameters.
    c = column("ParametersEditorWrite", P, E, W);
    // No status text is set for either path, so the only status expected is the closing blank one.
    c.completionViaCpu = c.completionDirect = kWritten;
    all.push_back(c);

    c = column("ParametersEditorRead", P, E, R);
    // directStatus stays unset: the same read shows a status line via the CPU but none on the
    // direct path.
    c.cpuStatusX = c.cpuStatusY = kRecvStatus;
    c.completionViaCpu = c.completionDirect = kReceived;
    all.push_back(c);

    c = column("ParametersBatchWrite", P, B, W);
    c.cpuStatusX = "Transmitting X Axis parameters\u2026.";
    c.cpuStatusY = "Transmitting Y Axis parameters\u2026.";
    // The direct path's batch write shows no status line.
    c.cpuNotWritten = "Parameter : Can not transmit data";
    c.cpuReplyMissing = "Parameter : Can not read data";
    // Only the header check is silent here. dataReporting keeps its default of true, so a NAK to
    // request 1 shows nothing while a NAK to request 2 shows kStopMode and sets the flag.
    c.headerReporting = false;
    all.push_back(c);

    c = column("ParametersBatchRead", P, B, R);
    c.directStatus = kRecvStatus;
    all.push_back(c);

    // Position data.
    c = column("PositionsEditorWrite", S, E, W);
    c.cpuStatusX = c.cpuStatusY = c.directStatus = kSendStatus;
    // Only the two position data writes set this. The parameter and speed writes fail without a
    // message when the data phase gets no reply.
    c.dataReplyMissingShowsFailure = true;
    c.headerReporting = c.dataReporting = false;
    c.completionViaCpu = c.completionDirect = kWritten;
    all.push_back(c);

    c = column("PositionsEditorRead", S, E, R);
    c.cpuStatusX = c.cpuStatusY = c.directStatus = kRecvStatus;
    c.completionViaCpu = kReceived;
    c.completionDirect = "Data reading is completed";
    all.push_back(c);

    c = column("PositionsBatchWrite", S, B, W);
    c.cpuStatusX = "Transmitting X Axis Position Data\u2026";
    c.cpuStatusY = "Transmitting Y Axis Position Data\u2026";
    c.directStatus = kSendStatus;
    c.cpuNotWritten = "Position data : Can not transmit data";
    c.cpuReplyMissing = "Position data : Can not receive data";
    c.dataReplyMissingShowsFailure = true;
    c.headerReporting = c.dataReporting = false;
    all.push_back(c);

    c = column("PositionsBatchRead", S, B, R);
    // The X and Y texts differ in their ending as well as in the axis: Y has a full stop after the
    // ellipsis. Making them uniform here would break the exact comparison.
    c.cpuStatusX = "Reading X Axis Position Data \u2026";
    c.cpuStatusY = "Reading Y Axis Position Data \u2026.";
    c.directStatus = kRecvStatus;
    all.push_back(c);

    // Speed data.
    c = column("SpeedsEditorWrite", V, E, W);
    c.cpuStatusX = c.cpuStatusY = c.directStatus = kSendStatus;
    c.headerReporting = c.dataReporting = false;
    c.completionViaCpu = c.completionDirect = kWritten;
    all.push_back(c);

    c = column("SpeedsEditorRead", V, E, R);
    c.cpuStatusX = c.cpuStatusY = c.directStatus = kRecvStatus;
    c.completionViaCpu = c.completionDirect = kReceived;
    all.push_back(c);

    c = column("SpeedsBatchWrite", V, B, W);
    c.cpuStatusX = c.cpuStatusY = "Transmitting speed data\u2026";
    c.directStatus = kSendStatus;
    c.cpuNotWritten = "Speed data : Can not send data";
    c.cpuReplyMissing = "Speed data : Can not receive data";
    // The reverse of the parameter batch write: a NAK to the header is reported, a NAK to the data
    // phase is not.
    c.dataReporting = false;
    all.push_back(c);

    c = column("SpeedsBatchRead", V, B, R);
    c.cpuStatusX = c.cpuStatusY = "Reading speed data\u2026.";
    c.directStatus = kRecvStatus;
    all.push_back(c);
    return all;
}

// Turns an expected text into the whole expected message list. An unset text becomes an empty
// list, so the comparison then demands that no message was shown; any other text must be the one
// message and the sole one.
std::vector<std::string> only(const std::string& text) {
    return text.empty() ? std::vector<std::string>{} : std::vector<std::string>{text};
}

class MessageTableTest : public TransferTest, public ::testing::WithParamInterface<Column> {
  protected:
    // Runs the column's transfer for an axis; the image is all zero.
    bool run(Axis axis) {
        const Column& c = GetParam();
        const TransferArea& area = transferArea(transferItemOf(c.kind, axis));
        // The image is refilled on each run, so bytes received by an earlier run in the same test
        // cannot reach the next one, and its length always fits the area being moved.
        image_.assign(area.imageLength, 0);
        return c.direction == Direction::Write ? transmitImage(area, c.variant, environment, progress, image_)
                                               : receiveImage(area, c.variant, environment, progress, image_);
    }
    // Makes every write after the first one fail: the direct header goes out, its data phase does not.
    void failWritesAfterTheFirst() {
        // The current handler is copied before it is replaced, so the first write still gets its
        // normal answer. The wrapper stays installed and sets the fault again after any later
        // answered write, so a caller must remove it as well as clear the fault.
        auto answer = line().onWrite;
        line().onWrite = [this, answer](const Bytes& written) {
            answer(written);
            line().setWriteFails(true);
        };
    }

    std::vector<std::uint8_t> image_;
};

TEST_P(MessageTableTest, ACompleteTransferShowsItsStatusAndCompletionTexts) {
    const Column& c = GetParam();
    for (const AccessPath path : {AccessPath::ViaCpu, AccessPath::Direct}) {
        for (const Axis axis : {Axis::X, Axis::Y}) {
            // Speed data is run once per path, under X.
            if (c.kind == DataKind::Speeds && axis == Axis::Y) {
                continue;
            }
            SCOPED_TRACE(path == AccessPath::ViaCpu ? "via-CPU" : "direct");
            SCOPED_TRACE(axis == Axis::X ? "X" : "Y");
            usePath(path);
            // One test makes up to four runs on the same recorders, so both are emptied first;
            // otherwise the texts of the run before would be counted again.
            messages.clear();
            progress.events.clear();
            ASSERT_TRUE(run(axis));

            const std::string status =
                path == AccessPath::ViaCpu ? (axis == Axis::Y ? c.cpuStatusY : c.cpuStatusX) : c.directStatus;
            const TransferArea& area = transferArea(transferItemOf(c.kind, axis));
            std::vector<std::string> expected;
            if (!status.empty()) {
                // The status is shown once per block, and the block count depends on path and
                // direction. X parameters written by a batch via the CPU take 2 blocks, so the X
                // text is expected twice, followed by the blank line.
                expected.assign(static_cast<std::size_t>(blockCount(area, path, c.direction)), status);
            }
            // Six spaces wipe the status line at the end. They are expected even when the column
            // has no status text.
            expected.push_back("      ");
            EXPECT_EQ(progress.statuses(), expected);
            EXPECT_EQ(messages.texts(),
                      only(path == AccessPath::ViaCpu ? c.completionViaCpu : c.completionDirect));
            // The progress bar must be back at 0 after a completed transfer.
            EXPECT_EQ(progress.lastPosition(), 0);
        }
    }
}

TEST_P(MessageTableTest, ViaCpuFaults) {
    const Column& c = GetParam();
    usePath(AccessPath::ViaCpu);

    line().setWriteFails(true);
    EXPECT_FALSE(run(Axis::X));
    EXPECT_EQ(messages.texts(), only(c.cpuNotWritten)) << "request not written";
    line().setWriteFails(false);

    messages.clear();
    // Requests are numbered from 1, so the module is silent from the first one on; 0 turns the
    // silence off again.
    module.silentFrom = 1;
    EXPECT_FALSE(run(Axis::X));
    EXPECT_EQ(messages.texts(), only(c.cpuReplyMissing)) << "reply missing";
    module.silentFrom = 0;

    // Every via-CPU NAK is reported and sets the flag, whatever the variant.
    messages.clear();
    // Fault numbers count requests since this counter was last reset. Without the reset, the runs
    // above would shift request 2 away from the second block.
    module.requests = 0;
    module.faults[2] = ScriptedModule::Fault::Nak;
    records.nakFlag = 0;
    // written() accumulates over the runs, so only its growth tells what this run sent: block 1,
    // which is accepted, and block 2, which is refused. A third write would mean the transfer went
    // on after the NAK.
    const std::size_t before = written().size();
    EXPECT_FALSE(run(Axis::X));
    EXPECT_EQ(messages.texts(), only(kStopMode)) << "NAK";
    EXPECT_EQ(records.nakFlag, 16);
    EXPECT_EQ(written().size() - before, 2U) << "the transfer ends at the refused block";
}

TEST_P(MessageTableTest, DirectFaults) {
    const Column& c = GetParam();
    const bool write = c.direction == Direction::Write;
    usePath(AccessPath::Direct);

    // Nothing written: never a message.
    line().setWriteFails(true);
    EXPECT_FALSE(run(Axis::X));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{}) << "request or header not written";
    line().setWriteFails(false);

    // No reply to the request or the header.
    module.silentFrom = 1;
    EXPECT_FALSE(run(Axis::X));
    EXPECT_EQ(messages.texts(), only(kDirectFailure)) << "reply to request or header missing";
    module.silentFrom = 0;

    // A NAK to the request or the header, met by the column's check. The flag starts clear, so a
    // silent check is seen to leave it alone.
    messages.clear();
    module.requests = 0;
    // Request 1 is the header on a direct write and the first block's request on a read, so one
    // script serves both directions.
    module.faults = {{1, ScriptedModule::Fault::Nak}};
    records.nakFlag = 0;
    EXPECT_FALSE(run(Axis::X));
    EXPECT_EQ(messages.texts(), only(c.headerReporting ? kStopMode : kNone)) << "NAK to request or header";
    EXPECT_EQ(records.nakFlag, c.headerReporting ? 16 : 0);
    module.faults.clear();

    if (!write) {
        return;  // a read has no data phase
    }

    messages.clear();
    module.requests = 0;
    failWritesAfterTheFirst();
    EXPECT_FALSE(run(Axis::X));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{}) << "data phase not written";
    line().setWriteFails(false);
    // Clearing the write fault is not enough, since the wrapper would set it again after the next
    // write. The handler is dropped and a new module is put on the line; from here the faults are
    // scripted on fresh, not on module.
    line().onWrite = nullptr;
    ScriptedModule fresh(line());

    messages.clear();
    // A direct write sends two requests per block, header then data. Silence from request 2
    // therefore leaves the first header answered and its data phase without a reply.
    fresh.silentFrom = 2;
    EXPECT_FALSE(run(Axis::X));
    EXPECT_EQ(messages.texts(), only(c.dataReplyMissingShowsFailure ? kDirectFailure : kNone))
        << "reply to data phase missing";

    messages.clear();
    fresh.silentFrom = 0;
    // The silent run above already advanced this counter, so it is reset to make request 2 the
    // first block's data phase again.
    fresh.requests = 0;
    fresh.faults = {{2, ScriptedModule::Fault::Nak}};
    records.nakFlag = 0;
    EXPECT_FALSE(run(Axis::X));
    EXPECT_EQ(messages.texts(), only(c.dataReporting ? kStopMode : kNone)) << "NAK to data phase";
    EXPECT_EQ(records.nakFlag, c.dataReporting ? 16 : 0);
    EXPECT_EQ(written().back().size(), 130U) << "ended at the data phase";
}

// Each column becomes its own set of tests, with the column's name as suffix. GoogleTest needs
// these names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Tables, MessageTableTest, ::testing::ValuesIn(columns()),
                         [](const ::testing::TestParamInfo<Column>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace axiora::test
