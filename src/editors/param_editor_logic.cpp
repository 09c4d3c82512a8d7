#include "editors/param_editor_logic.h"

#include "data/field_number.h"
#include "data/module_images.h"
#include "data/sign_magnitude.h"
#include "editors/grid_editor_rules.h"

namespace axiora {
namespace {

constexpr std::uint8_t kOutputATypeBit = 0x01;
constexpr std::uint8_t kRotationBackwardBit = 0x02;

std::string textOf(TextId id) {
    return std::string(text(id));
}

// The index of a group when it names one of its buttons.
bool indexInGroup(int index, ParamGroup group) {
    return index >= 0 && static_cast<std::size_t>(index) < layoutOf(group).count;
}

// The cast would silently drop high bits. It is exact only because validateScreen holds the
// unsigned fields between 0 and 20000, so call this with validated values.
std::uint16_t unsignedField(const ParamValues& values, ParamField field) {
    return static_cast<std::uint16_t>(values.numberOf(field));
}

std::uint32_t positionField(const ParamValues& values, ParamField field) {
    return encodeSignMagnitude24(values.numberOf(field));
}

// A radio group stored as one byte; a group with no button selected keeps the byte.
void storeIndex(const ParamValues& values, ParamGroup group, std::uint8_t& destination) {
    const int index = values.indexOf(group);
    if (indexInGroup(index, group)) {
        destination = static_cast<std::uint8_t>(index);
    }
}

// Ties the two form fields of a zone to the two record members they fill, so that one loop serves
// all three zones.
struct Zone {
    ParamField begin;
    ParamField end;
    std::uint32_t AxisParameters::*start;
    std::uint32_t AxisParameters::*finish;
};
// The order matters: the first failing entry ends the storing, and its position plus one is the
// zone number reported.
constexpr std::array<Zone, 3> kZones{{
    {ParamField::Zone1Begin, ParamField::Zone1End, &AxisParameters::zone1Start, &AxisParameters::zone1End},
    {ParamField::Zone2Begin, ParamField::Zone2End, &AxisParameters::zone2Start, &AxisParameters::zone2End},
    {ParamField::Zone3Begin, ParamField::Zone3End, &AxisParameters::zone3Start, &AxisParameters::zone3End},
}};

}  // namespace

ParamScreen screenOf(const AxisParameters& p) {
    ParamScreen screen;
    const auto show = [&screen](ParamField field, std::int64_t value) {
        screen.textOf(field) = std::to_string(value);
    };
    show(ParamField::AccelTime, p.accelerationTime);
    show(ParamField::Backlash, p.backlashCompensation);
    show(ParamField::BiasSpeed, p.biasSpeed);
    show(ParamField::DecelTime, p.decelerationTime);
    show(ParamField::JogHigh, p.highSpeedJog);
    show(ParamField::JogLow, p.lowSpeedJog);
    show(ParamField::SpeedLimit, p.speedLimit);
    show(ParamField::LowerLimit, decodeSignMagnitude24(p.lowerLimit));
    show(ParamField::PassTime, p.positionPassingTime);
    show(ParamField::OriginAddress, decodeSignMagnitude24(p.originAddress));
    show(ParamField::OriginDwell, p.originDwellTime);
    show(ParamField::OriginHighSpeed, p.originHighSpeed);
    show(ParamField::OriginLowSpeed, p.originLowSpeed);
    show(ParamField::UpperLimit, decodeSignMagnitude24(p.upperLimit));
    show(ParamField::Zone1End, decodeSignMagnitude24(p.zone1End));
    show(ParamField::Zone1Begin, decodeSignMagnitude24(p.zone1Start));
    show(ParamField::Zone2End, decodeSignMagnitude24(p.zone2End));
    show(ParamField::Zone2Begin, decodeSignMagnitude24(p.zone2Start));
    show(ParamField::Zone3End, decodeSignMagnitude24(p.zone3End));
    show(ParamField::Zone3Begin, decodeSignMagnitude24(p.zone3Start));
    show(ParamField::Compensation, decodeSignMagnitude16(p.originCompensation));

    const auto select = [&screen](ParamGroup group, int index) {
        // The M code group has three buttons, so a byte of 3 becomes -1 here. storeIndex later
        // leaves the destination's byte alone for such an index.
        screen.indexOf(group) = indexInGroup(index, group) ? index : -1;
    };
    select(ParamGroup::MCodeMode, p.mCodeMode);
    select(ParamGroup::OriginMethod, p.originMethod);
    select(ParamGroup::OriginDirection, p.originDirection);
    // A flag bit is either clear or set, so these two groups come out with a button selected.
    // Flags of 0x02 give rotation 1 and output direction 0.
    select(ParamGroup::Rotation, (p.outputFlags & kRotationBackwardBit) != 0 ? 1 : 0);
    select(ParamGroup::OutputDirection, (p.outputFlags & kOutputATypeBit) != 0 ? 1 : 0);
    return screen;
}

std::optional<std::int64_t> fieldNumber(std::string_view text, ParamNumberKind kind) {
    // Unlike a grid cell, a form field may have blanks after its number, and a blank text is
    // refused instead of counting as 0.
    const DecimalScan scan = scanDecimal(text, Blanks::SpaceAndTab);
    if (!scan.hasDigits || (scan.negative && kind == ParamNumberKind::Unsigned) ||
        !allBlanks(scan.rest, Blanks::SpaceAndTab)) {
        return std::nullopt;
    }
    return scan.value();
}

std::string rangePrompt(ParamField field) {
    const ParamFieldLayout& layout = layoutOf(field);
    return fillText(TextId::ParamEditRangePrompt,
                    std::to_string(layout.lowest) + " and " + std::to_string(layout.highest));
}

ParamValidation validateScreen(const ParamScreen& screen) {
    ParamValidation result;
    ParamValues values;
    for (const ParamItem& item : kParamItems) {
        // A radio group cannot fail validation. Its index is passed on even when no button is
        // selected, and storeParameters decides what that means for each group.
        if (item.group) {
            values.indexes[item.index] = screen.indexes[item.index];
            continue;
        }
        const ParamFieldLayout& layout = kParamFields[item.index];
        const std::optional<std::int64_t> number = fieldNumber(screen.texts[item.index], layout.kind);
        // Both ends of the range are accepted: an acceleration time of 1 or 999 passes, while 0
        // and 1000 fail.
        if (!number || *number < layout.lowest || *number > layout.highest) {
            result.failed = static_cast<ParamField>(item.index);
            result.message = rangePrompt(result.failed);
            return result;
        }
        // Narrowing to 32 bits has to follow the range check, which has already turned away
        // saturated numbers.
        values.numbers[item.index] = static_cast<std::int32_t>(*number);
    }
    // Set only after the last item has passed, so an empty optional tells the caller that failed
    // and message apply.
    result.values = values;
    return result;
}

// Values go straight into the destination as they are reached. When a zone number comes back, the
// plain fields and the zones before it already hold the new values.
std::optional<int> storeParameters(const ParamValues& values, AxisParameters& d) {
    d.accelerationTime = unsignedField(values, ParamField::AccelTime);
    d.decelerationTime = unsignedField(values, ParamField::DecelTime);
    d.backlashCompensation = unsignedField(values, ParamField::Backlash);
    d.biasSpeed = unsignedField(values, ParamField::BiasSpeed);
    d.upperLimit = positionField(values, ParamField::UpperLimit);
    d.lowerLimit = positionField(values, ParamField::LowerLimit);
    storeIndex(values, ParamGroup::MCodeMode, d.mCodeMode);
    d.positionPassingTime = unsignedField(values, ParamField::PassTime);
    d.speedLimit = unsignedField(values, ParamField::SpeedLimit);
    d.highSpeedJog = unsignedField(values, ParamField::JogHigh);
    d.lowSpeedJog = unsignedField(values, ParamField::JogLow);
    storeIndex(values, ParamGroup::OriginMethod, d.originMethod);
    storeIndex(values, ParamGroup::OriginDirection, d.originDirection);
    d.originCompensation = encodeSignMagnitude16(values.numberOf(ParamField::Compensation));
    d.originDwellTime = unsignedField(values, ParamField::OriginDwell);
    d.originHighSpeed = unsignedField(values, ParamField::OriginHighSpeed);
    d.originLowSpeed = unsignedField(values, ParamField::OriginLowSpeed);
    d.originAddress = positionField(values, ParamField::OriginAddress);

    for (std::size_t z = 0; z < kZones.size(); ++z) {
        const Zone& zone = kZones[z];
        // The signed form values are compared, not the encoded ones, because a sign-magnitude code
        // puts negative numbers above positive ones. Equal bounds pass. If zone 2 runs from 500 to
        // 100, the result is 2 and zone 1 is already stored.
        if (values.numberOf(zone.begin) > values.numberOf(zone.end)) {
            return static_cast<int>(z) + 1;
        }
        d.*zone.start = positionField(values, zone.begin);
        d.*zone.finish = positionField(values, zone.end);
    }

    // The byte is built anew from two bits, each taken from its group or, with no button selected,
    // from the stored flags. Output direction 1 with rotation -1 over stored flags of 0x02 gives
    // 0x01 plus 0x02, so 0x03.
    std::uint8_t flags = 0;
    const int output = values.indexOf(ParamGroup::OutputDirection);
    const int rotation = values.indexOf(ParamGroup::Rotation);
    flags |= indexInGroup(output, ParamGroup::OutputDirection) ? (output == 1 ? kOutputATypeBit : 0)
                                                               : (d.outputFlags & kOutputATypeBit);
    flags |= indexInGroup(rotation, ParamGroup::Rotation) ? (rotation == 1 ? kRotationBackwardBit : 0)
                                                          : (d.outputFlags & kRotationBackwardBit);
    d.outputFlags = flags;
    return std::nullopt;
}

TextId zoneMessage(int zone) {
    switch (zone) {
        case 1:
            return TextId::ParamEditZone1Error;
        case 2:
            return TextId::ParamEditZone2Error;
        // Any number other than 1 or 2 gets the zone 3 message.
        default:
            return TextId::ParamEditZone3Error;
    }
}

std::string parameterCaption(Axis axis) {
    std::string caption = textOf(TextId::ParamEditCaption);
    // Only the first character differs between the axes, and replacing it needs a text that has
    // one.
    if (!caption.empty()) {
        caption[0] = axisLetter(axis);
    }
    return caption;
}

bool twoAxisOriginMethodsAvailable(const ModelSelection& model) {
    return model.moduleKind == 1;
}

// The screen and progress objects are held by reference, so they must outlive the editor. The send
// copy starts as a complete default record and keeps its contents from one Write to the next.
AxisParamEditor::AxisParamEditor(Axis axis, TransferEnvironment environment, ParamEditorScreen& screen,
                                 ProgressOwner& progress)
    : axis_(axis),
      environment_(environment),
      screen_(screen),
      progress_(progress),
      sendCopy_(defaultParameters()) {}

void AxisParamEditor::start() {
    fill();
    progress_.setProgressRange(param_editor::kProgressLowest, param_editor::kProgressHighest);
    progress_.setProgressPosition(param_editor::kProgressLowest);
}

void AxisParamEditor::fill() {
    // Replaces everything on the form, including entries that were typed but not stored.
    screen_.showScreen(screenOf(environment_.records.data.params(axis_)));
}

// OK and Write share this path and differ only in the destination. A bad field stops it before
// anything is stored, and the focus moves to that field; a bad zone is found during storing and
// shows its message without moving the focus.
bool AxisParamEditor::takeForm(AxisParameters& destination) {
    const ParamValidation validation = validateScreen(screen_.takeScreen());
    if (!validation.values) {
        environment_.messages.showMessage(validation.message);
        screen_.focusField(validation.failed);
        return false;
    }
    if (const std::optional<int> zone = storeParameters(*validation.values, destination)) {
        environment_.messages.showMessage(textOf(zoneMessage(*zone)));
        return false;
    }
    return true;
}

bool AxisParamEditor::ok() {
    // On failure takeForm has already told the user why, so nothing more is shown and the
    // completion message is skipped.
    if (!takeForm(environment_.records.data.params(axis_))) {
        return false;
    }
    environment_.messages.showMessage(textOf(TextId::ParamEditCompleted));
    return true;
}

bool AxisParamEditor::write() {
    return prepareWrite() && transmit(environment_, progress_);
}

bool AxisParamEditor::read() {
    if (!prepareRead() || !receive(environment_, progress_)) {
        return false;
    }
    fill();
    return true;
}

bool AxisParamEditor::prepareWrite() {
    if (refuseEditorTransfer(environment_.records.model, environment_.records.monitor,
                             environment_.messages)) {
        return false;
    }
    return takeForm(sendCopy_);
}

bool AxisParamEditor::transmit(TransferEnvironment environment, ProgressOwner& progress) const {
    return transmitParameters(axis_, sendCopy_, Variant::Editor, environment, progress).completed();
}

bool AxisParamEditor::prepareRead() {
    return !refuseEditorTransfer(environment_.records.model, environment_.records.monitor,
                                 environment_.messages);
}

bool AxisParamEditor::receive(TransferEnvironment environment, ProgressOwner& progress) const {
    return receiveParameters(axis_, Variant::Editor, environment, progress).completed();
}

}  // namespace axiora
