// Every file the program writes (documents, tables, printed pages) is written here, whole or not at
// all, by one rule:
// - an ordinary file or a new name in an existing folder is written; a symbolic link is followed to
//   the ordinary file it names, which is replaced while the link stays, where the link may be trusted
//   (data/trusted_path.h); anything else (a folder, a FIFO, a device, a link to nothing, a loop of
//   links, another user's link in a shared folder) is refused before anything is written;
// - the bytes go to a temporary file beside the target, created under a fresh name only if that name
//   is free (so two programs saving at once never share one), every write checked, forced to the
//   disk, then renamed over the target; on any failure the temporary file is removed and the
//   previous file is untouched;
// - a replaced file keeps its owner, group and permissions. Where that cannot be had by a rename
//   (the folder may not be written, the file has further hard links, or the system does not let this
//   user give the owner), the file is rewritten in place, after a copy of its content was kept beside
//   it (or, where its folder may not be written, in the system's temporary folder), readable by this
//   user alone; a rewrite that fails puts that content back;
// - an existing file is locked (exclusively) for the whole replacement or rewrite, so that two saves
//   of the program never write one file at once: the second waits for the first;
// - temporary files and copies that a killed earlier run of the program left (this user's, older
//   than this run) are removed.
// A write past the process's file-size limit fails like a full disk instead of ending the program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "data/file_failure.h"

namespace axiora {

// The file that writing `file` would replace or create (a symbolic link's target), or nothing when
// `file` may not be written (`why` says why).
std::optional<std::filesystem::path> outputTarget(const std::filesystem::path& file, FileFailure& why);

// Writes `bytes` as the whole content of `file`: Done, CannotCreate (refused, or no temporary file
// could be made; nothing written) or WriteFailed (the previous file is as it was); `why` names the
// cause of a failure.
FileResult saveFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                              FileFailure& why);
FileResult saveFileAtomically(const std::filesystem::path& file, std::string_view bytes, FileFailure& why);

}  // namespace axiora
