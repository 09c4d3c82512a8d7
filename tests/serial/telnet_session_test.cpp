// The Telnet side of a device server connection: the opening, the answers to the server's offers, the
// line settings sent once COM Port Control is agreed and their acknowledgements, and the escape of
// 0xFF in the data both ways, fed whole, split and byte by byte.
#include "serial/telnet_session.h"

#include <gtest/gtest.h>

#include <vector>

namespace axiora {
namespace {

using namespace telnet;
using Bytes = std::vector<std::uint8_t>;

constexpr LineSettings kCpuPath{38400, 8, Parity::None, 1};

// The server's answer to one setting: IAC SB COM-PORT-OPTION (command + 100) value IAC SE.
Bytes acknowledgement(std::uint8_t command, Bytes value) {
    Bytes out{kIac, kSb, kComPort, static_cast<std::uint8_t>(command + kServerOffset)};
    TelnetSession::escape(value, out);
    out.insert(out.end(), {kIac, kSe});
    return out;
}

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// What ser2net sends on a fresh connection.
const Bytes kServerOffers{
    kIac, kWill, kSuppressGoAhead, kIac, kDo,   kSuppressGoAhead, kIac, kWill, kEcho,   kIac, kDont, kEcho,
    kIac, kDo,   kBinary,          kIac, kWill, kBinary,          kIac, kDo,   kComPort};

bool contains(const Bytes& haystack, const Bytes& needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

TEST(TelnetSessionTest, OpensWithComPortAndBinaryAndSendsTheSettingsOnceAgreed) {
    TelnetSession session(kCpuPath);
    EXPECT_EQ(session.opening(), (Bytes{kIac, kWill, kComPort, kIac, kWill, kBinary, kIac, kDo, kBinary}));
    Bytes data;
    Bytes answers;
    session.receive(kServerOffers, data, answers);
    EXPECT_TRUE(data.empty());
    EXPECT_TRUE(session.comPortAgreed());
    // 38400 = 0x00009600, big-endian; 8 data bits, no parity (1), one stop bit, no flow control (1).
    EXPECT_TRUE(contains(answers, {kIac, kSb, kComPort, kSetBaudRate, 0x00, 0x00, 0x96, 0x00, kIac, kSe}));
    EXPECT_TRUE(contains(answers, {kIac, kSb, kComPort, kSetDataSize, 8, kIac, kSe}));
    EXPECT_TRUE(contains(answers, {kIac, kSb, kComPort, kSetParity, 1, kIac, kSe}));
    EXPECT_TRUE(contains(answers, {kIac, kSb, kComPort, kSetStopSize, 1, kIac, kSe}));
    EXPECT_TRUE(contains(answers, {kIac, kSb, kComPort, kSetControl, 1, kIac, kSe}));
    // The server's echo is refused (it would send requests back as replies), its other offers taken;
    // what this side offered already is not offered again.
    EXPECT_TRUE(contains(answers, {kIac, kDont, kEcho}));
    EXPECT_TRUE(contains(answers, {kIac, kDo, kSuppressGoAhead}));
    EXPECT_TRUE(contains(answers, {kIac, kWill, kSuppressGoAhead}));
    EXPECT_FALSE(contains(answers, {kIac, kWill, kComPort}));
    EXPECT_FALSE(contains(answers, {kIac, kWill, kBinary}));

    // The same offers again (a server that repeats itself) call for no more answers and no settings.
    Bytes again;
    session.receive(Bytes{kIac, kDo, kComPort, kIac, kDo, kBinary}, data, again);
    EXPECT_TRUE(again.empty());
}

TEST(TelnetSessionTest, SettingsCountAsAcknowledgedWhenAllFourCameBack) {
    TelnetSession session(LineSettings{9600, 7, Parity::Even, 2});
    Bytes data;
    Bytes answers;
    session.receive(Bytes{kIac, kDo, kComPort}, data, answers);
    EXPECT_EQ(*session.requested().parity, 3);  // even
    EXPECT_EQ(*session.requested().stopSize, 2);
    EXPECT_EQ(*session.requested().dataSize, 7);
    session.receive(join({acknowledgement(kSetBaudRate, {0, 0, 0x25, 0x80}),
                          acknowledgement(kSetDataSize, {7}), acknowledgement(kSetParity, {3})}),
                    data, answers);
    EXPECT_FALSE(session.settingsAcknowledged());
    // A notification in between changes nothing.
    session.receive(Bytes{kIac, kSb, kComPort, 107, 0x30, kIac, kSe}, data, answers);
    EXPECT_FALSE(session.settingsAcknowledged());
    session.receive(acknowledgement(kSetStopSize, {2}), data, answers);
    ASSERT_TRUE(session.settingsAcknowledged());
    EXPECT_EQ(*session.acknowledged().baudRate, 9600u);
    EXPECT_TRUE(data.empty()) << "negotiation is never data";
}

TEST(TelnetSessionTest, ABaudRateWithAnFfByteIsEscapedAndReadBack) {
    // 0x0001C2FF has a 0xFF byte: doubled inside the sub-negotiation, single in the value.
    TelnetSession session(LineSettings{0x0001C2FF, 8, Parity::None, 1});
    Bytes data;
    Bytes answers;
    session.receive(Bytes{kIac, kDo, kComPort}, data, answers);
    EXPECT_TRUE(
        contains(answers, {kIac, kSb, kComPort, kSetBaudRate, 0x00, 0x01, 0xC2, 0xFF, 0xFF, kIac, kSe}));
    session.receive(acknowledgement(kSetBaudRate, {0x00, 0x01, 0xC2, 0xFF}), data, answers);
    EXPECT_EQ(session.acknowledged().baudRate, 0x0001C2FFu);
}

TEST(TelnetSessionTest, ARefusalOfComPortControlIsSeen) {
    TelnetSession session(kCpuPath);
    session.opening();
    Bytes data;
    Bytes answers;
    session.receive(Bytes{kIac, kDont, kComPort}, data, answers);
    EXPECT_TRUE(session.comPortRefused());
    EXPECT_FALSE(session.comPortAgreed());
    EXPECT_TRUE(contains(answers, {kIac, kWont, kComPort}));
}

// The data of a reply among negotiation, in every cut: whole, split at each byte, byte by byte.
TEST(TelnetSessionTest, DataComesOutTheSameHoweverTheStreamIsCut) {
    const Bytes stream = join({Bytes{0x06, 'A', kIac, kIac, 'B'}, Bytes{kIac, kWill, kSuppressGoAhead},
                               acknowledgement(kSetBaudRate, {0, 0, 0x96, 0}), Bytes{kIac, 241 /* NOP */},
                               Bytes{kIac, kIac, 0x04}});
    const Bytes expected{0x06, 'A', 0xFF, 'B', 0xFF, 0x04};
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        TelnetSession session(kCpuPath);
        Bytes data;
        Bytes answers;
        session.receive(std::span(stream).first(cut), data, answers);
        session.receive(std::span(stream).subspan(cut), data, answers);
        EXPECT_EQ(data, expected) << "cut at " << cut;
        EXPECT_EQ(*session.acknowledged().baudRate, 38400u) << "cut at " << cut;
    }
    TelnetSession session(kCpuPath);
    Bytes data;
    Bytes answers;
    for (const std::uint8_t byte : stream) {
        session.receive(std::span(&byte, 1), data, answers);
    }
    EXPECT_EQ(data, expected);
}

TEST(TelnetSessionTest, AnOverlongSubNegotiationIsDroppedAndDataGoesOn) {
    TelnetSession session(kCpuPath);
    Bytes stream{kIac, kSb, kComPort, kSetBaudRate + kServerOffset};
    stream.insert(stream.end(), 5000, 0x11);
    stream.insert(stream.end(), {kIac, kSe, 0x06, 0x04});
    Bytes data;
    Bytes answers;
    session.receive(stream, data, answers);
    EXPECT_EQ(data, (Bytes{0x06, 0x04}));
    EXPECT_FALSE(session.acknowledged().baudRate);
}

TEST(TelnetSessionTest, EscapeDoublesOnlyFf) {
    Bytes out;
    TelnetSession::escape(Bytes{0x02, 0xFF, 0xFE, 0xFF, 0xFF}, out);
    EXPECT_EQ(out, (Bytes{0x02, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF}));
}

}  // namespace
}  // namespace axiora
