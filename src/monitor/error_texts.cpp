/*
 * Turns a module error code into the id of one of 64 explanation texts in two steps. The code is
 * looked up in a table of ranges to get an index, and the index is then added to the id of the
 * first text. A code in no range, and an index outside the block, both end at the undefined-error
 * text.
 */
#include "monitor/error_texts.h"

#include <array>

namespace axiora {
namespace {

// A run of codes and where it lands: code c in first..last gets index c - offset.
struct CodeRange {
    int first;
    int last;
    int offset;
};

// clang-format off
constexpr std::array<CodeRange, 19> kCodeRanges{{
    {  0,   0,    0},  // 0
    { 17,  28,   16},  // 1-12
    { 36,  39,   23},  // 13-16
    { 40,  40,  -19},  // 59
    { 46,  50,   29},  // 17-21
    { 56,  60,   34},  // 22-26
    { 61,  61,   -2},  // 63
    { 66,  69,   39},  // 27-30
    { 70,  70,    9},  // 61
    { 76,  77,   45},  // 31-32
    { 86,  89,   53},  // 33-36
    { 96,  98,   59},  // 37-39
    { 99,  99,   39},  // 60
    {106, 107,   66},  // 40-41
    {115, 118,   73},  // 42-45
    {119, 119,   74},  // 45, like 118
    {126, 127,   83},  // 43-44
    {136, 138,   91},  // 45-47
    {146, 161,   98},  // 48-63
}};
// clang-format on

static_assert(static_cast<int>(TextId::ErrorText63) - static_cast<int>(TextId::ErrorText00) ==
                  kErrorTextCount - 1,
              "the error texts are one block of the string table");

}  // namespace

int errorTextIndexOfCode(std::uint8_t code) {
    for (const CodeRange& range : kCodeRanges) {
        if (code >= range.first && code <= range.last) {
            return code - range.offset;
        }
    }
    return kUndefinedErrorIndex;
}

int errorTextIndex(std::uint8_t& lastErrorCode, bool m90Px2) {
    if (m90Px2 && lastErrorCode != 0) {
        // The sum stays in the caller's variable, so a second call on it moves the code up again:
        // 20 becomes 36 (index 13), then 52, which is in no range.
        lastErrorCode = static_cast<std::uint8_t>(lastErrorCode + 16);
    }
    return errorTextIndexOfCode(lastErrorCode);
}

TextId errorText(int index) {
    if (index < 0 || index >= kErrorTextCount) {
        index = kUndefinedErrorIndex;
    }
    return static_cast<TextId>(static_cast<int>(TextId::ErrorText00) + index);
}

}  // namespace axiora
