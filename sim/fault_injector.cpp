/*
 * Picks the faults that hit a request and then alters the bytes and pace of its reply to match. A
 * caller runs strike once per request, since each call uses up rule times, and hands the resulting
 * list to applyLineFaults. A Nak in that list has to be acted on before the request is carried
 * out, because applyLineFaults passes over it. The rule list is the only state kept between calls;
 * the describe functions turn rules back into option text.
 */
#include "sim/fault_injector.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "serial/serial_link.h"

namespace axiora::sim {
namespace {

// Stray bytes are taken from this pattern: bits of an earlier reply and line noise, never ACK or NAK.
constexpr std::array<std::uint8_t, 8> kStrayPattern{0xFF, '3', 'F', EOT, 0x00, 'R', 0x7F, '9'};

// Line noise for a garbled reply body: reproducible, and never ACK, NAK or EOT, so that the reply
// still starts and ends where it did.
std::vector<std::uint8_t> noise(std::size_t count) {
    std::vector<std::uint8_t> out;
    out.reserve(count);
    std::uint32_t state = 0x2545F491U;
    while (out.size() < count) {
        // Unsigned arithmetic wraps at 32 bits, which serves as the generator's modulus. The top
        // byte is used because the low bits of such a generator repeat after short periods.
        state = state * 1664525U + 1013904223U;
        const auto byte = static_cast<std::uint8_t>(state >> 24);
        if (byte != ACK && byte != NAK && byte != EOT) {
            out.push_back(byte);
        }
    }
    return out;
}

std::string hexByte(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(value) & 0xFFU);
    return text;
}

}  // namespace

std::vector<Fault> FaultInjector::strike(std::uint64_t number, RequestKind kind) {
    std::vector<Fault> struck;
    for (FaultRule& rule : rules_) {
        // An unset number or kind matches every request; when both are set, both must match.
        const bool numberMatches = !rule.requestNumber || *rule.requestNumber == number;
        const bool kindMatches = !rule.kind || *rule.kind == kind;
        if (!numberMatches || !kindMatches || rule.times == 0) {
            continue;
        }
        struck.push_back(rule.fault);
        // A negative count is left alone, so such a rule strikes without end. With times = 2 a
        // rule strikes twice and is then dropped.
        if (rule.times > 0) {
            --rule.times;
        }
    }
    // Erased after the loop, because removing a rule inside it would invalidate the iteration.
    std::erase_if(rules_, [](const FaultRule& rule) { return rule.times == 0; });
    return struck;
}

// Each fault works on what the one before left, so order matters. For a 6-byte reply, Stray then
// Cut (both value 0) gives 9 bytes, then 4; Cut then Stray gives 3, then 6.
Delivery applyLineFaults(std::vector<std::uint8_t> reply, std::span<const Fault> faults) {
    Delivery delivery;
    for (const Fault& fault : faults) {
        switch (fault.kind) {
            case FaultKind::Nak:
                break;  // decided before the request is carried out
            case FaultKind::NoReply:
                reply.clear();
                break;
            case FaultKind::Stray: {
                std::vector<std::uint8_t> stray;
                const int count = fault.value > 0 ? fault.value : 3;
                for (int i = 0; i < count; ++i) {
                    stray.push_back(kStrayPattern[static_cast<std::size_t>(i) % kStrayPattern.size()]);
                }
                reply.insert(reply.begin(), stray.begin(), stray.end());
                break;
            }
            case FaultKind::Cut: {
                const std::size_t keep =
                    fault.value > 0 ? static_cast<std::size_t>(fault.value) : reply.size() / 2;
                // Without the min, a cut longer than the reply would pad it with zeros.
                reply.resize(std::min(keep, reply.size()));
                break;
            }
            case FaultKind::NoEot:
                if (!reply.empty() && reply.back() == EOT) {
                    reply.pop_back();
                }
                break;
            case FaultKind::Garbage: {
                if (reply.empty()) {
                    break;
                }
                // A lone byte counts as the start, not as an end mark too; otherwise the body
                // length below would be 1 - 1 - 1 and wrap. Ten bytes ending in EOT have a body of
                // 8.
                const bool endsWithEot = reply.size() > 1 && reply.back() == EOT;
                const std::size_t body = reply.size() - 1 - (endsWithEot ? 1 : 0);
                const std::size_t count = fault.value > 0 ? static_cast<std::size_t>(fault.value) : body;
                std::vector<std::uint8_t> garbled{reply.front()};
                const std::vector<std::uint8_t> junk = noise(count);
                garbled.insert(garbled.end(), junk.begin(), junk.end());
                if (endsWithEot) {
                    garbled.push_back(EOT);
                }
                reply = std::move(garbled);
                break;
            }
            case FaultKind::WrongTag:
                if (reply.size() >= 2) {
                    reply[1] = static_cast<std::uint8_t>(fault.value != 0 ? fault.value : '?');
                }
                break;
            case FaultKind::Slow:
                // Several Slow faults add up, and a negative value counts as 0.
                delivery.perByteDelayMs += static_cast<std::uint32_t>(std::max(fault.value, 0));
                break;
        }
    }
    delivery.bytes = std::move(reply);
    return delivery;
}

std::string describeFault(const Fault& fault) {
    switch (fault.kind) {
        case FaultKind::NoReply:
            return "no-reply";
        case FaultKind::Nak:
            return "nak:" + hexByte(fault.value);
        case FaultKind::Stray:
            return "stray:" + std::to_string(fault.value);
        case FaultKind::Cut:
            return "cut:" + std::to_string(fault.value);
        case FaultKind::NoEot:
            return "no-eot";
        case FaultKind::Garbage:
            return "garbage:" + std::to_string(fault.value);
        case FaultKind::WrongTag:
            return std::string("wrong-tag:") + static_cast<char>(fault.value);
        case FaultKind::Slow:
            return "slow:" + std::to_string(fault.value);
    }
    return "?";
}

std::string describeRule(const FaultRule& rule) {
    std::string when;
    if (rule.requestNumber) {
        when = std::to_string(*rule.requestNumber);
    } else if (rule.kind) {
        when = std::string(requestKindName(*rule.kind));
    } else {
        when = "all";
    }
    // The count is left out for a numbered rule and for an endless one. A rule for any request
    // with times 3 and a cut of 4 reads "all*3:cut:4".
    if (rule.times > 0 && !rule.requestNumber) {
        when += "*" + std::to_string(rule.times);
    }
    return when + ":" + describeFault(rule.fault);
}

}  // namespace axiora::sim
