// The few file operations of the system that the standard library does not offer: a file created
// only if its name is free, every byte of a write accounted for, data forced to the disk, owner and
// permissions carried over, and a write past the process's file-size limit that fails instead of
// ending the program (the rename that replaces a target is file_replace.h's), an exclusive lock on
// a file being rewritten, and the rules of whose files and links may be trusted. POSIX and Windows
// each have their branch in file_io.cpp; every error comes back as a std::error_code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <system_error>

namespace axiora::platform {

// An open file; closed when it goes (use close() where its error matters).
class FileHandle {
  public:
    FileHandle() = default;
    // Takes over a handle of the system's C library (a file descriptor).
    explicit FileHandle(int handle) : handle_(handle) {}
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool isOpen() const { return handle_ >= 0; }
    int native() const { return handle_; }

    // Writes every byte at the current position, or fails.
    std::error_code writeAll(std::span<const std::uint8_t> bytes);
    // Reads up to `buffer.size()` bytes; `got` is 0 at the end of the file.
    std::error_code read(std::span<std::uint8_t> buffer, std::size_t& got);
    std::error_code seekTo(std::uint64_t offset);
    // The length of the open file.
    std::error_code size(std::uint64_t& bytes) const;
    std::error_code resize(std::uint64_t size);
    // The file's data on the disk, not only in the system's buffers.
    std::error_code sync();
    std::error_code close();

  private:
    int handle_ = -1;
};

// Who may read a new file: anyone the user's defaults allow, or the user alone (a copy of another
// file's content, which must not be readable by more people than the file itself was).
enum class NewFileAccess { UserDefault, OwnerOnly };

// Creates `file` for writing (and reading back) only if nothing of that name exists; fails with file_exists
// otherwise. The permissions are set at creation, before any byte is in it.
FileHandle createNewFile(const std::filesystem::path& file, std::error_code& error,
                         NewFileAccess access = NewFileAccess::UserDefault);

// Opens an existing ordinary file for reading (and writing). It never waits on a FIFO or a device,
// takes no terminal as its own and does not follow a symbolic link in the last place of the name
// (the caller resolves links by its own rules first); anything but an ordinary file fails with
// invalid_argument.
FileHandle openOrdinaryFile(const std::filesystem::path& file, bool forWriting, std::error_code& error);

// Opens `file` for appending a stream of lines (a trace): an ordinary file is emptied, a new name is
// created; anything else fails with invalid_argument before a byte is written, and a FIFO is never
// waited on. No symbolic link is followed in the last place of the name.
FileHandle openStreamFile(const std::filesystem::path& file, std::error_code& error);

// Whether a rename may replace a file that a program holds open: on POSIX systems it may (the holder
// keeps the old content); on Windows it fails, so a save that is to rename over a file must not hold
// it open, and a rename there cannot meet a rewrite in progress anyway.
#if defined(_WIN32)
inline constexpr bool kRenameReplacesOpenFiles = false;
#else
inline constexpr bool kRenameReplacesOpenFiles = true;
#endif

// Waits until this process holds the only lock on the open file; the lock goes with the handle.
// Every save of the program takes it, so two of them never write one file at the same time.
std::error_code lockExclusive(FileHandle& file);

// True when `path` names the very file that is open in `file` (after a rename it may not).
bool namesOpenFile(const std::filesystem::path& path, const FileHandle& file);

// True when the system would follow the symbolic link `link` for this process in the strict mode of
// shared folders: a link in a folder that everyone may write and that is sticky (as /tmp) is followed
// only when it belongs to this user or to the folder's owner. Elsewhere every link is followed.
bool mayFollowLink(const std::filesystem::path& link);

// True when the file (not a link's target) belongs to the user this process runs as.
bool ownedByThisUser(const std::filesystem::path& file);

// Makes a standard stream carry bytes as they are (Windows would otherwise turn "\n" into "\r\n"
// and stop reading at a Ctrl+Z); nothing to do elsewhere.
void useBinaryMode(std::FILE* stream);

// This process's number, and whether a process of that number is running (of any user).
std::uint64_t thisProcessId();
bool processRunning(std::uint64_t id);

// When this program started, on the clock of the files' times: a temporary file of the program
// older than this was left by an earlier run.
std::filesystem::file_time_type programStart();

// True when `path` names the file open as the standard output (1) or input (0) of this process, as
// /dev/stdout does, whatever it is (a pipe, a terminal, a file).
bool namesStandardStream(const std::filesystem::path& path, int stream);

// Gives `file` the owner, group and permissions of `model`. Fails (and changes nothing of the owner)
// where the system does not let this user give them.
std::error_code takeOwnerAndMode(FileHandle& file, const std::filesystem::path& model);

// Writes the folder's entries to the disk, so that a rename in it lasts (where the system allows).
void syncFolder(const std::filesystem::path& folder);

// True when this process may write `path` (a file, or a folder to create names in).
bool mayWrite(const std::filesystem::path& path);

// While it lives, a write of this thread past the process's file-size limit fails with
// file_too_large instead of ending the process by its signal.
class FileSizeSignalHold {
  public:
    FileSizeSignalHold();
    ~FileSizeSignalHold();
    FileSizeSignalHold(const FileSizeSignalHold&) = delete;
    FileSizeSignalHold& operator=(const FileSizeSignalHold&) = delete;

  private:
    bool held_ = false;  // the signal was not held before
};

}  // namespace axiora::platform
