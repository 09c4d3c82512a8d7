// The resource ids of the print selection dialog's controls, which are their objectNames, and the id
// of each control the selection logic names.
#pragma once

#include <array>

#include "printing/print_select.h"

namespace axiora::print_select_id {

inline constexpr int kDialog = 187;
inline constexpr int kFileName = 6037;
inline constexpr int kModuleName = 6036;
inline constexpr int kXParameter = 6028;
inline constexpr std::array<int, 4> kXUnits{6038, 6039, 6040, 6041};  // pulse, mm, inch, degree
inline constexpr int kYParameter = 6029;
inline constexpr std::array<int, 4> kYUnits{6042, 6043, 6044, 6045};
inline constexpr int kXPosition = 6030;
inline constexpr int kXFrom = 6046;
inline constexpr int kXTo = 6048;
inline constexpr int kXFromText = 6056;
inline constexpr int kXToText = 6057;
inline constexpr int kYPosition = 6031;
inline constexpr int kYFrom = 6049;
inline constexpr int kYTo = 6050;
inline constexpr int kYFromText = 6053;
inline constexpr int kYToText = 6054;
inline constexpr int kSpeed = 6032;
inline constexpr int kPrintSetup = 57606;
inline constexpr int kPrintToPdf = 6062;
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;

// The id of each control the logic names; a switch, so that a control added there without an id
// here does not build.
constexpr int controlId(PrintSelectControl control) {
    using enum PrintSelectControl;
    // clang-format off
    switch (control) {
        case FileName: return kFileName;
        case ModuleName: return kModuleName;
        case XParameter: return kXParameter;
        case XUnitPulse: return kXUnits[0];
        case XUnitMm: return kXUnits[1];
        case XUnitInch: return kXUnits[2];
        case XUnitDegree: return kXUnits[3];
        case YParameter: return kYParameter;
        case YUnitPulse: return kYUnits[0];
        case YUnitMm: return kYUnits[1];
        case YUnitInch: return kYUnits[2];
        case YUnitDegree: return kYUnits[3];
        case XPosition: return kXPosition;
        case XFrom: return kXFrom;
        case XTo: return kXTo;
        case XFromText: return kXFromText;
        case XToText: return kXToText;
        case YPosition: return kYPosition;
        case YFrom: return kYFrom;
        case YTo: return kYTo;
        case YFromText: return kYFromText;
        case YToText: return kYToText;
        case Speed: return kSpeed;
    }
    // clang-format on
    return 0;
}

}  // namespace axiora::print_select_id
