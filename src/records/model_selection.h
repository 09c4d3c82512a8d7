// What the program knows of the module it talks to: the access path, the slot, the module kind and
// type, and whether an online or offline selection is in force.
#pragma once

#include <cstdint>
#include <string>

namespace axiora {

enum class AccessPath : std::int32_t { Direct = 0, ViaCpu = 1 };

// The CPU of the via-CPU path.
enum class CpuKind : std::uint8_t { Ta60 = 0, Tc100 = 1 };

inline constexpr std::int32_t kInvalidSlot = 100;

struct ModelSelection {
    AccessPath accessPath = AccessPath::Direct;
    std::int32_t slot = 0;                 // 0..11; 100 marks an invalid choice
    bool onlineSelected = false;           // once a detection ran to its end
    bool offlineSelected = false;          // after an Offline Model Set
    std::uint8_t moduleKind = 0;           // 0 "Pulse 1", 1 "Pulse 2", 3 "Analog"; non-zero = two axes
    std::uint16_t moduleTypeCode = 0;      // of the identified module; the commands and printing read it
    bool m90Px2 = false;                   // once an M90-PX2 was identified
    CpuKind cpuKind = CpuKind::Ta60;       // via-CPU
    std::string versionText;               // two version characters with "." between: "2.5"
    std::int32_t lastFoundSlot = 0;        // the highest slot the slot scan found a module in
    std::string cpuTypeText;               // status bar pane 2 on the direct path
    std::string moduleKindText;            // status bar pane 3 on the direct path
    std::uint8_t previousOfflineKind = 0;  // the kind the last Offline Model Set confirmed

    bool viaCpu() const { return accessPath == AccessPath::ViaCpu; }
    bool twoAxes() const { return moduleKind != 0; }
    bool operator==(const ModelSelection&) const = default;
};

}  // namespace axiora
