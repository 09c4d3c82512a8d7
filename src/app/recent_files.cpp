/*
 * List operations that return the new list and compare names exactly, so two spellings of one path
 * count as two files.
 */
#include "app/recent_files.h"

#include <algorithm>

namespace axiora {

std::vector<std::string> withRecentFile(std::vector<std::string> list, const std::string& file) {
    if (file.empty()) {
        return list;
    }
    // Removed first so it cannot appear twice: from A B C D, noting C gives C A B D, and noting E
    // gives E A B C.
    list = withoutRecentFile(std::move(list), file);
    list.insert(list.begin(), file);
    if (list.size() > kRecentFileCount) {
        list.resize(kRecentFileCount);
    }
    return list;
}

std::vector<std::string> withoutRecentFile(std::vector<std::string> list, const std::string& file) {
    std::erase(list, file);
    return list;
}

std::vector<std::string> recentFilesFrom(const std::vector<std::string>& stored) {
    std::vector<std::string> list;
    for (const std::string& file : stored) {
        if (!file.empty() && std::find(list.begin(), list.end(), file) == list.end() &&
            list.size() < kRecentFileCount) {
            list.push_back(file);
        }
    }
    return list;
}

}  // namespace axiora
