#include "data/file_output.h"

#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

#include "platform/file_io.h"
#include "platform/file_replace.h"

namespace axiora {
namespace fs = std::filesystem;
using platform::FileHandle;

namespace {

// Fresh random names practically never meet a taken one; a few tries cover the rare case, and
// names left behind by a killed program never stand in the way.
constexpr int kNameTries = 16;

// Where a file that must be rewritten in place keeps a copy of its content meanwhile.
constexpr std::string_view kCopyPrefix = "axiora-previous-";

std::string randomName(std::string_view prefix) {
    std::random_device device;
    const std::uint64_t value = (std::uint64_t{device()} << 32) ^ device();
    std::array<char, 17> digits{};
    std::snprintf(digits.data(), digits.size(), "%016llx", static_cast<unsigned long long>(value));
    return std::string(prefix) + digits.data() + ".tmp";
}

// A new file of a fresh name in `folder`, created only if the name was free.
std::optional<fs::path> createTemporary(const fs::path& folder, std::string_view prefix, FileHandle& handle,
                                        std::error_code& error) {
    for (int i = 0; i < kNameTries; ++i) {
        fs::path candidate = folder / randomName(prefix);
        handle = platform::createNewFile(candidate, error);
        if (handle.isOpen()) {
            return candidate;
        }
        if (error != std::errc::file_exists) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void removeQuietly(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
}

// Copies what is left of `from` to `to`.
std::error_code copyRest(FileHandle& from, FileHandle& to) {
    std::array<std::uint8_t, 64 * 1024> buffer{};
    while (true) {
        std::size_t got = 0;
        if (const std::error_code error = from.read(buffer, got)) {
            return error;
        }
        if (got == 0) {
            return {};
        }
        if (const std::error_code error = to.writeAll(std::span(buffer.data(), got))) {
            return error;
        }
    }
}

enum class Replaced { Done, CannotCreate, WriteFailed, NeedsRewrite };

// The bytes into a temporary file beside `target`, renamed over it once they are on the disk.
// With `keepOwner` the temporary file takes the owner, group and permissions of the target first;
// NeedsRewrite when the system refuses that or the folder may not be written.
Replaced writeBesideAndRename(const fs::path& target, bool keepOwner, std::span<const std::uint8_t> bytes,
                              FileFailure& why) {
    const fs::path folder = target.parent_path();
    FileHandle handle;
    std::error_code error;
    const std::optional<fs::path> temporary = createTemporary(folder, kTemporaryPrefix, handle, error);
    if (!temporary) {
        if (keepOwner && error == std::errc::permission_denied) {
            return Replaced::NeedsRewrite;
        }
        why = failureOf(error);
        if (why.cause == FileCause::NoSuchFile) {
            why.cause = FileCause::NoSuchFolder;
        }
        return Replaced::CannotCreate;
    }
    if (keepOwner && platform::takeOwnerAndMode(handle, target)) {
        handle.close();
        removeQuietly(*temporary);
        return Replaced::NeedsRewrite;
    }
    error = handle.writeAll(bytes);
    if (!error) {
        error = handle.sync();
    }
    if (!error) {
        error = handle.close();
    }
    if (!error) {
        error = replaceFile(*temporary, target);
    }
    if (error) {
        handle.close();
        removeQuietly(*temporary);
        why = failureOf(error);
        return Replaced::WriteFailed;
    }
    platform::syncFolder(folder);
    return Replaced::Done;
}

// The bytes written over the content of `target` itself, which keeps the file as it is in every
// other way. Its content is copied to the temporary folder first and put back if the rewrite fails.
FileResult rewriteInPlace(const fs::path& target, std::span<const std::uint8_t> bytes, FileFailure& why) {
    std::error_code error;
    FileHandle file = platform::openOrdinaryFile(target, true, error);
    if (!file.isOpen()) {
        why = error == std::errc::invalid_argument ? failureOfKind(fs::file_type::unknown) : failureOf(error);
        return FileResult::CannotCreate;
    }

    const fs::path copyFolder = fs::temp_directory_path(error);
    FileHandle copy;
    std::optional<fs::path> copyFile;
    if (!error) {
        copyFile = createTemporary(copyFolder, kCopyPrefix, copy, error);
    }
    if (copyFile) {
        error = copyRest(file, copy);
        if (!error) {
            error = copy.sync();
        }
    }
    if (!copyFile || error) {
        copy.close();
        if (copyFile) {
            removeQuietly(*copyFile);
        }
        why = failureWith(FileCause::NoCopyElsewhere, error, copyFolder);
        return FileResult::CannotCreate;
    }

    error = file.seekTo(0);
    if (!error) {
        error = file.writeAll(bytes);
    }
    if (!error) {
        error = file.resize(bytes.size());
    }
    if (!error) {
        error = file.sync();
    }
    if (error) {
        why = failureOf(error);
        std::error_code back = file.seekTo(0);
        if (!back) {
            back = copy.seekTo(0);
        }
        if (!back) {
            back = copyRest(copy, file);
        }
        if (!back) {
            std::error_code sizeError;
            const std::uintmax_t size = fs::file_size(*copyFile, sizeError);
            back = sizeError ? sizeError : file.resize(size);
        }
        if (!back) {
            back = file.sync();
        }
        copy.close();
        if (back) {
            why = failureWith(FileCause::ContentKept, error, *copyFile);
        } else {
            removeQuietly(*copyFile);
        }
        return FileResult::WriteFailed;
    }
    copy.close();
    removeQuietly(*copyFile);
    if (const std::error_code closeError = file.close()) {
        why = failureOf(closeError);
        return FileResult::WriteFailed;
    }
    return FileResult::Done;
}

}  // namespace

namespace {

std::optional<fs::path> resolveOutput(const fs::path& file, FileFailure& why) {
    why = FileFailure();
    if (file.empty()) {
        why.cause = FileCause::NoSuchFile;
        return std::nullopt;
    }
    if (!file.has_filename()) {
        why.cause = FileCause::Folder;
        return std::nullopt;
    }
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file, error);
    switch (status.type()) {
        case fs::file_type::regular:
            return file;
        case fs::file_type::not_found: {
            // A new name: its folder must be there.
            const fs::path folder = file.parent_path();
            std::error_code ignored;
            if (!folder.empty() && !fs::is_directory(fs::status(folder, ignored))) {
                why.cause = FileCause::NoSuchFolder;
                return std::nullopt;
            }
            return file;
        }
        case fs::file_type::symlink: {
            fs::path resolved = fs::canonical(file, error);
            if (error) {
                why = failureOf(error);
                if (why.cause == FileCause::NoSuchFile || why.cause == FileCause::NoSuchFolder) {
                    why.cause = FileCause::DanglingLink;
                }
                return std::nullopt;
            }
            const fs::file_status linked = fs::status(resolved, error);
            if (!fs::is_regular_file(linked)) {
                why = failureOfKind(linked.type());
                return std::nullopt;
            }
            return resolved;
        }
        case fs::file_type::none:
            why = failureOf(error);
            return std::nullopt;
        default:
            why = failureOfKind(status.type());
            return std::nullopt;
    }
}

}  // namespace

std::optional<fs::path> outputTarget(const fs::path& file, FileFailure& why) {
    std::optional<fs::path> target = resolveOutput(file, why);
    why.file = file;
    return target;
}

namespace {

FileResult saveWhole(const fs::path& file, std::span<const std::uint8_t> bytes, FileFailure& why) {
    const platform::FileSizeSignalHold hold;
    const std::optional<fs::path> target = outputTarget(file, why);
    if (!target) {
        return FileResult::CannotCreate;
    }
    std::error_code error;
    const bool replacing = fs::is_regular_file(fs::status(*target, error));
    if (!replacing) {
        switch (writeBesideAndRename(*target, false, bytes, why)) {
            case Replaced::Done:
                return FileResult::Done;
            case Replaced::WriteFailed:
                return FileResult::WriteFailed;
            case Replaced::CannotCreate:
            case Replaced::NeedsRewrite:
                return FileResult::CannotCreate;
        }
    }
    // A file the user may not write stays as it is, although its folder may allow replacing it.
    if (!platform::mayWrite(*target)) {
        why.cause = FileCause::AccessDenied;
        return FileResult::CannotCreate;
    }
    // A rename would part a file from its further hard links.
    const std::uintmax_t links = fs::hard_link_count(*target, error);
    const bool linked = !error && links > 1;
    const fs::path folder = target->parent_path();
    if (!linked && platform::mayWrite(folder)) {
        switch (writeBesideAndRename(*target, true, bytes, why)) {
            case Replaced::Done:
                return FileResult::Done;
            case Replaced::CannotCreate:
                return FileResult::CannotCreate;
            case Replaced::WriteFailed:
                return FileResult::WriteFailed;
            case Replaced::NeedsRewrite:
                break;
        }
    }
    why = {};
    return rewriteInPlace(*target, bytes, why);
}

}  // namespace

FileResult saveFileAtomically(const fs::path& file, std::span<const std::uint8_t> bytes, FileFailure& why) {
    const FileResult result = saveWhole(file, bytes, why);
    why.file = file;
    return result;
}

FileResult saveFileAtomically(const fs::path& file, std::string_view bytes, FileFailure& why) {
    return saveFileAtomically(
        file, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), why);
}

}  // namespace axiora
