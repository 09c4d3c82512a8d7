#include "platform/file_replace.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#endif

namespace axiora {

std::error_code replaceFile(const std::filesystem::path& replacement, const std::filesystem::path& target) {
#ifdef _WIN32
    // No copying fallback (it would not be one step), and the move is on disk when the call returns.
    if (MoveFileExW(replacement.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    return {static_cast<int>(GetLastError()), std::system_category()};
#else
    if (std::rename(replacement.c_str(), target.c_str()) == 0) {
        return {};
    }
    return {errno, std::generic_category()};
#endif
}

}  // namespace axiora
