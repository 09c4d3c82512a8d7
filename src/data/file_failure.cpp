/*
 * Turns a system error or a kind of file into a FileFailure, and a FileFailure into the words the
 * user reads. The way in is failureOf or failureOfKind, or failureWith where the caller already
 * knows the cause. The way out is fileMessage, which puts the headline of a FileResult, the
 * sentence of the cause and the file's path together. Nothing is shared between calls: all that a
 * message needs travels in the FileFailure, so whoever fills it must also set the fields its cause
 * relies on.
 */
#include "data/file_failure.h"

#include <cerrno>
#include <utility>

namespace axiora {
namespace fs = std::filesystem;

namespace {

// Comparing with std::errc goes through the portable error conditions, so a code of the system's
// own category matches as well as a generic one. A code that matches none of the tests becomes
// System, whose sentence is the system's own message. A success code would end up there too, which
// is why failureOf tests for it first.
FileCause causeOf(const std::error_code& error) {
    using std::errc;
    if (error == errc::no_such_file_or_directory) {
        return FileCause::NoSuchFile;
    }
    if (error == errc::not_a_directory) {
        return FileCause::NoSuchFolder;
    }
    if (error == errc::is_a_directory) {
        return FileCause::Folder;
    }
    if (error == errc::too_many_symbolic_link_levels) {
        return FileCause::LinkLoop;
    }
    if (error == errc::filename_too_long) {
        return FileCause::NameTooLong;
    }
    if (error == errc::permission_denied || error == errc::operation_not_permitted) {
        return FileCause::AccessDenied;
    }
    if (error == errc::read_only_file_system) {
        return FileCause::ReadOnlyFileSystem;
    }
    if (error == errc::no_space_on_device) {
        return FileCause::DiskFull;
    }
#ifdef EDQUOT
    // A disk quota used up is a full disk to the user.
    if (error == std::error_code(EDQUOT, std::generic_category())) {
        return FileCause::DiskFull;
    }
#endif
    if (error == errc::file_too_large) {
        return FileCause::SizeLimit;
    }
    return FileCause::System;
}

}  // namespace

// Leaves `file` empty and `limit` at 0. A caller with the cause TooLarge has to set `limit`
// itself, because fileCauseText prints it.
FileFailure failureWith(FileCause cause, std::error_code error, fs::path place) {
    FileFailure failure;
    failure.cause = cause;
    failure.error = error;
    failure.place = std::move(place);
    return failure;
}

FileFailure failureOf(const std::error_code& error) {
    FileFailure failure;
    // An empty error code gives None, so an error can be passed on without testing it first.
    failure.cause = error ? causeOf(error) : FileCause::None;
    failure.error = error;
    return failure;
}

// No system error lies behind a kind, so `error` stays empty and the cause is never System, which
// would need its message.
FileFailure failureOfKind(fs::file_type type) {
    FileFailure failure;
    switch (type) {
        case fs::file_type::not_found:
            failure.cause = FileCause::NoSuchFile;
            break;
        case fs::file_type::directory:
            failure.cause = FileCause::Folder;
            break;
        case fs::file_type::fifo:
            failure.cause = FileCause::Fifo;
            break;
        case fs::file_type::block:
        case fs::file_type::character:
            failure.cause = FileCause::Device;
            break;
        case fs::file_type::socket:
            failure.cause = FileCause::Socket;
            break;
        case fs::file_type::regular:
            failure.cause = FileCause::None;
            break;
        // Also takes symlink, unknown and none. readFileStart passes unknown on purpose to get
        // NotAFile.
        default:
            failure.cause = FileCause::NotAFile;
            break;
    }
    return failure;
}

std::optional<TextId> fileResultText(FileResult result) {
    switch (result) {
        case FileResult::Done:
        case FileResult::Cancelled:
            return std::nullopt;
        // Failing to open and failing to read share one headline, as do creating and writing
        // below; only the cause line tells them apart.
        case FileResult::CannotOpen:
        case FileResult::ReadFailed:
            return TextId::CannotOpenFile;
        case FileResult::TooShort:
            return TextId::FileTooShort;
        case FileResult::CannotCreate:
        case FileResult::WriteFailed:
            return TextId::CannotMakeFile;
    }
    // The switch has no default, so a compiler can warn when a new result is not handled; this
    // line serves only a value outside the enumeration.
    return std::nullopt;
}

std::string pathText(const fs::path& path) {
    // In C++20 u8string gives char8_t units, which do not convert to std::string by themselves.
    // They are copied one by one, so the UTF-8 bytes stay as they are.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Most causes are fixed sentences. The ones using fillText depend on a further field: `place`,
// `limit` or `error`. With TooLarge and a `limit` of 4096, for example, "4096" is the text filled
// in.
std::string fileCauseText(const FileFailure& failure) {
    switch (failure.cause) {
        case FileCause::None:
            return {};
        case FileCause::NoSuchFile:
            return std::string(text(TextId::FileCauseNoSuchFile));
        case FileCause::NoSuchFolder:
            return std::string(text(TextId::FileCauseNoSuchFolder));
        case FileCause::Folder:
            return std::string(text(TextId::FileCauseFolder));
        case FileCause::Fifo:
            return std::string(text(TextId::FileCauseFifo));
        case FileCause::Device:
            return std::string(text(TextId::FileCauseDevice));
        case FileCause::Socket:
            return std::string(text(TextId::FileCauseSocket));
        case FileCause::NotAFile:
            return std::string(text(TextId::FileCauseNotAFile));
        case FileCause::LinkLoop:
            return std::string(text(TextId::FileCauseLinkLoop));
        case FileCause::DanglingLink:
            return std::string(text(TextId::FileCauseDanglingLink));
        case FileCause::UntrustedLink:
            return fillText(TextId::FileCauseUntrustedLink, pathText(failure.place));
        case FileCause::NoNewFiles:
            return std::string(text(TextId::FileCauseNoNewFiles));
        case FileCause::NameTooLong:
            return std::string(text(TextId::FileCauseNameTooLong));
        case FileCause::AccessDenied:
            return std::string(text(TextId::FileCauseAccessDenied));
        case FileCause::ReadOnlyFileSystem:
            return std::string(text(TextId::FileCauseReadOnlyFileSystem));
        case FileCause::DiskFull:
            return std::string(text(TextId::FileCauseDiskFull));
        case FileCause::SizeLimit:
            return std::string(text(TextId::FileCauseSizeLimit));
        case FileCause::TooLarge:
            return fillText(TextId::FileCauseTooLarge, std::to_string(failure.limit));
        case FileCause::NoCopyElsewhere:
            return fillText(TextId::FileCauseNoCopyElsewhere, pathText(failure.place));
        case FileCause::ContentKept:
            return fillText(TextId::FileCauseContentKept, pathText(failure.place));
        case FileCause::System:
            return fillText(TextId::FileCauseSystem, failure.error.message());
    }
    return {};
}

std::string withCause(std::string headline, const FileFailure& failure) {
    const std::string cause = fileCauseText(failure);
    // Without a cause the headline stays one line, with no line break left at its end.
    if (!cause.empty()) {
        headline += '\n';
        headline += cause;
    }
    return headline;
}

std::string fileMessage(FileResult result, const FileFailure& failure) {
    const std::optional<TextId> headline = fileResultText(result);
    if (!headline) {
        return {};
    }
    // Gives three lines, or two when the cause is None. The last is `failure.file`, which none of
    // the functions above sets, so the caller must have stored it, as readFileStart does.
    return withCause(std::string(text(*headline)), failure) + "\n" + pathText(failure.file);
}

}  // namespace axiora
