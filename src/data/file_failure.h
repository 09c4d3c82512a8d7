// How an operation on a file ended and, when it failed, why: the result that the commands act on,
// the cause that their message names, and the words of each. The windows and the command line show
// the same causes, each in its own layout (fileMessage here, the command line's own in cli/).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "resources/strings.h"

namespace axiora {

enum class FileResult {
    Done,
    Cancelled,     // the user closed the file dialog; nothing changed
    CannotOpen,    // missing, not a plain file, or not readable
    TooShort,      // fewer than 7584 bytes: nothing is loaded
    ReadFailed,    // a read error although the file is long enough
    CannotCreate,  // the file or its temporary twin cannot be created (folder or file not writable)
    WriteFailed,   // writing or replacing failed; the previous file is untouched
};

enum class FileCause {
    None,
    NoSuchFile,
    NoSuchFolder,
    Folder,
    Fifo,
    Device,
    Socket,
    NotAFile,  // some other kind that is not an ordinary file
    LinkLoop,
    DanglingLink,
    UntrustedLink,  // another user's link in a shared sticky folder (in `place`): not followed
    NoNewFiles,     // the folder exists but takes no new files (as /proc)
    NameTooLong,
    AccessDenied,
    ReadOnlyFileSystem,
    DiskFull,
    SizeLimit,        // the process's file-size limit
    TooLarge,         // larger than the reader takes (`limit` bytes)
    NoCopyElsewhere,  // an in-place rewrite was needed, and no copy could be kept first (in `place`)
    ContentKept,      // an in-place rewrite failed and could not be undone: the old bytes are in `place`
    System,           // another error of the system (`error`)
};

struct FileFailure {
    FileCause cause = FileCause::None;
    std::filesystem::path file;  // the file as it was named (not a link's target)
    std::error_code error;       // the system's error behind the cause, when there was one
    std::filesystem::path
        place;                 // NoCopyElsewhere: the folder; ContentKept: the copy; UntrustedLink: the link
    std::uintmax_t limit = 0;  // TooLarge: the most bytes taken
};

FileFailure failureWith(FileCause cause, std::error_code error = {}, std::filesystem::path place = {});
// The failure a system error stands for.
FileFailure failureOf(const std::error_code& error);
// The failure of finding something other than an ordinary file; Missing is NoSuchFile.
FileFailure failureOfKind(std::filesystem::file_type type);

// The message a result shows; none for Done and Cancelled.
std::optional<TextId> fileResultText(FileResult result);
// The cause as a sentence; empty for None.
std::string fileCauseText(const FileFailure& failure);
// `headline` and, on the next line, the cause (when one is known).
std::string withCause(std::string headline, const FileFailure& failure);

// The message box of a failed result: its message, the cause, and the file on the last line.
// Empty for Done and Cancelled.
std::string fileMessage(FileResult result, const FileFailure& failure);

// A path as text for a message (UTF-8 where the system's names are).
std::string pathText(const std::filesystem::path& path);

}  // namespace axiora
