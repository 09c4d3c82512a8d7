#include "data/file_output.h"

#include <array>
#include <cstdlib>
#include <string>
#include <system_error>

#include "data/temporary_names.h"
#include "data/trusted_path.h"
#include "platform/file_io.h"
#include "platform/file_replace.h"

namespace axiora {
namespace fs = std::filesystem;
using platform::FileHandle;

namespace {

// Fresh random names practically never meet a taken one; a few tries cover the rare case, and
// names left behind by a killed program never stand in the way.
constexpr int kNameTries = 16;

// A copy that could not be put back is renamed to end so: no later save takes it for a leftover.
constexpr std::string_view kKeptEnd = ".kept";

// A new file of a fresh name in `folder`, created only if the name was free.
std::optional<fs::path> createTemporary(
    const fs::path& folder, std::string_view prefix, FileHandle& handle, std::error_code& error,
    platform::NewFileAccess access = platform::NewFileAccess::UserDefault) {
    for (int i = 0; i < kNameTries; ++i) {
        fs::path candidate = folder / temporaryName(prefix);
        handle = platform::createNewFile(candidate, error, access);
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

// The system's temporary folder, or the name it was given by when that is no folder (for the
// message).
fs::path temporaryFolder(std::error_code& error) {
    fs::path folder = fs::temp_directory_path(error);
    if (error) {
        for (const char* variable : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"}) {
            const char* value = std::getenv(variable);
            if (value != nullptr && *value != '\0') {
                return fs::path(value);
            }
        }
    }
    return folder;
}

// The failure of creating a new file in `folder`: a folder that is there but takes no files (as
// /proc) says so, rather than that it does not exist.
FileFailure creationFailure(const fs::path& folder, const std::error_code& error) {
    FileFailure why = failureOf(error);
    if (why.cause == FileCause::NoSuchFile) {
        std::error_code ignored;
        why.cause = fs::is_directory(folder.empty() ? fs::path(".") : folder, ignored)
                        ? FileCause::NoNewFiles
                        : FileCause::NoSuchFolder;
    }
    return why;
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
        why = creationFailure(folder, error);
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

// The bytes written over the content of `target` itself (open and locked in `file`), which keeps
// the file as it is in every other way. Its content is copied first, for the user's eyes only, and
// put back if the rewrite fails.
FileResult rewriteInPlace(const fs::path& target, FileHandle& file, std::span<const std::uint8_t> bytes,
                          FileFailure& why) {
    std::error_code error;
    const fs::path folder = target.parent_path();
    const bool beside = platform::mayWrite(folder);
    const fs::path copyFolder = beside ? folder : temporaryFolder(error);
    FileHandle copy;
    std::optional<fs::path> copyFile;
    if (!error) {
        copyFile = createTemporary(copyFolder, beside ? kCopyBesidePrefix : kCopyPrefix, copy, error,
                                   platform::NewFileAccess::OwnerOnly);
    }
    if (copyFile) {
        error = file.seekTo(0);
        if (!error) {
            error = copyRest(file, copy);
        }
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
        std::uint64_t size = 0;
        if (!back) {
            back = copy.size(size);
        }
        if (!back) {
            back = file.resize(size);
        }
        if (!back) {
            back = file.sync();
        }
        copy.close();
        if (back) {
            fs::path kept = *copyFile;
            kept.replace_extension(kKeptEnd);
            std::error_code renameError;
            fs::rename(*copyFile, kept, renameError);
            why = failureWith(FileCause::ContentKept, error, renameError ? *copyFile : kept);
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
    const std::optional<TrustedPath> trusted = followTrustedLinks(file, why);
    if (!trusted) {
        return std::nullopt;
    }
    std::error_code error;
    const fs::file_status status = fs::symlink_status(trusted->path, error);
    switch (status.type()) {
        case fs::file_type::regular:
            return trusted->path;
        case fs::file_type::not_found: {
            if (trusted->viaLink) {
                why.cause = FileCause::DanglingLink;
                return std::nullopt;
            }
            // A new name: its folder must be there.
            std::error_code ignored;
            if (!fs::is_directory(fs::status(trusted->path.parent_path(), ignored))) {
                why.cause = FileCause::NoSuchFolder;
                return std::nullopt;
            }
            return trusted->path;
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

// The target opened and locked, once the name still leads to the file that was locked (a save
// that held the lock before may have renamed a new file into its place meanwhile).
FileHandle lockTarget(const fs::path& target, std::error_code& error) {
    // Each try follows a save that replaced the file meanwhile; past this many, a file system whose
    // names do not match their open files is taken at its word rather than waited on for ever.
    constexpr int kLockTries = 1000;
    for (int i = 1;; ++i) {
        FileHandle file = platform::openOrdinaryFile(target, true, error);
        if (!file.isOpen()) {
            return file;
        }
        error = platform::lockExclusive(file);
        if (error || i == kLockTries || platform::namesOpenFile(target, file)) {
            return error ? FileHandle() : std::move(file);
        }
    }
}

FileResult cannotOpen(const std::error_code& error, FileFailure& why) {
    why = error == std::errc::invalid_argument ? failureOfKind(fs::file_type::unknown) : failureOf(error);
    return FileResult::CannotCreate;
}

FileResult saveWhole(const fs::path& file, std::span<const std::uint8_t> bytes, FileFailure& why) {
    const platform::FileSizeSignalHold hold;
    const std::optional<fs::path> target = outputTarget(file, why);
    if (!target) {
        return FileResult::CannotCreate;
    }
    const fs::path folder = target->parent_path();
    std::error_code error;
    const bool replacing = fs::is_regular_file(fs::symlink_status(*target, error));
    if (!replacing) {
        removeLeftovers(folder, {kTemporaryPrefix});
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
    const bool mayRename = !linked && platform::mayWrite(folder);
    // Held until the file is replaced or rewritten: another save of the program waits meanwhile.
    // (A file that cannot be opened, as one without read permission, is still replaced by a rename.)
    FileHandle locked;
    if (!mayRename || platform::kRenameReplacesOpenFiles) {
        locked = lockTarget(*target, error);
    }
    if (!locked.isOpen() && !mayRename) {
        return cannotOpen(error, why);
    }
    removeLeftovers(folder, {kTemporaryPrefix, kCopyBesidePrefix});
    if (mayRename) {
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
        if (!locked.isOpen()) {
            locked = lockTarget(*target, error);
        }
        if (!locked.isOpen()) {
            return cannotOpen(error, why);
        }
    }
    std::error_code ignored;
    removeLeftovers(temporaryFolder(ignored), {kCopyPrefix});
    why = {};
    return rewriteInPlace(*target, locked, bytes, why);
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
