/*
 * Wraps a file descriptor in an object that owns it alone, and reports failures as std::error_code
 * values. One half is written for the Windows C runtime, the other for POSIX, with the same
 * functions in both. A handle comes from createNewFile or openOrdinaryFile, is written, synced and
 * closed in that order, and is closed by its destructor at the latest. FileSizeSignalHold is meant
 * to surround the writes, so that passing the file size limit shows up as an error and not as a
 * signal.
 */
#include "platform/file_io.h"

#include <algorithm>
#include <cerrno>
#include <climits>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#endif

namespace axiora::platform {
namespace fs = std::filesystem;

namespace {

// Call it directly after the failed call, before another one can overwrite errno.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

// The most bytes handed to one write or read call.
constexpr std::size_t kChunk = 1U << 30;

}  // namespace

FileHandle::FileHandle(FileHandle&& other) noexcept : handle_(other.handle_) {
    // -1 marks an empty handle; without it both objects would close the same descriptor.
    other.handle_ = -1;
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    // On self-assignment, close would throw away the very descriptor that is to be kept.
    if (this != &other) {
        close();
        handle_ = other.handle_;
        other.handle_ = -1;
    }
    return *this;
}

FileHandle::~FileHandle() {
    // A failure is lost here, so a caller that needs to know whether closing worked calls close
    // itself.
    close();
}

#if defined(_WIN32)

std::error_code FileHandle::writeAll(std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One call may take fewer bytes than offered, so the loop goes on from done. The chunk
        // limit of 2^30 also keeps the count within the int that _write returns.
        const auto chunk = static_cast<unsigned int>(std::min(bytes.size() - done, kChunk));
        const int n = ::_write(handle_, bytes.data() + done, chunk);
        if (n < 0) {
            return lastError();
        }
        // Without progress the loop would never end, so zero bytes written counts as an error.
        if (n == 0) {
            return std::make_error_code(std::errc::io_error);
        }
        done += static_cast<std::size_t>(n);
    }
    return {};
}

// Makes a single read, which may return less than the buffer holds. For a buffer that is not
// empty, success with got at 0 means the end of the file.
std::error_code FileHandle::read(std::span<std::uint8_t> buffer, std::size_t& got) {
    got = 0;
    const auto chunk = static_cast<unsigned int>(std::min(buffer.size(), kChunk));
    const int n = ::_read(handle_, buffer.data(), chunk);
    if (n < 0) {
        return lastError();
    }
    got = static_cast<std::size_t>(n);
    return {};
}

std::error_code FileHandle::seekTo(std::uint64_t offset) {
    if (::_lseeki64(handle_, static_cast<__int64>(offset), SEEK_SET) < 0) {
        return lastError();
    }
    return {};
}

std::error_code FileHandle::resize(std::uint64_t size) {
    // Unlike its neighbours, _chsize_s returns the error number itself.
    const errno_t failed = ::_chsize_s(handle_, static_cast<__int64>(size));
    return failed != 0 ? std::error_code(failed, std::generic_category()) : std::error_code();
}

std::error_code FileHandle::sync() {
    return ::_commit(handle_) != 0 ? lastError() : std::error_code();
}

std::error_code FileHandle::close() {
    if (handle_ < 0) {
        return {};
    }
    const int result = ::_close(handle_);
    // Forgotten even when closing failed: the number may be given to another file, which a second
    // close would then hit.
    handle_ = -1;
    return result != 0 ? lastError() : std::error_code();
}

FileHandle createNewFile(const fs::path& file, std::error_code& error) {
    int handle = -1;
    // _O_EXCL makes the call fail if the name exists, so no existing file is opened or emptied.
    // _O_BINARY keeps line breaks from being translated.
    const errno_t failed =
        ::_wsopen_s(&handle, file.c_str(), _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                    _SH_DENYNO, _S_IREAD | _S_IWRITE);
    error = failed != 0 ? std::error_code(failed, std::generic_category()) : std::error_code();
    return FileHandle(failed != 0 ? -1 : handle);
}

FileHandle openOrdinaryFile(const fs::path& file, bool forWriting, std::error_code& error) {
    int handle = -1;
    const int access = forWriting ? _O_RDWR : _O_RDONLY;
    const errno_t failed =
        ::_wsopen_s(&handle, file.c_str(), access | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, 0);
    if (failed != 0) {
        error = std::error_code(failed, std::generic_category());
        return FileHandle();
    }
    // Owned from here on, so the early returns below close it.
    FileHandle opened(handle);
    struct _stat64 info {};
    if (::_fstat64(handle, &info) != 0) {
        error = lastError();
        return FileHandle();
    }
    // The type is asked of the open handle and not of the path, so the answer holds for the file
    // that will be used.
    if ((info.st_mode & _S_IFMT) != _S_IFREG) {
        error = std::make_error_code(std::errc::invalid_argument);
        return FileHandle();
    }
    error.clear();
    return opened;
}

std::error_code takeOwnerAndMode(FileHandle&, const fs::path&) {
    // A new file takes the access rules of its folder, as the replaced one did.
    return {};
}

void syncFolder(const fs::path&) {}

bool mayWrite(const fs::path& path) {
    // Mode 2 asks for write permission. The runtime looks at the read-only attribute and not at
    // access rules, so opening can still fail after a true.
    return ::_waccess(path.c_str(), 2) == 0;
}

// Windows has no such signal, so there is nothing to hold.
FileSizeSignalHold::FileSizeSignalHold() = default;
FileSizeSignalHold::~FileSizeSignalHold() = default;

#else

std::error_code FileHandle::writeAll(std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // If 4 of 10 bytes are taken, the next turn offers the 6 from offset 4.
        const ssize_t n = ::write(handle_, bytes.data() + done, std::min(bytes.size() - done, kChunk));
        if (n < 0) {
            // A signal came before anything was written; done is unchanged, so the same bytes are
            // offered again.
            if (errno == EINTR) {
                continue;
            }
            return lastError();
        }
        if (n == 0) {
            return std::make_error_code(std::errc::io_error);
        }
        done += static_cast<std::size_t>(n);
    }
    return {};
}

std::error_code FileHandle::read(std::span<std::uint8_t> buffer, std::size_t& got) {
    got = 0;
    while (true) {
        const ssize_t n = ::read(handle_, buffer.data(), std::min(buffer.size(), kChunk));
        if (n >= 0) {
            got = static_cast<std::size_t>(n);
            return {};
        }
        if (errno != EINTR) {
            return lastError();
        }
    }
}

std::error_code FileHandle::seekTo(std::uint64_t offset) {
    if (::lseek(handle_, static_cast<off_t>(offset), SEEK_SET) < 0) {
        return lastError();
    }
    return {};
}

// Cuts the file or extends it with zero bytes; the file offset does not move.
std::error_code FileHandle::resize(std::uint64_t size) {
    while (::ftruncate(handle_, static_cast<off_t>(size)) != 0) {
        if (errno != EINTR) {
            return lastError();
        }
    }
    return {};
}

std::error_code FileHandle::sync() {
    while (::fsync(handle_) != 0) {
        if (errno != EINTR) {
            return lastError();
        }
    }
    return {};
}

std::error_code FileHandle::close() {
    if (handle_ < 0) {
        return {};
    }
    const int result = ::close(handle_);
    handle_ = -1;
    // After EINTR the descriptor is gone all the same, and the data was synced before.
    return result != 0 && errno != EINTR ? lastError() : std::error_code();
}

FileHandle createNewFile(const fs::path& file, std::error_code& error) {
    // O_EXCL refuses a name that exists, even a symbolic link. The process's umask takes its bits
    // off 0666.
    const int handle = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    error = handle < 0 ? lastError() : std::error_code();
    return FileHandle(handle);
}

FileHandle openOrdinaryFile(const fs::path& file, bool forWriting, std::error_code& error) {
    // Non-blocking, so that a FIFO put in the file's place is not waited on; for an ordinary file
    // the flag changes nothing.
    const int access = forWriting ? O_RDWR : O_RDONLY;
    const int handle = ::open(file.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) {
        error = lastError();
        return FileHandle();
    }
    FileHandle opened(handle);
    struct stat info {};
    if (::fstat(handle, &info) != 0) {
        // Read before the return destroys opened, whose close could change errno.
        error = lastError();
        return FileHandle();
    }
    if (!S_ISREG(info.st_mode)) {
        error = std::make_error_code(std::errc::invalid_argument);
        return FileHandle();
    }
    error.clear();
    return opened;
}

// Gives the open file the owner, group and permission bits of the file at model, stopping at the
// first failure, so the mode may be left unset.
std::error_code takeOwnerAndMode(FileHandle& file, const fs::path& model) {
    struct stat wanted {};
    struct stat own {};
    if (::stat(model.c_str(), &wanted) != 0 || ::fstat(file.native(), &own) != 0) {
        return lastError();
    }
    // Skipped when both ids already match, since changing the owner usually needs privileges that
    // an ordinary user lacks.
    if ((wanted.st_uid != own.st_uid || wanted.st_gid != own.st_gid) &&
        ::fchown(file.native(), wanted.st_uid, wanted.st_gid) != 0) {
        return lastError();
    }
    // After the owner: a change of owner clears the set-id bits.
    if (::fchmod(file.native(), wanted.st_mode & 07777) != 0) {
        return lastError();
    }
    return {};
}

// Makes a new or renamed entry in the folder durable, which syncing the file itself does not
// promise. It is a best effort: no failure is reported. An empty path, as the parent of a bare
// file name, means the current folder.
void syncFolder(const fs::path& folder) {
    const int handle = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}

bool mayWrite(const fs::path& path) {
    // AT_EACCESS checks with the effective user and group, the ones that opening a file goes by;
    // the default would be the real ones.
    return ::faccessat(AT_FDCWD, path.empty() ? "." : path.c_str(), W_OK, AT_EACCESS) == 0;
}

namespace {

sigset_t fileSizeSignal() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGXFSZ);
    return set;
}

}  // namespace

// Blocks SIGXFSZ for the calling thread only, so the object has to be destroyed on the thread that
// made it.
FileSizeSignalHold::FileSizeSignalHold() {
    const sigset_t set = fileSizeSignal();
    sigset_t previous;
    sigemptyset(&previous);
    if (pthread_sigmask(SIG_BLOCK, &set, &previous) == 0) {
        // True only if the signal was not blocked before; the destructor then knows that the block
        // is its own to undo.
        held_ = sigismember(&previous, SIGXFSZ) == 0;
    }
}

FileSizeSignalHold::~FileSizeSignalHold() {
    if (!held_) {
        return;  // held by someone else, who also deals with it
    }
    // A write past the limit has raised the signal for this thread as well as failing: the failure
    // is reported, so the signal is taken back before it could end the program.
    const sigset_t set = fileSizeSignal();
    sigset_t pending;
    sigemptyset(&pending);
    if (sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1) {
        const timespec none{};
        // The zero timeout takes the pending signal without waiting for one.
        sigtimedwait(&set, nullptr, &none);
    }
    // Comes last, because a signal still pending would be delivered as soon as it is unblocked.
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

#endif

}  // namespace axiora::platform
