#include "serial/telnet_session.h"

namespace axiora {
namespace {

using namespace telnet;

// A sub-negotiation longer than this is no COM Port Control answer: it is dropped whole.
constexpr std::size_t kSubNegotiationLimit = 64;

std::uint8_t parityCode(Parity parity) {
    switch (parity) {
        case Parity::None:
            return 1;
        case Parity::Odd:
            return 2;
        case Parity::Even:
            return 3;
    }
    return 1;
}

void appendCommand(std::vector<std::uint8_t>& out, std::uint8_t verb, std::uint8_t option) {
    out.insert(out.end(), {kIac, verb, option});
}

// IAC SB COM-PORT-OPTION command value... IAC SE, a 0xFF of the value doubled.
void appendComPort(std::vector<std::uint8_t>& out, std::uint8_t command,
                   std::span<const std::uint8_t> value) {
    out.insert(out.end(), {kIac, kSb, kComPort, command});
    TelnetSession::escape(value, out);
    out.insert(out.end(), {kIac, kSe});
}

bool offeredByUs(std::uint8_t option) {
    return option == kBinary || option == kComPort || option == kSuppressGoAhead;
}

bool acceptedFromServer(std::uint8_t option) {
    // The server's echo would send our requests back as if they were replies.
    return option == kBinary || option == kSuppressGoAhead;
}

}  // namespace

TelnetSession::TelnetSession(const LineSettings& settings) {
    requested_.baudRate = static_cast<std::uint32_t>(settings.baudRate);
    requested_.dataSize = static_cast<std::uint8_t>(settings.dataBits == 7 ? 7 : 8);
    requested_.parity = parityCode(settings.parity);
    requested_.stopSize = static_cast<std::uint8_t>(settings.stopBits == 2 ? 2 : 1);
}

std::vector<std::uint8_t> TelnetSession::opening() {
    std::vector<std::uint8_t> out;
    appendCommand(out, kWill, kComPort);
    appendCommand(out, kWill, kBinary);
    appendCommand(out, kDo, kBinary);
    localOn_[kComPort] = localOn_[kBinary] = true;
    remoteOn_[kBinary] = true;
    return out;
}

void TelnetSession::escape(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out) {
    for (const std::uint8_t byte : data) {
        out.push_back(byte);
        if (byte == kIac) {
            out.push_back(kIac);
        }
    }
}

bool TelnetSession::settingsAcknowledged() const {
    return acknowledged_.baudRate && acknowledged_.dataSize && acknowledged_.parity && acknowledged_.stopSize;
}

void TelnetSession::appendSettings(std::vector<std::uint8_t>& out) const {
    const std::uint32_t baud = *requested_.baudRate;
    const std::uint8_t baudBytes[] = {static_cast<std::uint8_t>(baud >> 24),
                                      static_cast<std::uint8_t>(baud >> 16),
                                      static_cast<std::uint8_t>(baud >> 8), static_cast<std::uint8_t>(baud)};
    appendComPort(out, kSetBaudRate, baudBytes);
    appendComPort(out, kSetDataSize, std::span(&*requested_.dataSize, 1));
    appendComPort(out, kSetParity, std::span(&*requested_.parity, 1));
    appendComPort(out, kSetStopSize, std::span(&*requested_.stopSize, 1));
    const std::uint8_t noFlowControl = 1;
    appendComPort(out, kSetControl, std::span(&noFlowControl, 1));
}

void TelnetSession::receive(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& data,
                            std::vector<std::uint8_t>& answers) {
    for (const std::uint8_t byte : bytes) {
        switch (state_) {
            case State::Data:
                if (byte == kIac) {
                    state_ = State::Command;
                } else {
                    data.push_back(byte);
                }
                break;
            case State::Command:
                if (byte == kIac) {
                    data.push_back(kIac);  // an escaped data byte
                    state_ = State::Data;
                } else if (byte >= kWill && byte <= kDont) {
                    verb_ = byte;
                    state_ = State::Option;
                } else if (byte == kSb) {
                    sub_.clear();
                    subOverflow_ = false;
                    state_ = State::Sub;
                } else {
                    state_ = State::Data;  // NOP, GA, a stray SE and the like carry nothing for us
                }
                break;
            case State::Option:
                onOption(verb_, byte, answers);
                state_ = State::Data;
                break;
            case State::Sub:
                if (byte == kIac) {
                    state_ = State::SubCommand;
                } else if (sub_.size() < kSubNegotiationLimit) {
                    sub_.push_back(byte);
                } else {
                    subOverflow_ = true;
                }
                break;
            case State::SubCommand:
                if (byte == kSe) {
                    if (!subOverflow_) {
                        onSubNegotiation();
                    }
                    state_ = State::Data;
                } else if (byte == kIac) {
                    if (sub_.size() < kSubNegotiationLimit) {
                        sub_.push_back(kIac);
                    } else {
                        subOverflow_ = true;
                    }
                    state_ = State::Sub;
                } else {
                    state_ = State::Sub;  // a malformed escape inside: skipped
                }
                break;
        }
    }
}

void TelnetSession::onOption(std::uint8_t verb, std::uint8_t option, std::vector<std::uint8_t>& answers) {
    switch (verb) {
        case kDo:
            if (!offeredByUs(option)) {
                appendCommand(answers, kWont, option);
                break;
            }
            if (!localOn_[option]) {
                localOn_[option] = true;
                appendCommand(answers, kWill, option);
            }
            if (option == kComPort) {
                comPortAgreed_ = true;
                if (!settingsSent_) {
                    settingsSent_ = true;
                    appendSettings(answers);
                }
            }
            break;
        case kDont:
            if (option == kComPort) {
                comPortRefused_ = true;
            }
            if (localOn_[option]) {
                localOn_[option] = false;
                appendCommand(answers, kWont, option);
            }
            break;
        case kWill:
            if (!acceptedFromServer(option)) {
                appendCommand(answers, kDont, option);
            } else if (!remoteOn_[option]) {
                remoteOn_[option] = true;
                appendCommand(answers, kDo, option);
            }
            break;
        case kWont:
            if (remoteOn_[option]) {
                remoteOn_[option] = false;
                appendCommand(answers, kDont, option);
            }
            break;
        default:
            break;
    }
}

void TelnetSession::onSubNegotiation() {
    if (sub_.size() < 2 || sub_[0] != kComPort) {
        return;
    }
    const std::uint8_t command = sub_[1];
    const std::span<const std::uint8_t> value(sub_.data() + 2, sub_.size() - 2);
    switch (command) {
        case kSetBaudRate + kServerOffset:
            if (value.size() == 4) {
                acknowledged_.baudRate = (std::uint32_t{value[0]} << 24) | (std::uint32_t{value[1]} << 16) |
                                         (std::uint32_t{value[2]} << 8) | std::uint32_t{value[3]};
            }
            break;
        case kSetDataSize + kServerOffset:
            if (value.size() == 1) {
                acknowledged_.dataSize = value[0];
            }
            break;
        case kSetParity + kServerOffset:
            if (value.size() == 1) {
                acknowledged_.parity = value[0];
            }
            break;
        case kSetStopSize + kServerOffset:
            if (value.size() == 1) {
                acknowledged_.stopSize = value[0];
            }
            break;
        default:
            break;  // line and modem state notifications, flow control: nothing the link uses
    }
}

}  // namespace axiora
