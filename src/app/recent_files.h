// The File menu's list of the files last opened or saved, newest first, as the profile keeps it
// between runs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace axiora {

inline constexpr std::size_t kRecentFileCount = 4;

// The list with `file` first: an entry naming the same file moves up instead of appearing twice,
// and the oldest entry beyond the fourth drops off. An empty name changes nothing.
std::vector<std::string> withRecentFile(std::vector<std::string> list, const std::string& file);

// The list without `file` (a listed file that could not be opened).
std::vector<std::string> withoutRecentFile(std::vector<std::string> list, const std::string& file);

// A list as read from the profile, oldest last: empty names and repeats dropped, at most four kept.
std::vector<std::string> recentFilesFrom(const std::vector<std::string>& stored);

}  // namespace axiora
