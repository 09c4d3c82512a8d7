/*
 * Writes the chosen items of a data set as plain text or as JSON, each built up in one string.
 * dataSetText and dataSetJson walk the items in the order given and choose a writer by the kind of
 * the item's area. Both forms take parameters from parameterEntries and steps from stepCells, so a
 * change in either function shows in both outputs.
 */
#include "editors/data_set_report.h"

#include <array>

#include "data/json_text.h"
#include "data/sign_magnitude.h"
#include "editors/position_editor_logic.h"
#include "transfer/item_names.h"
#include "transfer/transfer_area.h"

namespace axiora {
namespace {

// The cells of a step as the grid shows them, the mode always named (by its bits when it has no
// name); index 0 is the step number.
std::array<std::string, 10> stepCells(int step, const PositionStep& values) {
    const PositionRowFill fill = positionRowFill(values);
    std::array<std::string, 10> cells;
    cells[0] = std::to_string(step);
    // The texts move up by one place to leave index 0 to the step number. The ten cells therefore
    // have room for nine texts at most.
    for (std::size_t i = 0; i < fill.texts.size(); ++i) {
        cells[i + 1] = fill.texts[i];
    }
    if (!fill.modeShown) {
        // Replaces whatever text the fill gave for the mode. Only the low four bits count, so an
        // unnamed mode byte of 0x2F is written as 15.
        cells[static_cast<std::size_t>(PositionColumn::Mode)] = std::to_string(values.mode & 0x0F);
    }
    return cells;
}

// Whether a step column holds a word (quoted in JSON, left-aligned in text) rather than a number.
constexpr bool wordColumn(std::size_t column) {
    // Relies on the order of PositionColumn: each column from Coordinates through Mode counts as a
    // word, so a column added between them would be quoted and left-aligned too.
    return column >= static_cast<std::size_t>(PositionColumn::Coordinates) &&
           column <= static_cast<std::size_t>(PositionColumn::Mode);
}

// Text longer than the width is kept whole, here and in padRight, so a value that is too wide
// pushes the rest of its line to the right instead of losing digits.
std::string padLeft(std::string_view text, std::size_t width) {
    std::string out;
    if (text.size() < width) {
        out.assign(width - text.size(), ' ');
    }
    out += text;
    return out;
}

std::string padRight(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) {
        out.append(width - out.size(), ' ');
    }
    return out;
}

// Widths of the text columns of a step: wide enough for the name and for every value.
constexpr std::array<std::size_t, 10> kStepWidths{4, 11, 8, 6, 7, 10, 9, 5, 8, 5};

void textParameters(std::string& out, const AxisParameters& parameters) {
    for (const ParameterEntry& entry : parameterEntries(parameters)) {
        out += "  ";
        // The longest names have 21 characters, so a width of 22 keeps a blank after them. The
        // nine places of the value just hold a signed 24-bit magnitude such as -16777215.
        out += padRight(entry.name, 22);
        out += padLeft(std::to_string(entry.value), 9);
        out += '\n';
    }
}

void textSteps(std::string& out, const PositionTable& steps) {
    std::string header = " ";
    for (std::size_t column = 0; column < kStepWidths.size(); ++column) {
        header += ' ';
        // The header is padded on the same side as the cells below, so each name lines up with its
        // values.
        header += wordColumn(column) ? padRight(kStepColumnNames[column], kStepWidths[column])
                                     : padLeft(kStepColumnNames[column], kStepWidths[column]);
    }
    out += header;
    out += '\n';
    for (std::size_t step = 0; step < steps.size(); ++step) {
        const std::array<std::string, 10> cells = stepCells(static_cast<int>(step), steps[step]);
        std::string line = " ";
        for (std::size_t column = 0; column < cells.size(); ++column) {
            line += ' ';
            line += wordColumn(column) ? padRight(cells[column], kStepWidths[column])
                                       : padLeft(cells[column], kStepWidths[column]);
        }
        // Empty cells at the end of a row would be padded to plain blanks; they are removed so
        // that no line ends in blanks.
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        out += line;
        out += '\n';
    }
}

// Ten speeds to a line, the line led by its first speed number, as the speed grid lays them out.
void textSpeeds(std::string& out, const SpeedTable& speeds) {
    out += "  speed_no";
    for (int column = 0; column < 10; ++column) {
        out += padLeft(std::to_string(column), 7);
    }
    out += '\n';
    for (std::size_t first = 0; first < speeds.size(); first += 10) {
        out += "  ";
        out += padLeft(std::to_string(first), 8);
        // The second bound ends the last line early when the count is not a multiple of ten. With
        // 128 speeds, the last line starts at 120 and holds eight.
        for (std::size_t n = first; n < first + 10 && n < speeds.size(); ++n) {
            out += padLeft(std::to_string(speeds[n]), 7);
        }
        out += '\n';
    }
}

void jsonParameters(std::string& out, const AxisParameters& parameters) {
    out += '{';
    bool first = true;
    for (const ParameterEntry& entry : parameterEntries(parameters)) {
        // The separator goes before each entry but the first, because JSON allows no comma after
        // the last one.
        out += first ? "" : ", ";
        first = false;
        out += jsonQuoted(entry.name);
        out += ": ";
        out += std::to_string(entry.value);
    }
    out += '}';
}

void jsonSteps(std::string& out, const PositionTable& steps) {
    out += "[\n";
    for (std::size_t step = 0; step < steps.size(); ++step) {
        const std::array<std::string, 10> cells = stepCells(static_cast<int>(step), steps[step]);
        out += "    {";
        for (std::size_t column = 0; column < cells.size(); ++column) {
            out += column == 0 ? "" : ", ";
            out += jsonQuoted(kStepColumnNames[column]);
            out += ": ";
            out += wordColumn(column) ? jsonQuoted(cells[column]) : cells[column];
        }
        // Each step has a line of its own, and the last one gets no comma.
        out += step + 1 < steps.size() ? "},\n" : "}\n";
    }
    out += "  ]";
}

// The speeds carry no keys: a value's position in the array, counting from 0, is its speed number.
void jsonSpeeds(std::string& out, const SpeedTable& speeds) {
    out += '[';
    for (std::size_t n = 0; n < speeds.size(); ++n) {
        out += n == 0 ? "" : ", ";
        out += std::to_string(speeds[n]);
    }
    out += ']';
}

}  // namespace

// Lists the parameters by name in the order both reports print them, with signed fields decoded to
// ordinary numbers. The names are the JSON keys as well as the text labels, so renaming one
// changes both outputs.
std::vector<ParameterEntry> parameterEntries(const AxisParameters& p) {
    // Bit 24 is the sign and the bits below it the magnitude: a field of 0x01000064 gives -100.
    const auto signed24 = [](std::uint32_t field) -> std::int64_t { return decodeSignMagnitude24(field); };
    // outputFlags gives two entries, bit 0 as a_type and bit 1 as backward_rotation, so 0x02 is
    // listed as 0 and 1; its other bits are not listed. The origin compensation has its sign in
    // bit 15, so 0x8005 gives -5.
    return {
        {"acceleration_time", p.accelerationTime},
        {"deceleration_time", p.decelerationTime},
        {"backlash_compensation", p.backlashCompensation},
        {"bias_speed", p.biasSpeed},
        {"upper_limit", signed24(p.upperLimit)},
        {"lower_limit", signed24(p.lowerLimit)},
        {"a_type", p.outputFlags & 0x01},
        {"backward_rotation", (p.outputFlags >> 1) & 0x01},
        {"m_code_mode", p.mCodeMode},
        {"position_passing_time", p.positionPassingTime},
        {"speed_limit", p.speedLimit},
        {"high_speed_jog", p.highSpeedJog},
        {"low_speed_jog", p.lowSpeedJog},
        {"origin_method", p.originMethod},
        {"origin_direction", p.originDirection},
        {"origin_compensation", decodeSignMagnitude16(p.originCompensation)},
        {"origin_dwell_time", p.originDwellTime},
        {"origin_high_speed", p.originHighSpeed},
        {"origin_low_speed", p.originLowSpeed},
        {"origin_address", signed24(p.originAddress)},
        {"zone1_start", signed24(p.zone1Start)},
        {"zone1_end", signed24(p.zone1End)},
        {"zone2_start", signed24(p.zone2Start)},
        {"zone2_end", signed24(p.zone2End)},
        {"zone3_start", signed24(p.zone3Start)},
        {"zone3_end", signed24(p.zone3End)},
    };
}

std::string dataSetText(const AxisDataSet& data, std::span<const TransferItem> items) {
    std::string out;
    for (const TransferItem item : items) {
        // out is empty only before the first item, so blank lines stand between items and not at
        // the top.
        if (!out.empty()) {
            out += '\n';
        }
        out += itemName(item);
        out += '\n';
        const TransferArea& area = transferArea(item);
        // Parameters and positions are kept per axis, so the area also says which axis to read;
        // the speed table is a single one and needs no axis.
        switch (area.kind) {
            case DataKind::Parameters:
                textParameters(out, data.params(area.axis));
                break;
            case DataKind::Positions:
                textSteps(out, data.steps(area.axis));
                break;
            case DataKind::Speeds:
                textSpeeds(out, data.speeds);
                break;
        }
    }
    return out;
}

std::string dataSetJson(const AxisDataSet& data, std::span<const TransferItem> items) {
    std::string out = "{";
    bool first = true;
    for (const TransferItem item : items) {
        // The line break comes before each item, so after the last one the closing brace still
        // needs its own.
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += jsonQuoted(itemName(item));
        out += ": ";
        const TransferArea& area = transferArea(item);
        switch (area.kind) {
            case DataKind::Parameters:
                jsonParameters(out, data.params(area.axis));
                break;
            case DataKind::Positions:
                jsonSteps(out, data.steps(area.axis));
                break;
            case DataKind::Speeds:
                jsonSpeeds(out, data.speeds);
                break;
        }
    }
    // first is still true when there were no items, which gives "{}" on one line; otherwise the
    // brace closes on a new line.
    out += first ? "}\n" : "\n}\n";
    return out;
}

}  // namespace axiora
