/*
 * Gives the start of a named file in two stages: the kind of the file is judged from its status
 * without opening it, and only an ordinary file is then opened and read until the buffer is full
 * or the data ends. Each stage turns its failure into a cause, which the public function completes
 * with the file's name.
 */
#include "data/file_input.h"

#include <algorithm>
#include <span>
#include <system_error>

#include "platform/file_io.h"

namespace axiora {
namespace fs = std::filesystem;

namespace {

// Why `file` is no ordinary file that can be opened, or None when it is one.
FileFailure checkOrdinary(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    switch (status.type()) {
        case fs::file_type::regular:
            return {};
        case fs::file_type::not_found: {
            std::error_code ignored;
            // The first status call follows links, so a link to nothing looks like a missing file;
            // symlink_status looks at the name itself and tells the two apart.
            if (fs::is_symlink(fs::symlink_status(file, ignored))) {
                return failureWith(FileCause::DanglingLink, error);
            }
            // A folder of the path that is a file: "no such folder".
            return error ? failureOf(error) : failureWith(FileCause::NoSuchFile);
        }
        case fs::file_type::none:
            return failureOf(error);
        default:
            return failureOfKind(status.type());
    }
}

FileResult readStart(const fs::path& file, std::size_t limit, std::string& bytes, std::uintmax_t& size,
                     FileFailure& why) {
    bytes.clear();
    size = 0;
    why = checkOrdinary(file);
    if (why.cause != FileCause::None) {
        return FileResult::CannotOpen;
    }
    std::error_code error;
    platform::FileHandle handle = platform::openOrdinaryFile(file, false, error);
    if (!handle.isOpen()) {
        // The file can change between the check and this open, so the open's own error is still
        // turned into a cause.
        why = error == std::errc::invalid_argument ? failureOfKind(fs::file_type::unknown) : failureOf(error);
        return FileResult::CannotOpen;
    }
    size = fs::file_size(file, error);
    // When the length is unknown, room for `limit` bytes is made and the loop finds the end. The
    // comparison is made in uintmax_t, so a huge length is not cut to size_t first.
    bytes.resize(std::min<std::uintmax_t>(limit, error ? limit : size));
    std::size_t filled = 0;
    // One read may bring fewer bytes than asked, so each goes on at `filled`; zero bytes mean the
    // file ended early.
    while (filled < bytes.size()) {
        std::size_t got = 0;
        const auto free =
            std::span(reinterpret_cast<std::uint8_t*>(bytes.data()) + filled, bytes.size() - filled);
        if (const std::error_code readError = handle.read(free, got)) {
            bytes.clear();
            why = failureOf(readError);
            return FileResult::ReadFailed;
        }
        if (got == 0) {
            break;
        }
        filled += got;
    }
    // Drops the zero bytes that resize put in and no read filled.
    bytes.resize(filled);
    return FileResult::Done;
}

}  // namespace

FileResult readFileStart(const fs::path& file, std::size_t limit, std::string& bytes, std::uintmax_t& size,
                         FileFailure& why) {
    const FileResult result = readStart(file, limit, bytes, size, why);
    // Set last, because readStart overwrites the whole of `why`.
    why.file = file;
    return result;
}

}  // namespace axiora
