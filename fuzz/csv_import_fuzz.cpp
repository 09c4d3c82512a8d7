// The CSV import of the position data and the speed data on any text.
//
// Input: a set-up byte, then the text.
//   set-up bit 0   the speed data (else the position data)
//   set-up bit 1   fix-up: the text is put after the right header line, so that the fuzzer gets past
//                  the header to the rows
//
// What must hold: an import that fails shows exactly one message and leaves the table exactly as it
// was; one that succeeds ends with its completion message, and the table it made, written out as CSV
// and read back, comes back the same.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "data/axis_data_set.h"
#include "editors/table_csv.h"
#include "fuzz_support.h"
#include "support/message_recorder.h"

namespace axiora::fuzz {
namespace {

// A table whose every byte differs from a cleared one, so that a partial change shows.
template <typename Table>
Table patterned() {
    Table table{};
    auto* bytes = reinterpret_cast<std::uint8_t*>(&table);
    std::uint8_t value = 0x29;
    for (std::size_t i = 0; i < sizeof table; ++i) {
        value = static_cast<std::uint8_t>(value * 5 + 17);
        bytes[i] = value;
    }
    return table;
}

template <typename Table>
bool same(const Table& a, const Table& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

template <typename Table, typename Import, typename Export>
void check(std::string_view csv, Import import, Export exportCsv) {
    const Table before = patterned<Table>();
    Table table = before;
    test::MessageRecorder messages;
    const bool replaced = import(csv, table, messages);
    if (!replaced) {
        AXIORA_FUZZ_CHECK(messages.shown.size() == 1);
        AXIORA_FUZZ_CHECK(same(table, before));
        return;
    }
    AXIORA_FUZZ_CHECK(!messages.shown.empty());

    // What was read, written and read again, is what was read.
    test::MessageRecorder quiet;
    const std::string written = exportCsv(table, quiet);
    Table again = before;
    test::MessageRecorder second;
    AXIORA_FUZZ_CHECK(import(written, again, second));
    AXIORA_FUZZ_CHECK(same(again, table));
}

}  // namespace
}  // namespace axiora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace axiora;
    using namespace axiora::fuzz;
    if (size < 1) {
        return 0;
    }
    const bool speeds = (data[0] & 0x01) != 0;
    std::string csv(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & 0x02) != 0) {
        csv = std::string(speeds ? kSpeedCsvHeader : kPositionCsvHeader) + "\n" + csv;
    }
    // A table file must hold every row (the rule without --partial, which keeps the rows it is not
    // given and so would keep the pattern's values, that no export writes back alike).
    if (speeds) {
        check<SpeedTable>(
            csv,
            [](std::string_view text, SpeedTable& table, UserMessages& messages) {
                return importSpeedCsv(text, table, messages, CsvRows::Every);
            },
            [](const SpeedTable& table, UserMessages&) { return speedTableCsv(table); });
    } else {
        check<PositionTable>(
            csv,
            [](std::string_view text, PositionTable& table, UserMessages& messages) {
                return importPositionCsv(text, table, messages, CsvRows::Every);
            },
            positionTableCsv);
    }
    return 0;
}
