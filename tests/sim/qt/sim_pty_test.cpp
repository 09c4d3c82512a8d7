// The real serial adapter against the real simulator program: axiora-sim is started on its
// pseudo-terminal, and the program's link with the QSerialPort adapter talks to it there, on both
// access paths, with a fault and a console command on the way. Real time runs here; nothing asserts
// on elapsed time.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/clock.h"
#include "platform/qt/device_map.h"
#include "platform/qt/qt_serial_port.h"
#include "serial/comm_settings.h"
#include "serial/request_frames.h"
#include "serial/serial_link.h"
#include "support/message_recorder.h"

#ifndef AXIORA_SIM_PROGRAM
#error "AXIORA_SIM_PROGRAM names the axiora-sim executable"
#endif

namespace axiora {
namespace {

using Bytes = std::vector<std::uint8_t>;

class SimPtyTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "sim_pty_test";
            static char* argv[] = {name, nullptr};
            app_ = new QCoreApplication(argc, argv);
        }
    }

    void SetUp() override {
        program_.setProgram(QStringLiteral(AXIORA_SIM_PROGRAM));
        program_.setArguments({"--trace", "--slots", "0,5", "--fault", "write-data*1:nak:41"});
        program_.start();
        ASSERT_TRUE(program_.waitForStarted(5000));
        ASSERT_TRUE(readLine(path_)) << "the first line names the terminal";
        ASSERT_TRUE(path_.starts_with("/dev/")) << path_;

        DeviceMap devices;
        devices.setOverride(QString::fromStdString(path_));
        ports_ = std::make_unique<QtSerialPortFactory>(devices);
        link_ = std::make_unique<CSerialLink>(settings_, LinkEnvironment{*ports_, clock_, messages_});
        ASSERT_TRUE(link_->Open());
    }

    void TearDown() override {
        link_.reset();
        if (program_.state() != QProcess::NotRunning) {
            program_.terminate();  // SIGTERM: the simulator ends its serving loop
            EXPECT_TRUE(program_.waitForFinished(5000));
        }
    }

    bool readLine(std::string& line) {
        while (!program_.canReadLine()) {
            if (!program_.waitForReadyRead(5000)) {
                return false;
            }
        }
        line = program_.readLine().trimmed().toStdString();
        return true;
    }

    Bytes exchange(const Bytes& request,
                   const std::function<bool(std::span<std::uint8_t>, std::size_t&)>& reader) {
        EXPECT_TRUE(link_->Write(request));
        Bytes buffer(kReplyBufferSize);
        std::size_t count = 0;
        EXPECT_TRUE(reader(buffer, count));
        buffer.resize(count);
        return buffer;
    }
    Bytes toEot(const Bytes& request) {
        return exchange(request, [this](std::span<std::uint8_t> b, std::size_t& n) {
            return link_->ReadToEot(b, n).stored();
        });
    }
    Bytes count(const Bytes& request, std::size_t total) {
        return exchange(request, [&](std::span<std::uint8_t> b, std::size_t& n) {
            return link_->ReadCount(b, n, total).stored();
        });
    }
    Bytes ack(const Bytes& request) {
        return exchange(request, [this](std::span<std::uint8_t> b, std::size_t& n) {
            return link_->ReadAck(b, n).stored();
        });
    }
    Bytes block(const Bytes& request) {
        return exchange(request, [this](std::span<std::uint8_t> b, std::size_t& n) {
            return link_->ReadBlock(b, n).stored();
        });
    }

    static inline QCoreApplication* app_ = nullptr;
    QProcess program_;
    std::string path_;
    SystemClock clock_;
    test::MessageRecorder messages_;
    CommSettings settings_;
    std::unique_ptr<QtSerialPortFactory> ports_;
    std::unique_ptr<CSerialLink> link_;
};

TEST_F(SimPtyTest, AnswersBothPathsOverItsTerminal) {
    EXPECT_EQ(count(directIdentificationRequest(), 5), (Bytes{ACK, '7', '2', '2', '1'}));
    EXPECT_EQ(toEot(cpuIdentificationRequest()), (Bytes{ACK, 'j', '5', 'F', '1', '0', EOT}));
    const Bytes scan = toEot(slotScanRequest());
    ASSERT_EQ(scan.size(), 51U);
    EXPECT_EQ(std::string(scan.begin() + 22, scan.begin() + 24), "B9") << "slot 5";

    // Preset -5 via the CPU; the direct status shows it in sign-magnitude.
    EXPECT_EQ(toEot(cpuOperationCommand(0, Axis::X, "B9", "01000005")), (Bytes{ACK, 'C', EOT}));
    const Bytes status = count(directStatusRequest(Axis::X), 37);
    ASSERT_EQ(status.size(), 37U);
    EXPECT_EQ(std::string(status.begin() + 25, status.begin() + 33), "01000005");

    // A direct speed write: the first data phase is refused by the configured fault, the second goes
    // through and reads back via the CPU.
    const Bytes data(64, 0xA5);
    EXPECT_EQ(ack(directAreaWriteHeader(DataArea::Speeds, 0)), Bytes{ACK});
    EXPECT_EQ(ack(directWriteData(data)), Bytes{NAK});
    EXPECT_EQ(ack(directAreaWriteHeader(DataArea::Speeds, 0)), Bytes{ACK});
    EXPECT_EQ(ack(directWriteData(data)), Bytes{ACK});
    const Bytes read = toEot(cpuAreaReadRequest(0, DataArea::Speeds, 0, 32));
    ASSERT_GE(read.size(), 66U);
    std::string digits;
    for (int i = 0; i < 32; ++i) {
        digits += "A5";
    }
    EXPECT_EQ(std::string(read.begin() + 2, read.begin() + 66), digits);

    // The console switches the PLC to RUN: block reads are refused from then on.
    program_.write("run\n");
    std::string answer;
    ASSERT_TRUE(readLine(answer));
    EXPECT_EQ(answer, "The PLC is in RUN mode");
    EXPECT_EQ(block(directAreaReadRequest(DataArea::Speeds, 0)), (Bytes{NAK, '4'}));
    EXPECT_TRUE(messages_.shown.empty());

    link_->Close();
    program_.terminate();
    ASSERT_TRUE(program_.waitForFinished(5000));
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_.exitCode(), 0);
    const std::string trace = program_.readAllStandardError().toStdString();
    EXPECT_NE(trace.find("cpu-id"), std::string::npos);
    EXPECT_NE(trace.find("fault nak:41"), std::string::npos);
}

}  // namespace
}  // namespace axiora
