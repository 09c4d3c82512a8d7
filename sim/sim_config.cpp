/*
 * Looks module kinds and request kinds up in fixed tables, from code to name and from name to
 * code. Every lookup scans from the top and returns the first match; names compare without regard
 * to case, identification characters exactly.
 */
#include "sim/sim_config.h"

#include <algorithm>
#include <cctype>

namespace axiora::sim {
namespace {

// A new kind needs a row here and a higher kRequestKindCount. A surplus row does not compile, but
// a missing one is filled with an empty name, which empty text would then match.
constexpr std::array<std::pair<RequestKind, std::string_view>, kRequestKindCount> kKindNames{{
    {RequestKind::Identification, "id"},
    {RequestKind::CpuIdentification, "cpu-id"},
    {RequestKind::SlotScan, "slot-scan"},
    {RequestKind::Status, "status"},
    {RequestKind::BlockRead, "read"},
    {RequestKind::BlockWrite, "write"},
    {RequestKind::WriteData, "write-data"},
    {RequestKind::Command, "command"},
    {RequestKind::CommandData, "command-data"},
    {RequestKind::Unknown, "unknown"},
}};

bool sameText(std::string_view a, std::string_view b) {
    // The sizes must agree first, since this form of std::equal would read past a shorter b. The
    // casts keep std::tolower from getting a negative value.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

ModuleKind moduleKindFor(char first, char second) {
    for (const ModuleKind& kind : kModuleKinds) {
        if (kind.first == first && kind.second == second) {
            return kind;
        }
    }
    return ModuleKind{first, second, "", 2, false};
}

std::optional<ModuleKind> moduleKindNamed(std::string_view name) {
    for (const ModuleKind& kind : kModuleKinds) {
        if (sameText(kind.name, name)) {
            return kind;
        }
    }
    return std::nullopt;
}

std::string_view requestKindName(RequestKind kind) {
    for (const auto& [known, name] : kKindNames) {
        if (known == kind) {
            return name;
        }
    }
    return "unknown";
}

std::optional<RequestKind> requestKindNamed(std::string_view name) {
    for (const auto& [kind, known] : kKindNames) {
        if (sameText(known, name)) {
            return kind;
        }
    }
    return std::nullopt;
}

}  // namespace axiora::sim
