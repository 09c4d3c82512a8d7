// The axis parameter editor without its window: the 26 items of the form (21 number fields and five
// radio groups) in the order in which they are exchanged and validated, the texts with which a field
// shows an AxisParameters value, the rules by which the form becomes an AxisParameters record again,
// and what OK, Write and Read do. The fields, groups and buttons are known here by name and index
// only; the dialog (CAxisParamDlg) gives them their controls, lends the editor its form through
// ParamEditorScreen and its progress bar and status line through ProgressOwner.
//
// Zones. Each zone is checked before its pair is stored: a zone whose ON Begin exceeds its ON End
// shows its message and leaves both of its bounds, the later zones and the flags byte as they were,
// so the data set never holds a zone that ends before it starts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/axis_data_set.h"
#include "interfaces/progress_owner.h"
#include "records/model_selection.h"
#include "resources/strings.h"
#include "transfer/transfer_items.h"

namespace axiora {

namespace param_editor {
// The bar's range while the dialog is open; the transfer only moves the bar within it.
inline constexpr int kProgressLowest = 0;
inline constexpr int kProgressHighest = 1;
}  // namespace param_editor

// How a number field's text is read.
enum class ParamNumberKind {
    Unsigned,  // digits, no minus sign; stored as a 16-bit value
    Signed,    // a signed 32-bit value; stored sign-magnitude 24
    Signed16,  // a signed 16-bit value; stored sign-magnitude 16
};

// The 21 number fields, in exchange order.
enum class ParamField : int {
    AccelTime,
    Backlash,
    BiasSpeed,
    DecelTime,
    JogHigh,
    JogLow,
    SpeedLimit,
    LowerLimit,
    PassTime,
    OriginAddress,
    OriginDwell,
    OriginHighSpeed,
    OriginLowSpeed,
    UpperLimit,
    Zone1End,
    Zone1Begin,
    Zone2End,
    Zone2Begin,
    Zone3End,
    Zone3Begin,
    Compensation,
};
inline constexpr std::size_t kParamFieldCount = 21;

// The five radio groups, in exchange order.
enum class ParamGroup : int {
    MCodeMode,
    OriginMethod,
    OriginDirection,
    Rotation,
    OutputDirection,
};
inline constexpr std::size_t kParamGroupCount = 5;

struct ParamFieldLayout {
    TextId label;
    std::optional<TextId> unit;  // the unit text after the field; none where it is shared or absent
    ParamNumberKind kind;
    std::int32_t lowest;
    std::int32_t highest;
};

// The number fields by ParamField.
// clang-format off
inline constexpr std::array<ParamFieldLayout, kParamFieldCount> kParamFields{{
    // label                          unit                         kind                        range
    {TextId::ParamEditAccelTime,      TextId::ParamEditUnitTime,   ParamNumberKind::Unsigned,  1,         999},
    {TextId::ParamEditBacklash,       TextId::ParamEditUnitPulse,  ParamNumberKind::Unsigned,  0,         999},
    {TextId::ParamEditBiasSpeed,      TextId::ParamEditUnitSpeed,  ParamNumberKind::Unsigned,  0,         20000},
    {TextId::ParamEditDecelTime,      TextId::ParamEditUnitTime,   ParamNumberKind::Unsigned,  1,         999},
    {TextId::ParamEditJogHigh,        std::nullopt,                ParamNumberKind::Unsigned,  1,         20000},
    {TextId::ParamEditJogLow,         TextId::ParamEditUnitSpeed,  ParamNumberKind::Unsigned,  1,         10000},
    {TextId::ParamEditSpeedLimit,     TextId::ParamEditUnitSpeed,  ParamNumberKind::Unsigned,  1,         20000},
    {TextId::ParamEditLowerLimit,     TextId::ParamEditUnitPulse,  ParamNumberKind::Signed,    -16744447, 16744447},
    {TextId::ParamEditPassTime,       TextId::ParamEditUnitTime,   ParamNumberKind::Unsigned,  0,         999},
    {TextId::ParamEditOriginAddress,  TextId::ParamEditUnitPulse,  ParamNumberKind::Signed,    -16744447, 16744447},
    {TextId::ParamEditDwellTime,      TextId::ParamEditUnitTime,   ParamNumberKind::Unsigned,  0,         999},
    {TextId::ParamEditHighSpeed,      TextId::ParamEditUnitSpeed,  ParamNumberKind::Unsigned,  1,         20000},
    {TextId::ParamEditLowSpeed,       TextId::ParamEditUnitSpeed,  ParamNumberKind::Unsigned,  1,         10000},
    {TextId::ParamEditUpperLimit,     TextId::ParamEditUnitPulse,  ParamNumberKind::Signed,    -16744447, 16744447},
    {TextId::ParamEditZone1,          std::nullopt,                ParamNumberKind::Signed,    -16744447, 16744447},
    {TextId::ParamEditZone1,          std::nullopt,                ParamNumberKind::Signed,    -16744447, 16744447},
    {TextId::ParamEditZone2,          std::nullopt,                ParamNumberKind::Signed,    -16744447, 16744447},
    {TextId::ParamEditZone2,          std::nullopt,                ParamNumberKind::Signed,    -16744447, 16744447},
    {TextId::ParamEditZone3,          std::nullopt,                ParamNumberKind::Signed,    -16744447, 16744447},
    {TextId::ParamEditZone3,          std::nullopt,                ParamNumberKind::Signed,    -16744447, 16744447},
    {TextId::ParamEditCompensation,   TextId::ParamEditUnitPulse,  ParamNumberKind::Signed16,  -999,      999},
}};
// clang-format on

// A group's buttons are known by their index, which is also the resource's tab order.
inline constexpr std::size_t kMaxGroupButtons = 4;
struct ParamGroupLayout {
    TextId title;                                   // the group box, or the label of the group
    std::size_t count;                              // buttons in the group
    std::array<TextId, kMaxGroupButtons> captions;  // by index
};

// The radio groups by ParamGroup.
// clang-format off
inline constexpr std::array<ParamGroupLayout, kParamGroupCount> kParamGroups{{
    {TextId::ParamEditMCodeGroup, 3,
     {TextId::ParamEditMCodeWith, TextId::ParamEditMCodeAfter, TextId::ParamEditMCodeNone, TextId::ParamEditMCodeNone}},
    {TextId::ParamEditOriginGroup, 4,
     {TextId::ParamEditOriginMethod0, TextId::ParamEditOriginMethod1, TextId::ParamEditOriginMethod2,
      TextId::ParamEditOriginMethod3}},
    {TextId::ParamEditOriginDirection, 2,
     {TextId::ParamEditForward, TextId::ParamEditBackward, TextId::ParamEditBackward, TextId::ParamEditBackward}},
    {TextId::ParamEditRotationGroup, 2,
     {TextId::ParamEditForward, TextId::ParamEditBackward, TextId::ParamEditBackward, TextId::ParamEditBackward}},
    {TextId::ParamEditOutputGroup, 2,
     {TextId::ParamEditBType, TextId::ParamEditAType, TextId::ParamEditAType, TextId::ParamEditAType}},
}};
// clang-format on

// The origin return methods only a two-axis pulse module offers, as indexes of ParamGroup::OriginMethod:
// "by Near Zero signal and Limit signal" and "by Near Zero signal only".
inline constexpr std::array<std::size_t, 2> kTwoAxisOriginMethods{2, 3};

// The 26 items in exchange and validation order: each names a number field or a radio group.
struct ParamItem {
    bool group;         // a radio group rather than a number field
    std::size_t index;  // into kParamFields or kParamGroups
};
// clang-format off
inline constexpr std::array<ParamItem, kParamFieldCount + kParamGroupCount> kParamItems{{
    {false, 0}, {false, 1}, {false, 2}, {false, 3}, {false, 4}, {false, 5}, {false, 6}, {false, 7},
    {true, 0},  {true, 1},
    {false, 8}, {false, 9}, {true, 2},  {false, 10}, {false, 11}, {false, 12}, {false, 13},
    {false, 14}, {false, 15}, {false, 16}, {false, 17}, {false, 18}, {false, 19},
    {true, 3},  {true, 4},
    {false, 20},
}};
// clang-format on

constexpr const ParamFieldLayout& layoutOf(ParamField field) {
    return kParamFields[static_cast<std::size_t>(field)];
}
constexpr const ParamGroupLayout& layoutOf(ParamGroup group) {
    return kParamGroups[static_cast<std::size_t>(group)];
}

// What the form shows: the text of each number field and the index of each radio group, -1 (or any
// index outside the group) when none of its buttons is selected.
struct ParamScreen {
    std::array<std::string, kParamFieldCount> texts;
    std::array<int, kParamGroupCount> indexes{};

    std::string& textOf(ParamField field) { return texts[static_cast<std::size_t>(field)]; }
    const std::string& textOf(ParamField field) const { return texts[static_cast<std::size_t>(field)]; }
    int& indexOf(ParamGroup group) { return indexes[static_cast<std::size_t>(group)]; }
    int indexOf(ParamGroup group) const { return indexes[static_cast<std::size_t>(group)]; }
    bool operator==(const ParamScreen&) const = default;
};

// The form filled from one axis's parameters: sign-magnitude fields decoded, the flags byte split into
// the output direction (bit 0) and the rotation (bit 1). A method, mode or direction the module sent
// outside its group shows no button selected.
ParamScreen screenOf(const AxisParameters& parameters);

// The number a field's text holds: blanks, at most one sign (no minus sign in an unsigned field),
// digits, blanks, and nothing else. No number for an empty text or anything else. Magnitudes past
// any range saturate, so the range check still refuses them.
std::optional<std::int64_t> fieldNumber(std::string_view text, ParamNumberKind kind);

// The validation message of a field: it names the field's allowed range.
std::string rangePrompt(ParamField field);

// The form once every field held a number of its kind within its range.
struct ParamValues {
    std::array<std::int32_t, kParamFieldCount> numbers{};
    std::array<int, kParamGroupCount> indexes{};

    std::int32_t numberOf(ParamField field) const { return numbers[static_cast<std::size_t>(field)]; }
    int indexOf(ParamGroup group) const { return indexes[static_cast<std::size_t>(group)]; }
};

struct ParamValidation {
    std::optional<ParamValues> values;  // set when every field passed
    ParamField failed = ParamField::AccelTime;
    std::string message;  // the range prompt of the failed field
};

// Exchanges and validates the 26 items in table order; the first field that fails stops it.
ParamValidation validateScreen(const ParamScreen& screen);

// Stores the validated form into a parameter record in the editor's order: the 18 plain fields, then
// zones 1, 2 and 3 (each checked before its pair is stored), then the flags byte. Returns the number
// (1 to 3) of the first zone whose ON Begin exceeds its ON End, with that zone, the later ones and
// the flags byte left as they were; nothing when everything was stored. A radio group with no
// button selected keeps the stored value of its field.
std::optional<int> storeParameters(const ParamValues& values, AxisParameters& destination);

// The message of a failed zone (1 to 3).
TextId zoneMessage(int zone);

// The dialog's caption for an axis: "X Axis Parameter set(PULSE)", with "Y" as first character for Y.
std::string parameterCaption(Axis axis);

// Whether the two methods of kTwoAxisOriginMethods can be chosen: only with the two-axis pulse module
// ("Pulse 2", module kind 1).
bool twoAxisOriginMethodsAvailable(const ModelSelection& model);

// The form of the dialog as the editor reads and fills it.
class ParamEditorScreen {
  public:
    virtual ~ParamEditorScreen() = default;
    virtual ParamScreen takeScreen() const = 0;
    virtual void showScreen(const ParamScreen& screen) = 0;
    // Puts the focus on a number field (after its validation message) and selects its text.
    virtual void focusField(ParamField field) = 0;
};

// One open parameter editor: the axis it was opened for, the records, the port factory, the clock and
// messages of its transfers (TransferEnvironment), its form and its progress bar and status line.
class AxisParamEditor {
  public:
    AxisParamEditor(Axis axis, TransferEnvironment environment, ParamEditorScreen& screen,
                    ProgressOwner& progress);

    Axis axis() const { return axis_; }

    // The opening: the form from the axis's parameters, the bar's range 0..1 at position 0.
    void start();
    // OK: validates, stores into the axis's parameters, says "Parameter setting is completed.".
    // True when everything was stored. The dialog stays open either way.
    bool ok();
    // Write: refused offline and while monitoring runs; validates, stores into the send copy and
    // sends it. True when the transfer completed. The axis's parameters are not touched.
    bool write();
    // Read: refused offline and while monitoring runs; reads the module's set and, when the read
    // completed, stores it into the axis's parameters and refills the form. True when it completed.
    bool read();

    // Write and Read in halves, for a window that runs the exchanges on the line's own thread: the
    // checks (and for Write the form into the send copy) on the window's thread, the transfer on
    // `environment` and `progress` on the line's, and for Read the refilled form on the window's again.
    bool prepareWrite();
    bool transmit(TransferEnvironment environment, ProgressOwner& progress) const;
    bool prepareRead();
    bool receive(TransferEnvironment environment, ProgressOwner& progress) const;
    void showReceived() { fill(); }

    // What the last Write stored to send (the defaults before any Write).
    const AxisParameters& sendCopy() const { return sendCopy_; }

  private:
    // Validates the form and stores it into `destination`; false (its message shown) when a field or a
    // zone failed.
    bool takeForm(AxisParameters& destination);
    void fill();

    Axis axis_;
    TransferEnvironment environment_;
    ParamEditorScreen& screen_;
    ProgressOwner& progress_;
    AxisParameters sendCopy_;
};

}  // namespace axiora
