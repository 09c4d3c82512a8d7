#include "editors/grid_cell_number.h"

namespace axiora {

std::optional<std::int64_t> cellNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    if (i == text.size()) {
        return 0;
    }
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        if (magnitude < kCellNumberLimit) {
            magnitude = magnitude * 10 + (c - '0');
        }
    }
    if (magnitude > kCellNumberLimit) {
        magnitude = kCellNumberLimit;
    }
    return negative ? -magnitude : magnitude;
}

}  // namespace axiora
