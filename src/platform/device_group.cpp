/*
 * Reads a path's group id with stat and looks up its name in the group database.
 */
#include "platform/device_group.h"

#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#endif

namespace axiora {

std::optional<std::string> deviceGroupName(const std::string& path) {
#ifdef _WIN32
    (void)path;
    return std::nullopt;
#else
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    const group* owner = ::getgrgid(status.st_gid);
    if (owner == nullptr || owner->gr_name == nullptr) {
        return std::nullopt;
    }
    // Copied out, since a later lookup may overwrite getgrgid's result.
    return std::string(owner->gr_name);
#endif
}

}  // namespace axiora
