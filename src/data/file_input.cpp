/*
 * Reads the beginning of a named file into memory once the name has proved to lead to an ordinary
 * file. readFileStart hands the work to readStart, which has ordinaryFile resolve and check the
 * path before anything is opened, then reads until the limit or the end of the file.
 */
#include "data/file_input.h"

#include <algorithm>
#include <optional>
#include <span>
#include <system_error>

#include "data/trusted_path.h"
#include "platform/file_io.h"

namespace axiora {
namespace fs = std::filesystem;

namespace {

// The ordinary file `file` leads to, or nothing (`why` says why it is not one that may be opened).
std::optional<fs::path> ordinaryFile(const fs::path& file, FileFailure& why) {
    const std::optional<TrustedPath> trusted = followTrustedLinks(file, why);
    if (!trusted) {
        return std::nullopt;
    }
    std::error_code error;
    // The links are already followed, so symlink_status looks at the path itself; a link still
    // found here falls to the default case and is refused.
    const fs::file_status status = fs::symlink_status(trusted->path, error);
    switch (status.type()) {
        case fs::file_type::regular:
            return trusted->path;
        case fs::file_type::not_found:
            if (trusted->viaLink) {
                why = failureWith(FileCause::DanglingLink, error);
            } else {
                // A folder of the path that is a file: "no such folder".
                why = error ? failureOf(error) : failureWith(FileCause::NoSuchFile);
            }
            return std::nullopt;
        // The kind could not be found out, for instance for want of permission on a folder;
        // `error` holds the reason.
        case fs::file_type::none:
            why = failureOf(error);
            return std::nullopt;
        default:
            why = failureOfKind(status.type());
            return std::nullopt;
    }
}

FileResult readStart(const fs::path& file, std::size_t limit, std::string& bytes, std::uintmax_t& size,
                     FileFailure& why) {
    // Cleared first, so that an early return leaves no bytes, size or cause of an earlier call
    // behind.
    bytes.clear();
    size = 0;
    why = {};
    const std::optional<fs::path> ordinary = ordinaryFile(file, why);
    if (!ordinary) {
        return FileResult::CannotOpen;
    }
    std::error_code error;
    platform::FileHandle handle = platform::openOrdinaryFile(*ordinary, false, error);
    if (!handle.isOpen()) {
        // causeOf would turn invalid_argument into System; the unknown kind makes it NotAFile
        // instead.
        why = error == std::errc::invalid_argument ? failureOfKind(fs::file_type::unknown) : failureOf(error);
        return FileResult::CannotOpen;
    }
    std::uint64_t length = 0;
    error = handle.size(length);
    size = length;
    // With a limit of 7584, a file of 100 bytes gets a buffer of 100. If the length cannot be had,
    // the buffer takes the whole limit and the loop finds the end.
    bytes.resize(std::min<std::uintmax_t>(limit, error ? limit : size));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        std::size_t got = 0;
        const auto free =
            std::span(reinterpret_cast<std::uint8_t*>(bytes.data()) + filled, bytes.size() - filled);
        if (const std::error_code readError = handle.read(free, got)) {
            bytes.clear();
            why = failureOf(readError);
            return FileResult::ReadFailed;
        }
        // One read may give fewer bytes than asked for, so only a read of nothing means the end.
        if (got == 0) {
            break;
        }
        filled += got;
    }
    // Cuts off the unfilled tail. A short file is still Done, so the caller must check how many
    // bytes came.
    bytes.resize(filled);
    return FileResult::Done;
}

}  // namespace

FileResult readFileStart(const fs::path& file, std::size_t limit, std::string& bytes, std::uintmax_t& size,
                         FileFailure& why) {
    const FileResult result = readStart(file, limit, bytes, size, why);
    // Set last, because readStart replaces the whole of `why` on its way.
    why.file = file;
    return result;
}

}  // namespace axiora
