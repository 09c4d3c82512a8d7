/*
 * Reads a cell's text in a single decimal scan, after settling blank text separately because a
 * scan without digits is refused.
 */
#include "editors/grid_cell_number.h"

namespace axiora {

std::optional<std::int64_t> cellNumber(std::string_view text) {
    if (allBlanks(text, Blanks::SpaceAndTab)) {
        return 0;
    }
    const DecimalScan scan = scanDecimal(text, Blanks::SpaceAndTab);
    if (!scan.hasDigits || !scan.rest.empty()) {
        return std::nullopt;
    }
    return scan.value();
}

}  // namespace axiora
