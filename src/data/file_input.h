// Reading a file the program was named: only an ordinary file (a symbolic link is followed to one
// where data/trusted_path.h trusts it) is opened, so that a FIFO or a device never holds the program up or
// feels it opened, and only as many bytes are read as the reader can use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "data/file_failure.h"

namespace axiora {

// Reads the first `limit` bytes of `file` into `bytes` (fewer when the file is shorter); `size`
// gets the file's whole length. Done, CannotOpen or ReadFailed; `why` names the cause of a failure.
FileResult readFileStart(const std::filesystem::path& file, std::size_t limit, std::string& bytes,
                         std::uintmax_t& size, FileFailure& why);

}  // namespace axiora
