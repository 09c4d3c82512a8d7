// The few file operations of the system that the standard library does not offer: a file created
// only if its name is free, every byte of a write accounted for, data forced to the disk, owner and
// permissions carried over, and a write past the process's file-size limit that fails instead of
// ending the program (the rename that replaces a target is file_replace.h's). POSIX and Windows
// each have their branch in file_io.cpp; every error comes back as a std::error_code.
#pragma once

#include <cstddef>
#include <cstdint>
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
    std::error_code resize(std::uint64_t size);
    // The file's data on the disk, not only in the system's buffers.
    std::error_code sync();
    std::error_code close();

  private:
    int handle_ = -1;
};

// Creates `file` for writing (and reading back) only if nothing of that name exists; fails with file_exists
// otherwise. The permissions are those of a new file of the user.
FileHandle createNewFile(const std::filesystem::path& file, std::error_code& error);

// Opens an existing ordinary file for reading (and writing). It never waits on a FIFO or a device
// and takes no terminal as its own; anything but an ordinary file fails with invalid_argument.
FileHandle openOrdinaryFile(const std::filesystem::path& file, bool forWriting, std::error_code& error);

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
