/*
 * Compares two data sets item by item and lists what differs in the texts the editors show.
 * listDifferences picks the comparison by the kind of the item's area, and the helpers append
 * their rows to one shared list. When a helper adds nothing, the module images of the item are
 * compared instead, to catch differences the editors do not show. itemCaption and differencePlace
 * then put an item and a row's place into words.
 */
#include "editors/data_set_differences.h"

#include <array>
#include <cstdio>

#include "editors/grid_text.h"
#include "editors/param_editor_logic.h"
#include "editors/position_editor_logic.h"
#include "resources/strings.h"
#include "transfer/batch_plan.h"
#include "transfer/item_verify.h"

namespace axiora {
namespace {

std::string withoutTrailingBlanks(std::string_view text) {
    // Text that is empty or all blanks has no last non-blank character (npos) and becomes an empty
    // string.
    const std::size_t end = text.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

// A grid header on one line: "Dwell\r\n(x10ms)\r\n" becomes "Dwell (x10ms)".
std::string headerOnOneLine(TextId header) {
    std::string out = captionLines(text(header));
    for (char& c : out) {
        if (c == '\n') {
            c = ' ';
        }
    }
    return out;
}

// The label of a number field; a zone bound also names its column.
std::string fieldLabel(ParamField field) {
    const std::string label = withoutTrailingBlanks(text(layoutOf(field).label));
    switch (field) {
        case ParamField::Zone1Begin:
        case ParamField::Zone2Begin:
        case ParamField::Zone3Begin:
            return label + " " + std::string(text(TextId::ParamEditOnBegin));
        case ParamField::Zone1End:
        case ParamField::Zone2End:
        case ParamField::Zone3End:
            return label + " " + std::string(text(TextId::ParamEditOnEnd));
        default:
            return label;
    }
}

// The byte a radio group stands for, for a value outside the group.
int groupByte(ParamGroup group, const AxisParameters& p) {
    switch (group) {
        case ParamGroup::MCodeMode:
            return p.mCodeMode;
        case ParamGroup::OriginMethod:
            return p.originMethod;
        case ParamGroup::OriginDirection:
            return p.originDirection;
        // Both of these groups live in outputFlags, so they share the return below, which gives
        // the whole byte and not the group's own bit.
        case ParamGroup::Rotation:
        case ParamGroup::OutputDirection:
            break;
    }
    return p.outputFlags;
}

std::string groupWord(ParamGroup group, int index, const AxisParameters& p) {
    const ParamGroupLayout& layout = layoutOf(group);
    // An index outside the captions, negative ones included, falls back to the stored byte as a
    // number. With two captions, index 1 gives the second caption, while -1 or 2 gives the number,
    // so two different bytes outside a group still compare as different.
    if (index >= 0 && static_cast<std::size_t>(index) < layout.count) {
        return withoutTrailingBlanks(text(layout.captions[static_cast<std::size_t>(index)]));
    }
    return std::to_string(groupByte(group, p));
}

// Compares captions and field texts, not the stored values, so values that look the same on the
// screen add no row here.
void parameterDifferences(TransferItem item, const AxisParameters& document, const AxisParameters& module,
                          std::vector<ValueDifference>& out) {
    const ParamScreen mine = screenOf(document);
    const ParamScreen theirs = screenOf(module);
    // The order of kParamItems is the order of the rows. An entry's index counts within the groups
    // or within the fields, depending on entry.group, so it must be cast to the matching enum.
    for (const ParamItem& entry : kParamItems) {
        if (entry.group) {
            const auto group = static_cast<ParamGroup>(entry.index);
            const std::string a = groupWord(group, mine.indexOf(group), document);
            const std::string b = groupWord(group, theirs.indexOf(group), module);
            if (a != b) {
                out.push_back({item, std::nullopt, withoutTrailingBlanks(text(layoutOf(group).title)), a, b});
            }
        } else {
            const auto field = static_cast<ParamField>(entry.index);
            if (mine.textOf(field) != theirs.textOf(field)) {
                out.push_back(
                    {item, std::nullopt, fieldLabel(field), mine.textOf(field), theirs.textOf(field)});
            }
        }
    }
}

// A mode with no name shows its number, as the data set's text report does.
std::string cellWord(const PositionRowFill& fill, const PositionStep& step, PositionColumn column) {
    if (column == PositionColumn::Mode && !fill.modeShown) {
        // Only the low four bits are shown: an unnamed mode byte of 0x2F gives "15". A difference
        // in the high bits alone therefore makes no row here.
        return std::to_string(step.mode & 0x0F);
    }
    return cellOf(fill.texts, column);
}

void positionDifferences(TransferItem item, const PositionTable& document, const PositionTable& module,
                         std::vector<ValueDifference>& out) {
    for (std::size_t s = 0; s < document.size(); ++s) {
        const PositionRowFill mine = positionRowFill(document[s]);
        const PositionRowFill theirs = positionRowFill(module[s]);
        // Columns start at 1 because column 0 is the step number, which is the same on both sides.
        for (int c = 1; c <= kPositionColumns; ++c) {
            const auto column = static_cast<PositionColumn>(c);
            const std::string a = cellWord(mine, document[s], column);
            const std::string b = cellWord(theirs, module[s], column);
            if (a != b) {
                out.push_back(
                    {item, static_cast<int>(s), headerOnOneLine(positionColumnLayout(column).header), a, b});
            }
        }
    }
}

void speedDifferences(const SpeedTable& document, const SpeedTable& module,
                      std::vector<ValueDifference>& out) {
    for (std::size_t n = 0; n < document.size(); ++n) {
        // Speeds are compared as stored numbers, since the text of a speed is just its value. The
        // index is the speed number, counting from 0, and the field name stays empty.
        if (document[n] != module[n]) {
            out.push_back({TransferItem::Speeds,
                           static_cast<int>(n),
                           {},
                           std::to_string(document[n]),
                           std::to_string(module[n])});
        }
    }
}

std::string hexByte(std::uint8_t value) {
    char digits[8];
    // Two digits with a leading zero, so 10 becomes "0A".
    std::snprintf(digits, sizeof digits, "%02X", value);
    return digits;
}

}  // namespace

std::vector<ValueDifference> listDifferences(const AxisDataSet& document, const AxisDataSet& module,
                                             std::span<const TransferItem> items) {
    std::vector<ValueDifference> out;
    for (const TransferItem item : items) {
        // out collects the rows of all items, so its size before this item is what tells later
        // whether this item added any.
        const std::size_t before = out.size();
        const TransferArea& area = transferArea(item);
        switch (area.kind) {
            case DataKind::Parameters:
                parameterDifferences(item, document.params(area.axis), module.params(area.axis), out);
                break;
            case DataKind::Positions:
                positionDifferences(item, document.steps(area.axis), module.steps(area.axis), out);
                break;
            case DataKind::Speeds:
                speedDifferences(document.speeds, module.speeds, out);
                break;
        }
        // One visible difference is enough to skip the image comparison, so a hidden bit that
        // differs beside it gets no row of its own.
        if (out.size() != before) {
            continue;
        }
        // Nothing an editor shows differs; the images may still (a flag bit no field holds).
        const std::vector<std::uint8_t> mine = itemImage(item, document);
        const std::vector<std::uint8_t> theirs = itemImage(item, module);
        for (std::size_t i = 0; i < mine.size(); ++i) {
            if (mine[i] != theirs[i]) {
                // The offset is decimal and counts from 0, while the two values are hexadecimal:
                // byte 12 might show "04" against "00". The row has no number, even for positions
                // or speeds, because an image byte is not tied to a step here.
                out.push_back({item, std::nullopt, fillText(TextId::CompareImageByte, std::to_string(i)),
                               hexByte(mine[i]), hexByte(theirs[i])});
                // Ends the byte loop only, so an item gives at most one such row and the next item
                // follows.
                break;
            }
        }
    }
    return out;
}

std::string itemCaption(TransferItem item) {
    // The first row for the item wins; an item without a row gives an empty string.
    for (const BatchItem& row : kBatchItems) {
        if (row.item == item) {
            return std::string(text(row.caption));
        }
    }
    return {};
}

std::string differencePlace(const ValueDifference& difference) {
    // This test must come before the one on the item: an image byte row of the speeds has no
    // number to read, and its field already holds the whole place. Parameter rows take this way
    // too.
    if (!difference.number) {
        return difference.field;
    }
    if (difference.item == TransferItem::Speeds) {
        return fillText(TextId::CompareSpeedPlace, std::to_string(*difference.number));
    }
    return fillTexts(TextId::CompareStepPlace, {std::to_string(*difference.number), difference.field});
}

}  // namespace axiora
