// What the program knows of the module it talks to: the access path, the slot, the module kind and
// type, and whether an online or offline selection is in force.
#pragma once

#include <cstdint>
#include <string>

namespace axiora {

enum class AccessPath : std::int32_t { Direct = 0, ViaCpu = 1 };

inline constexpr std::uint8_t kOnlineSelected = 0xAA;
inline constexpr std::int32_t kInvalidSlot = 100;
inline constexpr std::uint16_t kM90Px2Mark = 23;

struct ModelSelection {
    AccessPath accessPath = AccessPath::Direct;
    std::int32_t slot = 0;                 // 0..11; 100 marks an invalid choice
    std::uint8_t onlineSelected = 0;       // 0xAA once a detection ran to its end
    std::uint8_t offlineSelected = 0;      // 1 after an Offline Model Set
    std::uint8_t moduleKind = 0;           // 0 "Pulse 1", 1 "Pulse 2", 3 "Analog"; non-zero = two axes
    std::uint16_t moduleTypeCode = 0;      // of the identified module; the commands and printing read it
    std::uint16_t m90Px2Mark = 0;          // 23 once an M90-PX2 was identified
    std::uint8_t cpuKind = 0;              // via-CPU: 0 TA60, 1 TC100
    std::string versionText;               // two version characters with "." between: "2.5"
    std::int32_t lastFoundSlot = 0;        // the highest slot the slot scan found a module in
    std::string cpuTypeText;               // status bar pane 2 on the direct path
    std::string moduleKindText;            // status bar pane 3 on the direct path
    std::uint8_t previousOfflineKind = 0;  // the kind the last Offline Model Set confirmed

    bool viaCpu() const { return accessPath == AccessPath::ViaCpu; }
    bool twoAxes() const { return moduleKind != 0; }
};

}  // namespace axiora
