// The names of the program's temporary files, and the removal of those that a killed run left. A
// name holds the number of the process that made it, so that a later run can tell a leftover of a
// dead process from the file of a save still in progress.
//
//   .axiora-save-<process>-<16 random hex digits>.tmp      the new content, beside the target
//   .axiora-previous-<process>-<hex>.tmp                    the old content of an in-place rewrite
//   axiora-previous-<process>-<hex>.tmp                     the same, in the temporary folder
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace axiora {

inline constexpr std::string_view kTemporaryPrefix = ".axiora-save-";
inline constexpr std::string_view kCopyBesidePrefix = ".axiora-previous-";
inline constexpr std::string_view kCopyPrefix = "axiora-previous-";

// A fresh name of this process with `prefix`.
std::string temporaryName(std::string_view prefix);

// Removes from `folder` the temporary files and copies that an earlier run of the program left
// when it was killed: names of the given prefixes, ordinary files of this user, older than this run,
// made by a process that has ended. Those of other users and of saves in progress stay.
void removeLeftovers(const std::filesystem::path& folder, std::initializer_list<std::string_view> prefixes);

}  // namespace axiora
