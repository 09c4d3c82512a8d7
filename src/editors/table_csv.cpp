#include "editors/table_csv.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "editors/grid_text.h"
#include "editors/position_editor_logic.h"
#include "editors/speed_editor_logic.h"
#include "resources/strings.h"

namespace axiora {
namespace {

// One line of the file (a quoted field may run over several): its fields and the line it starts on.
struct CsvRecord {
    // Kept for the messages: dropped blank lines and quoted line breaks make a record's index
    // differ from its line number.
    int line = 0;
    std::vector<std::string> fields;
};

// The result is a view into the caller's text, so it lasts only as long as that text stays
// unchanged.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// A line of blanks or of empty fields only (what a spreadsheet writes for an empty row).
bool blank(const CsvRecord& record) {
    for (const std::string& field : record.fields) {
        if (!trimmed(field).empty()) {
            return false;
        }
    }
    return true;
}

// The records of `text`, at most `most` of them.
std::vector<CsvRecord> parseRecords(std::string_view text, std::size_t most = SIZE_MAX) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would stick to the first header name and isHeader would refuse the
    // file.
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<CsvRecord> records;
    int line = 1;
    CsvRecord current{line, {}};
    std::string field;
    bool inQuotes = false;
    bool quoted = false;   // the field began with a quote
    bool pending = false;  // something of a record was read since the last line break

    const auto finishRecord = [&] {
        current.fields.push_back(field);
        field.clear();
        quoted = false;
        // A blank record is dropped only after its line was counted, so the line numbers in
        // messages still match the file.
        if (!blank(current)) {
            records.push_back(std::move(current));
        }
        // The old record was moved from, or was blank and still holds its fields; either way the
        // next one needs a new start.
        current = CsvRecord{line, {}};
        pending = false;
    };

    for (std::size_t i = 0; i < text.size() && records.size() < most; ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c == '"') {
                // A doubled quote stands for one, so "a""b" reads as a"b; skipping the second
                // keeps it from closing the field.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                // A line break in quotes belongs to the field but still counts, or the records
                // below would be reported on the wrong line.
                if (c == '\n') {
                    ++line;
                }
                field += c;
            }
            continue;
        }
        // Drops the first half of "\r\n", also at the end of the text, where the "\n" may have
        // been cut off. Elsewhere outside quotes a "\r" is an ordinary character.
        if (c == '\r' && (i + 1 == text.size() || text[i + 1] == '\n')) {
            continue;
        }
        if (c == '\n') {
            ++line;
            finishRecord();
            continue;
        }
        pending = true;
        // A quote opens a quoted field only as its first character; in ab"c, or after a leading
        // blank, it is ordinary text.
        if (c == '"' && field.empty() && !quoted) {
            inQuotes = true;
            quoted = true;
        } else if (c == ',') {
            current.fields.push_back(field);
            field.clear();
            quoted = false;
        } else {
            field += c;
        }
    }
    // Takes in a last line without a line break, even one whose quote was never closed; the size
    // test keeps the result within `most`.
    if ((pending || inQuotes) && records.size() < most) {
        finishRecord();
    }
    return records;
}

std::vector<std::string> headerFields(std::string_view header) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = header.find(',', start);
        // For the last name `comma` is npos, and substr cuts the oversized length at the end of
        // the header.
        fields.emplace_back(header.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            return fields;
        }
        start = comma + 1;
    }
}

void show(UserMessages& messages, TextId id, int value) {
    messages.showMessage(fillText(id, std::to_string(value)));
}

bool isHeader(const std::vector<CsvRecord>& records, const std::vector<std::string>& expected) {
    // The count is compared first, so the loop indexes only fields that exist. Blanks around a
    // name are ignored, but case and order matter.
    bool headerOk = !records.empty() && records.front().fields.size() == expected.size();
    for (std::size_t i = 0; headerOk && i < expected.size(); ++i) {
        headerOk = trimmed(records.front().fields[i]) == expected[i];
    }
    return headerOk;
}

// The records after a correct header, or none (its message shown).
std::optional<std::vector<CsvRecord>> bodyOf(std::string_view csv, std::string_view header,
                                             UserMessages& messages) {
    std::vector<CsvRecord> records = parseRecords(csv);
    const std::vector<std::string> expected = headerFields(header);
    if (!isHeader(records, expected)) {
        messages.showMessage(fillText(TextId::CsvWrongHeader, header));
        return std::nullopt;
    }
    records.erase(records.begin());
    // The field counts are checked before any record is used, because the importers index the
    // fields without a test of their own.
    for (const CsvRecord& record : records) {
        if (record.fields.size() != expected.size()) {
            show(messages, TextId::CsvWrongFieldCount, record.line);
            return std::nullopt;
        }
    }
    return records;
}

// The number of the first field: digits only (blanks around them allowed), at most `highest`.
std::optional<int> numberField(std::string_view text, int highest) {
    const std::string_view digits = trimmed(text);
    // Four digits make at most 9999, so the sum below cannot overflow. "0127" gives 127, while
    // "00127" and "+5" are refused.
    if (digits.empty() || digits.size() > 4) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value > highest) {
        return std::nullopt;
    }
    return value;
}

// The first number without a line, when every number must have one.
template <std::size_t N>
std::optional<int> firstMissing(const std::array<bool, N>& seen, CsvRows rows) {
    if (rows == CsvRows::Partial) {
        return std::nullopt;
    }
    for (std::size_t number = 0; number < N; ++number) {
        if (!seen[number]) {
            return static_cast<int>(number);
        }
    }
    return std::nullopt;
}

// The rows of `checked` that the file gave into `table`, the others as they were.
template <typename Table, std::size_t N>
void takeRows(const Table& checked, const std::array<bool, N>& seen, Table& table) {
    for (std::size_t number = 0; number < N; ++number) {
        if (seen[number]) {
            table[number] = checked[number];
        }
    }
}

// Only these columns are trimmed and compared with their words on import; the texts of the others
// reach applyPositionOk as they were read.
constexpr std::array<PositionColumn, 5> kChoiceColumns{PositionColumn::Coordinates, PositionColumn::Override,
                                                       PositionColumn::Method, PositionColumn::Validity,
                                                       PositionColumn::Mode};

}  // namespace

std::string positionTableCsv(const PositionTable& table, UserMessages& messages) {
    std::string csv(kPositionCsvHeader);
    csv += '\n';
    const std::vector<PositionRowFill> rows = positionFill(table, messages);
    for (std::size_t step = 0; step < rows.size(); ++step) {
        csv += std::to_string(step);
        // Cells go out unquoted, which relies on the grid texts holding no comma, quote or line
        // break.
        for (const std::string& cell : rows[step].texts) {
            csv += ',';
            csv += cell;
        }
        csv += '\n';
    }
    return csv;
}

std::string speedTableCsv(const SpeedTable& table) {
    std::string csv(kSpeedCsvHeader);
    csv += '\n';
    for (std::size_t number = 0; number < table.size(); ++number) {
        csv += std::to_string(number);
        csv += ',';
        csv += std::to_string(table[number]);
        csv += '\n';
    }
    return csv;
}

bool importPositionCsv(std::string_view csv, PositionTable& table, UserMessages& messages, CsvRows rowsHeld) {
    const std::optional<std::vector<CsvRecord>> records = bodyOf(csv, kPositionCsvHeader, messages);
    if (!records) {
        return false;
    }
    const PositionRowTexts emptyRow = positionRowFill(PositionStep{}).texts;
    std::vector<PositionRowTexts> rows(kStepCount, emptyRow);
    std::array<bool, kStepCount> seen{};
    for (const CsvRecord& record : *records) {
        const std::optional<int> step = numberField(record.fields[0], kStepCount - 1);
        if (!step) {
            show(messages, TextId::CsvBadStepNumber, record.line);
            return false;
        }
        const auto index = static_cast<std::size_t>(*step);
        if (seen[index]) {
            show(messages, TextId::CsvRepeatedNumber, record.line);
            return false;
        }
        seen[index] = true;
        PositionRowTexts& row = rows[index];
        for (std::size_t column = 1; column < record.fields.size(); ++column) {
            row[column - 1] = record.fields[column];
        }
        for (const PositionColumn column : kChoiceColumns) {
            std::string& cell = cellOf(row, column);
            cell = std::string(trimmed(cell));
            const std::optional<TextId> choices = positionColumnLayout(column).choices;
            if (choices && !isChoiceOf(text(*choices), cell)) {
                show(messages, TextId::CsvBadChoice, record.line);
                return false;
            }
        }
    }
    if (const std::optional<int> missing = firstMissing(seen, rowsHeld)) {
        show(messages, TextId::CsvMissingStep, *missing);
        return false;
    }
    // The rows go into a copy: a row that fails leaves the caller's table exactly as it was. Rows
    // without a line are checked as empty ones and not taken.
    PositionTable checked = table;
    if (!applyPositionOk(rows, checked, messages)) {
        return false;
    }
    takeRows(checked, seen, table);
    return true;
}

bool importSpeedCsv(std::string_view csv, SpeedTable& table, UserMessages& messages, CsvRows rowsHeld) {
    const std::optional<std::vector<CsvRecord>> records = bodyOf(csv, kSpeedCsvHeader, messages);
    if (!records) {
        return false;
    }
    std::vector<std::string> cells(kSpeedCount, "0");
    std::array<bool, kSpeedCount> seen{};
    for (const CsvRecord& record : *records) {
        const std::optional<int> number = numberField(record.fields[0], kSpeedCount - 1);
        if (!number) {
            show(messages, TextId::CsvBadSpeedNumber, record.line);
            return false;
        }
        const auto index = static_cast<std::size_t>(*number);
        if (seen[index]) {
            show(messages, TextId::CsvRepeatedNumber, record.line);
            return false;
        }
        seen[index] = true;
        cells[index] = record.fields[1];
    }
    if (const std::optional<int> missing = firstMissing(seen, rowsHeld)) {
        show(messages, TextId::CsvMissingSpeed, *missing);
        return false;
    }
    SpeedTable checked = table;
    if (!applySpeedOk(cells, checked, messages).passed()) {
        return false;
    }
    takeRows(checked, seen, table);
    return true;
}

// Parsing stops after one record, so `csvStart` may break off anywhere after the header line; a
// cut inside the header makes the names differ.
bool checkCsvHeader(std::string_view csvStart, std::string_view header, UserMessages& messages) {
    if (!isHeader(parseRecords(csvStart, 1), headerFields(header))) {
        messages.showMessage(fillText(TextId::CsvWrongHeader, header));
        return false;
    }
    return true;
}

}  // namespace axiora
