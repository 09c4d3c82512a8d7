// The resource ids of the axis parameter dialog's controls, which are their objectNames: the
// editor's fields, radio buttons and buttons by the names the editor gives them.
#pragma once

#include <array>
#include <cstddef>

#include "editors/param_editor_logic.h"

namespace axiora::param_dialog_id {

inline constexpr int kDialog = 9005;
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kWrite = 1001;
inline constexpr int kRead = 1002;
inline constexpr int kProgressBar = 1008;
inline constexpr int kStatusLine = 1052;

// The number fields, by ParamField.
// clang-format off
inline constexpr std::array<int, kParamFieldCount> kFields{
    1000,  // AccelTime
    1004,  // Backlash
    1013,  // BiasSpeed
    1010,  // DecelTime
    1037,  // JogHigh
    1038,  // JogLow
    1032,  // SpeedLimit
    1016,  // LowerLimit
    1029,  // PassTime
    1056,  // OriginAddress
    1058,  // OriginDwell
    1048,  // OriginHighSpeed
    1054,  // OriginLowSpeed
    1007,  // UpperLimit
    1080,  // Zone1End
    1078,  // Zone1Begin
    1084,  // Zone2End
    1082,  // Zone2Begin
    1088,  // Zone3End
    1086,  // Zone3Begin
    1090,  // Compensation
};

// The radio buttons of each group, by ParamGroup and then by index (0: no button).
inline constexpr std::array<std::array<int, kMaxGroupButtons>, kParamGroupCount> kGroupButtons{{
    {1023, 1024, 1025, 0},     // MCodeMode: With, After, None
    {1040, 1042, 6025, 6026},  // OriginMethod
    {1044, 1045, 0, 0},        // OriginDirection: Forward, Backward
    {1027, 1028, 0, 0},        // Rotation: Forward, Backward
    {1021, 1020, 0, 0},        // OutputDirection: B Type, A Type
}};
// clang-format on

constexpr int fieldId(ParamField field) {
    return kFields[static_cast<std::size_t>(field)];
}

constexpr int buttonId(ParamGroup group, std::size_t index) {
    return kGroupButtons[static_cast<std::size_t>(group)][index];
}

}  // namespace axiora::param_dialog_id
