/*
 * Puts loaded values through the editors' own checks and builds one message from the failures,
 * without changing the data. Parameters and steps are first turned into what the editors would
 * show and then validated as if typed, so the outcome follows the editors' rules. The report has
 * one line per failing item: parameters of X and Y, then steps of X and Y, then speeds.
 */
#include "editors/out_of_range.h"

#include "editors/param_editor_logic.h"
#include "editors/position_editor_logic.h"
#include "editors/speed_editor_logic.h"
#include "resources/strings.h"
#include "transfer/batch_plan.h"

namespace axiora {
namespace {

// An item that is not in the batch table gets an empty caption.
std::string captionOf(TransferItem item) {
    for (const BatchItem& row : kBatchItems) {
        if (row.item == item) {
            return std::string(text(row.caption));
        }
    }
    return {};
}

void addLine(std::string& lines, const std::string& line) {
    if (!lines.empty()) {
        lines += '\n';
    }
    lines += line;
}

}  // namespace

bool parametersOutOfRange(const AxisParameters& parameters) {
    const ParamScreen screen = screenOf(parameters);
    if (!validateScreen(screen).values) {
        return true;
    }
    // validateScreen copies the group indexes unchecked, so a missing button has to be caught
    // here. screenOf has already replaced such a value: an origin method of 7 arrives as -1.
    for (std::size_t g = 0; g < kParamGroupCount; ++g) {
        const int index = screen.indexes[g];
        if (index < 0 || static_cast<std::size_t>(index) >= kParamGroups[g].count) {
            return true;
        }
    }
    return false;
}

std::vector<int> stepsOutOfRange(const PositionTable& table) {
    std::vector<int> steps;
    for (std::size_t s = 0; s < table.size(); ++s) {
        const PositionRowFill fill = positionRowFill(table[s]);
        // A row whose mode cannot be shown is reported without checking its texts.
        if (!fill.modeShown || !checkPositionRow(fill.texts, ModeReading::Store).passed()) {
            steps.push_back(static_cast<int>(s));
        }
    }
    return steps;
}

std::vector<int> speedsOutOfRange(const SpeedTable& table) {
    std::vector<int> numbers;
    for (std::size_t n = 0; n < table.size(); ++n) {
        if (table[n] > kHighestSpeed) {
            numbers.push_back(static_cast<int>(n));
        }
    }
    return numbers;
}

std::optional<std::string> outOfRangeReport(const AxisDataSet& data) {
    std::string lines;
    for (const Axis axis : {Axis::X, Axis::Y}) {
        if (parametersOutOfRange(data.params(axis))) {
            addLine(lines, captionOf(transferItemOf(DataKind::Parameters, axis)));
        }
    }
    // A second loop over the axes keeps both parameter lines ahead of the step lines.
    for (const Axis axis : {Axis::X, Axis::Y}) {
        const std::vector<int> steps = stepsOutOfRange(data.steps(axis));
        if (!steps.empty()) {
            addLine(lines,
                    fillTexts(TextId::OutOfRangeSteps,
                              {captionOf(transferItemOf(DataKind::Positions, axis)), numberList(steps)}));
        }
    }
    const std::vector<int> speeds = speedsOutOfRange(data.speeds);
    if (!speeds.empty()) {
        addLine(lines,
                fillTexts(TextId::OutOfRangeSpeeds, {captionOf(TransferItem::Speeds), numberList(speeds)}));
    }
    if (lines.empty()) {
        return std::nullopt;
    }
    return fillText(TextId::FileValuesOutOfRange, lines);
}

std::string numberList(std::span<const int> numbers, std::size_t shown) {
    std::string list;
    // With 300 numbers and the default limit, listed is 10 and the message ends with a count of
    // 290. Exactly 10 numbers are listed in full, with no count.
    const std::size_t listed = numbers.size() > shown ? shown : numbers.size();
    for (std::size_t i = 0; i < listed; ++i) {
        if (i > 0) {
            list += ", ";
        }
        list += std::to_string(numbers[i]);
    }
    if (listed == numbers.size()) {
        return list;
    }
    return fillTexts(TextId::NumberListMore, {list, std::to_string(numbers.size() - listed)});
}

}  // namespace axiora
