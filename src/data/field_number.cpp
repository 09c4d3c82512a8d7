/*
 * Reads decimal numbers from the front of a text without ever overflowing. scanDecimal steps over
 * blanks, one sign and digits and hands back what is left, so each caller decides what may follow;
 * wholeDecimal builds on it and refuses everything but a complete number in range.
 */
#include "data/field_number.h"

namespace axiora {
namespace {

bool isBlank(char c, Blanks blanks) {
    if (c == ' ' || c == '\t') {
        return true;
    }
    return blanks == Blanks::AnySpace && (c == '\n' || c == '\v' || c == '\f' || c == '\r');
}

std::string_view skipBlanks(std::string_view text, Blanks blanks) {
    while (!text.empty() && isBlank(text.front(), blanks)) {
        text.remove_prefix(1);
    }
    return text;
}

}  // namespace

DecimalScan scanDecimal(std::string_view text, Blanks blanks) {
    DecimalScan scan;
    text = skipBlanks(text, blanks);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        scan.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        scan.magnitude = scan.magnitude * 10 + (text.front() - '0');
        // Clamping after each digit keeps the next step below about ten times the limit, which
        // fits 64 bits.
        if (scan.magnitude > kFieldNumberLimit) {
            scan.magnitude = kFieldNumberLimit;
        }
        scan.hasDigits = true;
        text.remove_prefix(1);
    }
    scan.rest = text;
    return scan;
}

bool allBlanks(std::string_view text, Blanks blanks) {
    return skipBlanks(text, blanks).empty();
}

std::optional<std::int64_t> wholeDecimal(std::string_view text, Signs signs, std::int64_t lowest,
                                         std::int64_t highest) {
    // scanDecimal would accept leading blanks and a plus sign, so they are refused before the
    // scan.
    if (text.empty() || isBlank(text.front(), Blanks::AnySpace) || text.front() == '+' ||
        (text.front() == '-' && signs == Signs::None)) {
        return std::nullopt;
    }
    const DecimalScan scan = scanDecimal(text, Blanks::SpaceAndTab);
    // "12a" leaves "a" in rest and "-" has no digits, so both give no value.
    if (!scan.hasDigits || !scan.rest.empty() || scan.value() < lowest || scan.value() > highest) {
        return std::nullopt;
    }
    return scan.value();
}

}  // namespace axiora
