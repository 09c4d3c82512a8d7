#include "platform/qt/network_serial_port.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/tcp_acknowledgement.h"
#include "platform/transmit_wait.h"
#include "resources/strings.h"

namespace axiora {
namespace {

// Of a server's farewell, this much is kept for the message.
constexpr std::size_t kTextLimit = 80;

int remainingMs(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

std::string trimmed(std::string text) {
    const auto blank = [](char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; };
    while (!text.empty() && blank(text.back())) {
        text.pop_back();
    }
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    return std::string(first, text.end());
}

std::string parityName(std::uint8_t code) {
    switch (code) {
        case 1:
            return "no parity";
        case 2:
            return "odd parity";
        case 3:
            return "even parity";
        default:
            return "parity " + std::to_string(code);
    }
}

}  // namespace

NetworkSerialPort::~NetworkSerialPort() {
    close();
}

bool NetworkSerialPort::open(const std::string& deviceName, const LineSettings& settings) {
    if (socket_) {
        failure_ = OpenFailure::Other;
        return false;
    }
    url_ = deviceName;
    fault_.clear();
    text_.clear();
    received_.clear();
    head_ = 0;
    anyReceived_ = expired_ = false;
    baudRate_ = settings.baudRate;
    character_ = characterTime(settings);
    failure_ = OpenFailure::Other;
    const std::optional<NetworkAddress> address = parseNetworkAddress(deviceName);
    if (!address) {
        failure_ = OpenFailure::NotFound;
        fault_ = fillText(TextId::NetBadAddress, deviceName);
        return false;
    }
    if (address->protocol == NetworkProtocol::Rfc2217) {
        telnet_.emplace(settings);
    } else {
        telnet_.reset();
    }
    if (!connectTo(*address) || (telnet_ && !negotiate())) {
        drop();
        return false;
    }
    failure_ = OpenFailure::None;
    return true;
}

bool NetworkSerialPort::connectTo(const NetworkAddress& address) {
    // Made here, on the thread that opens and then uses it.
    socket_ = std::make_unique<QTcpSocket>();
    socket_->connectToHost(QString::fromStdString(address.host), address.port);
    if (socket_->waitForConnected(static_cast<int>(kConnectWaitMs))) {
        // A request goes out at once, not after the next one has come to join it.
        socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        socket_->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
        return true;
    }
    switch (socket_->error()) {
        case QAbstractSocket::HostNotFoundError:
            failure_ = OpenFailure::NotFound;
            fault_ = fillTexts(TextId::NetUnknownHost, {url_, address.host});
            break;
        case QAbstractSocket::ConnectionRefusedError:
            failure_ = OpenFailure::NotFound;
            fault_ = fillText(TextId::NetRefused, url_);
            break;
        case QAbstractSocket::SocketTimeoutError:
            fault_ = fillTexts(TextId::NetNoConnection, {url_, std::to_string(kConnectWaitMs)});
            break;
        default:
            fault_ = fillTexts(TextId::NetFailed, {url_, socket_->errorString().toStdString()});
            break;
    }
    return false;
}

bool NetworkSerialPort::negotiate() {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kNegotiationWaitMs);
    if (!send(telnet_->opening(), deadline)) {
        return false;
    }
    while (!telnet_->settingsAcknowledged()) {
        if (telnet_->comPortRefused()) {
            fault_ = fillText(TextId::NetNoComPortControl, url_);
            return false;
        }
        if (remainingMs(deadline) == 0) {
            fault_ = fillTexts(TextId::NetNoNegotiation, {url_, std::to_string(kNegotiationWaitMs)});
            return false;
        }
        if (!take(remainingMs(deadline))) {
            // Turned away on connecting: another client has the port (the usual cause), or the
            // server cannot open its device.
            failure_ = OpenFailure::InUse;
            return false;
        }
    }
    const AcknowledgedSettings& asked = telnet_->requested();
    const AcknowledgedSettings& set = telnet_->acknowledged();
    const auto refused = [this](const std::string& got, const std::string& wanted) {
        fault_ = fillTexts(TextId::NetSettingRefused, {url_, got, wanted});
        return false;
    };
    if (set.baudRate != asked.baudRate) {
        return refused(std::to_string(*set.baudRate) + " baud", std::to_string(*asked.baudRate) + " baud");
    }
    if (set.dataSize != asked.dataSize) {
        return refused(std::to_string(*set.dataSize) + " data bits",
                       std::to_string(*asked.dataSize) + " data bits");
    }
    if (set.parity != asked.parity) {
        return refused(parityName(*set.parity), parityName(*asked.parity));
    }
    if (set.stopSize != asked.stopSize) {
        return refused(std::to_string(*set.stopSize) + " stop bits",
                       std::to_string(*asked.stopSize) + " stop bits");
    }
    // What came before the settings were in force is no reply to anything.
    received_.clear();
    head_ = 0;
    anyReceived_ = false;
    return true;
}

void NetworkSerialPort::close() {
    drop();
}

void NetworkSerialPort::drop() {
    if (socket_) {
        socket_->abort();
        socket_.reset();
    }
}

void NetworkSerialPort::fail(std::string text) {
    if (fault_.empty()) {
        fault_ = std::move(text);
    }
}

void NetworkSerialPort::noteText(std::uint8_t byte) {
    if (byte >= 0x20 && byte < 0x7F) {
        if (text_.size() < kTextLimit) {
            text_ += static_cast<char>(byte);
        }
    } else if (byte != '\r' && byte != '\n') {
        text_.clear();  // frame bytes: no words of the server's
    }
}

std::string NetworkSerialPort::closedText() const {
    const std::string words = trimmed(text_);
    return words.empty() ? fillText(TextId::NetClosed, url_)
                         : fillTexts(TextId::NetClosedSaying, {url_, words});
}

void NetworkSerialPort::decode(const QByteArray& bytes) {
    const std::span<const std::uint8_t> raw(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                            static_cast<std::size_t>(bytes.size()));
    if (head_ == received_.size()) {
        received_.clear();
        head_ = 0;
    }
    const std::size_t before = received_.size();
    std::vector<std::uint8_t> answers;
    if (telnet_) {
        telnet_->receive(raw, received_, answers);
    } else {
        received_.insert(received_.end(), raw.begin(), raw.end());
    }
    // Before any answer goes out: a server that turns us away has said why by now.
    for (std::size_t i = before; i < received_.size(); ++i) {
        noteText(received_[i]);
    }
    anyReceived_ = anyReceived_ || received_.size() > before;
    if (!answers.empty()) {
        // Answered at once, within the write's own time.
        send(answers, Clock::now() + std::chrono::milliseconds(kConnectWaitMs));
    }
}

bool NetworkSerialPort::take(int waitMs) {
    if (!socket_) {
        return false;
    }
    acknowledgeAtOnce(static_cast<std::intptr_t>(socket_->socketDescriptor()));
    // Without an event loop the socket reads from the system only inside its waits.
    socket_->waitForReadyRead(waitMs);
    if (socket_->bytesAvailable() > 0) {
        decode(socket_->readAll());
    }
    if (socket_->state() == QAbstractSocket::ConnectedState) {
        return true;
    }
    fail(socket_->error() == QAbstractSocket::RemoteHostClosedError ||
                 socket_->error() == QAbstractSocket::UnknownSocketError
             ? closedText()
             : fillTexts(TextId::NetFailed, {url_, socket_->errorString().toStdString()}));
    return false;
}

bool NetworkSerialPort::send(const std::vector<std::uint8_t>& bytes, Clock::time_point deadline) {
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) {
        fail(closedText());
        return false;
    }
    if (socket_->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        fail(fillTexts(TextId::NetFailed, {url_, socket_->errorString().toStdString()}));
        return false;
    }
    while (socket_->bytesToWrite() > 0) {
        if (!socket_->waitForBytesWritten(remainingMs(deadline))) {
            if (socket_->error() != QAbstractSocket::SocketTimeoutError) {
                fail(socket_->error() == QAbstractSocket::RemoteHostClosedError
                         ? closedText()
                         : fillTexts(TextId::NetFailed, {url_, socket_->errorString().toStdString()}));
            }
            return false;
        }
    }
    return true;
}

bool NetworkSerialPort::write(std::span<const std::uint8_t> bytes, std::uint32_t waitMs) {
    if (!socket_) {
        return false;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    std::vector<std::uint8_t> wire;
    if (telnet_) {
        TelnetSession::escape(bytes, wire);
    } else {
        wire.assign(bytes.begin(), bytes.end());
    }
    if (!send(wire, deadline)) {
        return false;
    }
    // A local port's write ends when its bytes have left on the line, and the readers' first waits
    // count from there (a 64-byte data phase takes 135 ms at 9600 baud, longer than its ACK is
    // waited for). The device server cannot put them on its line faster than that either.
    const Clock::time_point sent = Clock::now() + character_ * static_cast<std::int64_t>(bytes.size());
    if (sent > deadline) {
        return false;
    }
    std::this_thread::sleep_until(sent);
    return true;
}

ByteResult NetworkSerialPort::readByte(std::uint32_t waitMs) {
    if (!socket_) {
        return {ByteStatus::Failed, 0};
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        if (head_ < received_.size()) {
            return {ByteStatus::Byte, received_[head_++]};
        }
        // One look at the system even with no time to wait: a byte already there is taken.
        if (!take(remainingMs(deadline))) {
            if (head_ < received_.size()) {
                continue;  // the last bytes before the connection went are still read
            }
            return {ByteStatus::Failed, 0};
        }
        if (head_ == received_.size() && remainingMs(deadline) == 0) {
            expired_ = true;
            return {ByteStatus::Expired, 0};
        }
    }
}

std::string NetworkSerialPort::faultText() const {
    if (!fault_.empty()) {
        return fault_;
    }
    // A raw port that has never answered may be running at another baud rate than the path's.
    if (!telnet_ && expired_ && !anyReceived_ && !url_.empty()) {
        return fillTexts(TextId::NetRawBaud, {url_, std::to_string(baudRate_)});
    }
    return {};
}

}  // namespace axiora
