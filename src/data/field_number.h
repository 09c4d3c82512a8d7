// The decimal numbers that the program's edit fields, grid cells and command-line options hold. Every
// one of them is read the same way: blanks, at most one sign, then digits. The readers differ only around the
// digits (which characters count as blanks, whether blanks may follow, what an empty text means); each reader
// says so where it is declared and checks it on the scan it gets from here.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace axiora {

// Beyond every field's and cell's range: a longer number saturates here, so a range check still
// refuses it however many digits it is written with.
inline constexpr std::int64_t kFieldNumberLimit = 1'000'000'000'000;

// The characters that count as blanks around a number.
enum class Blanks {
    SpaceAndTab,  // " " and "\t"
    AnySpace,     // also "\n", "\v", "\f" and "\r"
};

// A decimal number read from the front of a text.
struct DecimalScan {
    bool negative = false;       // a "-" stood before the digits
    std::int64_t magnitude = 0;  // at most kFieldNumberLimit
    bool hasDigits = false;
    std::string_view rest;  // what follows the digits (or the blanks and sign, when no digit came)

    std::int64_t value() const { return negative ? -magnitude : magnitude; }
};

// Reads the leading blanks, at most one sign ("+" or "-") and the digits that follow it.
DecimalScan scanDecimal(std::string_view text, Blanks blanks);

// Whether the text is empty or holds nothing but blanks.
bool allBlanks(std::string_view text, Blanks blanks);

// The signs a whole number may start with.
enum class Signs {
    None,       // digits only
    MinusOnly,  // "-" or nothing
};

// The text as one whole decimal number within lowest..highest: digits, after the sign `signs`
// allows, and nothing before or after them.
std::optional<std::int64_t> wholeDecimal(std::string_view text, Signs signs, std::int64_t lowest,
                                         std::int64_t highest);

}  // namespace axiora
