// Putting a fully written file in the place of another: the last step of a save. On POSIX systems a
// rename replaces the target at once, even while another program has it open (that program keeps
// reading the old content), and even when the file itself is read-only (the folder's permissions
// decide). On Windows a file another program holds open cannot be replaced, nor a read-only one: the
// call then fails and both files stay as they were. A save that must not replace read-only files
// checks that itself, before it writes anything.
#pragma once

#include <filesystem>
#include <system_error>

namespace axiora {

// Moves `replacement` to the name `target`, replacing a file already there, in one step (both
// names in the same folder). An empty error code when it is done; on failure the target is
// untouched and `replacement` is still there for the caller to remove.
std::error_code replaceFile(const std::filesystem::path& replacement, const std::filesystem::path& target);

}  // namespace axiora
