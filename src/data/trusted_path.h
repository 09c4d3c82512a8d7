// The file a name leads to, with its symbolic links followed by the program itself and only where
// the system's strict rule for shared folders would follow them: in a sticky folder that everyone may
// write (such as /tmp), a link that belongs neither to this user nor to the folder's owner is not
// followed, so that nobody can make the program replace or read a file through a link planted there.
// Every folder of the name is resolved this way, not only its last part.
#pragma once

#include <filesystem>
#include <optional>

#include "data/file_failure.h"

namespace axiora {

struct TrustedPath {
    std::filesystem::path path;  // absolute, free of links (its last part may not exist)
    bool viaLink = false;        // the last part was reached through a link
};

// The path `file` leads to, or nothing (`why`: UntrustedLink naming the link, LinkLoop, or the
// system's error reading a link).
std::optional<TrustedPath> followTrustedLinks(const std::filesystem::path& file, FileFailure& why);

}  // namespace axiora
