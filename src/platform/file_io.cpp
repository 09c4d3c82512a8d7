/*
 * Wraps C library file descriptors and a handful of system calls, once for Windows and once for
 * POSIX, behind the same functions. The open functions hand out a FileHandle, which owns its
 * descriptor and closes it on destruction. Reads, writes, locks and type checks then work on the
 * open descriptor rather than on the name, so a rename in between cannot send them to another
 * file. System errors are turned into std::error_code at the failing call, while the yes-or-no
 * questions fold a failure into their answer.
 */
#include "platform/file_io.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>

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
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#endif

namespace axiora::platform {
namespace fs = std::filesystem;

namespace {

// Call it straight after the failing call, before anything else can change errno.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

// The most bytes handed to one write or read call.
constexpr std::size_t kChunk = 1U << 30;

// Taken when the program is loaded, before its first save.
const fs::file_time_type kProgramStart = fs::file_time_type::clock::now();

}  // namespace

fs::file_time_type programStart() {
    return kProgramStart;
}

// The source is left at -1, so its destructor closes nothing and the descriptor keeps a single
// owner.
FileHandle::FileHandle(FileHandle&& other) noexcept : handle_(other.handle_) {
    other.handle_ = -1;
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        // The handle held so far is closed and its error dropped; the test above keeps a self-move
        // from closing the handle it should keep.
        close();
        handle_ = other.handle_;
        other.handle_ = -1;
    }
    return *this;
}

FileHandle::~FileHandle() {
    close();
}

#if defined(_WIN32)

// _write may take fewer bytes than offered, so the loop resumes at `done`. A span of 3 GiB is
// offered 1 GiB at a time, which fits the int that _write returns. An empty span succeeds without
// a call.
std::error_code FileHandle::writeAll(std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto chunk = static_cast<unsigned int>(std::min(bytes.size() - done, kChunk));
        const int n = ::_write(handle_, bytes.data() + done, chunk);
        if (n < 0) {
            return lastError();
        }
        // No progress and no error would repeat forever, so it counts as a failure.
        if (n == 0) {
            return std::make_error_code(std::errc::io_error);
        }
        done += static_cast<std::size_t>(n);
    }
    return {};
}

// Makes one call, so `got` may be less than the buffer holds; a caller that needs more must call
// again. An empty buffer gives 0 too, just like the end of the file.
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

std::error_code FileHandle::size(std::uint64_t& bytes) const {
    struct _stat64 info {};
    if (::_fstat64(handle_, &info) != 0) {
        return lastError();
    }
    bytes = static_cast<std::uint64_t>(info.st_size);
    return {};
}

std::error_code FileHandle::resize(std::uint64_t size) {
    // _chsize_s returns its error code instead of -1, so the code is taken from the result.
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
    // Forgotten even when the close failed, so the destructor cannot close a number that may by
    // then belong to another file.
    handle_ = -1;
    return result != 0 ? lastError() : std::error_code();
}

FileHandle createNewFile(const fs::path& file, std::error_code& error, NewFileAccess) {
    // A new file takes the access rules of its folder (a user's temporary folder is the user's own).
    int handle = -1;
    // _O_EXCL makes the test for a free name and the creation one step. _O_BINARY keeps "\n" from
    // becoming "\r\n", and _O_NOINHERIT keeps the handle out of child processes.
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
        // Taken before the return destroys `opened`, whose close could change errno.
        error = lastError();
        return FileHandle();
    }
    if ((info.st_mode & _S_IFMT) != _S_IFREG) {
        error = std::make_error_code(std::errc::invalid_argument);
        return FileHandle();
    }
    error.clear();
    return opened;
}

FileHandle openStreamFile(const fs::path& file, std::error_code& error) {
    int handle = -1;
    // Other opens for writing are refused while this handle is open (_SH_DENYWR), unlike with the
    // two functions above. There is no _O_TRUNC: the file is emptied further down, once it is
    // known to be an ordinary one.
    const errno_t failed = ::_wsopen_s(&handle, file.c_str(), _O_WRONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT,
                                       _SH_DENYWR, _S_IREAD | _S_IWRITE);
    if (failed != 0) {
        error = std::error_code(failed, std::generic_category());
        return FileHandle();
    }
    FileHandle opened(handle);
    struct _stat64 info {};
    if (::_fstat64(handle, &info) != 0) {
        error = lastError();
        return FileHandle();
    }
    if ((info.st_mode & _S_IFMT) != _S_IFREG) {
        error = std::make_error_code(std::errc::invalid_argument);
        return FileHandle();
    }
    error = opened.resize(0);
    // When emptying failed, `opened` closes the file on return. The move is spelled out because a
    // conditional expression would otherwise copy, which FileHandle forbids.
    return error ? FileHandle() : std::move(opened);
}

std::error_code lockExclusive(FileHandle& file) {
    HANDLE native = reinterpret_cast<HANDLE>(::_get_osfhandle(file.native()));
    OVERLAPPED whole{};
    // Without LOCKFILE_FAIL_IMMEDIATELY the call waits for the lock. The zeroed OVERLAPPED starts
    // the range at offset 0, and the two MAXDWORD halves of the length stretch it past any real
    // end of file.
    if (!::LockFileEx(native, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
        // A Windows error number, not an errno value, hence the system category.
        return {static_cast<int>(::GetLastError()), std::system_category()};
    }
    return {};
}

bool namesOpenFile(const fs::path&, const FileHandle&) {
    // A file held open cannot be renamed away here, so the name still names it.
    return true;
}

bool mayFollowLink(const fs::path&) {
    return true;
}

bool ownedByThisUser(const fs::path&) {
    // The temporary folders are the user's own.
    return true;
}

bool namesStandardStream(const fs::path&, int) {
    return false;
}

void useBinaryMode(std::FILE* stream) {
    ::_setmode(::_fileno(stream), _O_BINARY);
}

std::uint64_t thisProcessId() {
    return ::GetCurrentProcessId();
}

bool processRunning(std::uint64_t id) {
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    if (process == nullptr) {
        // Access denied means that the process exists but may not be queried; other errors count
        // as not running.
        return ::GetLastError() == ERROR_ACCESS_DENIED;
    }
    DWORD code = 0;
    // An ended process can still be opened while someone holds a handle to it, so the exit code
    // decides.
    const bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    ::CloseHandle(process);
    return running;
}

std::error_code takeOwnerAndMode(FileHandle&, const fs::path&) {
    // A new file takes the access rules of its folder, as the replaced one did.
    return {};
}

void syncFolder(const fs::path&) {}

bool mayWrite(const fs::path& path) {
    return ::_waccess(path.c_str(), 2) == 0;
}

// Windows has no file-size signal, so there is nothing to hold.
FileSizeSignalHold::FileSizeSignalHold() = default;
FileSizeSignalHold::~FileSizeSignalHold() = default;

#else

// A write that reaches a limit may come back short before it fails: with room for 1000 of 4096
// bytes, the first call returns 1000 and the next one, for the other 3096, brings the real error.
std::error_code FileHandle::writeAll(std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(handle_, bytes.data() + done, std::min(bytes.size() - done, kChunk));
        if (n < 0) {
            // Interrupted before a byte was written, so the same chunk is offered again.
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

// Retries after a signal, but returns after the first successful call, even a short one; on
// failure `got` stays 0.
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

// Moves the position that read and writeAll share.
std::error_code FileHandle::seekTo(std::uint64_t offset) {
    if (::lseek(handle_, static_cast<off_t>(offset), SEEK_SET) < 0) {
        return lastError();
    }
    return {};
}

std::error_code FileHandle::size(std::uint64_t& bytes) const {
    struct stat info {};
    if (::fstat(handle_, &info) != 0) {
        return lastError();
    }
    bytes = static_cast<std::uint64_t>(info.st_size);
    return {};
}

// The position stays where it was: a rewrite after resize(0) also needs seekTo(0), or the bytes
// before the old position read as zeros.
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
    // Done without touching errno, which the return below still reads.
    handle_ = -1;
    // After EINTR the descriptor is gone all the same, and the data was synced before.
    return result != 0 && errno != EINTR ? lastError() : std::error_code();
}

FileHandle createNewFile(const fs::path& file, std::error_code& error, NewFileAccess access) {
    // The process's umask still takes bits away: with 022, 0666 becomes 0644, while 0600 stays as
    // it is.
    const mode_t mode = access == NewFileAccess::OwnerOnly ? 0600 : 0666;
    // With O_EXCL even a symbolic link that points nowhere counts as a taken name.
    const int handle = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    error = handle < 0 ? lastError() : std::error_code();
    return FileHandle(handle);
}

namespace {

// The handle, or none with invalid_argument when it is not an ordinary file.
FileHandle ordinaryOnly(FileHandle opened, std::error_code& error) {
    // Asks the open descriptor, not the name, so the file checked is the file used. `opened` came
    // by value, so a failing return closes it.
    struct stat info {};
    if (::fstat(opened.native(), &info) != 0) {
        error = lastError();
        return FileHandle();
    }
    if (!S_ISREG(info.st_mode)) {
        error = std::make_error_code(std::errc::invalid_argument);
        return FileHandle();
    }
    // The caller's variable may still hold an earlier error.
    error.clear();
    return opened;
}

}  // namespace

FileHandle openStreamFile(const fs::path& file, std::error_code& error) {
    // Without O_TRUNC: a device or FIFO must not be touched before it is known to be one.
    const int handle =
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (handle < 0) {
        // A FIFO without a reader refuses a non-blocking writer.
        error = errno == ENXIO ? std::make_error_code(std::errc::invalid_argument) : lastError();
        return FileHandle();
    }
    FileHandle opened = ordinaryOnly(FileHandle(handle), error);
    if (opened.isOpen()) {
        // Emptied after the type check; if this fails, the return below gives no handle and
        // `opened` closes the file.
        error = opened.resize(0);
    }
    return error ? FileHandle() : std::move(opened);
}

// flock belongs to this open of the file, so a second open waits even within the same process. It
// is advisory and holds back those who ask for the lock, not plain writers.
std::error_code lockExclusive(FileHandle& file) {
    while (::flock(file.native(), LOCK_EX) != 0) {
        if (errno != EINTR) {
            return lastError();
        }
    }
    return {};
}

bool namesOpenFile(const fs::path& path, const FileHandle& file) {
    struct stat named {};
    struct stat open {};
    // Device and inode together identify a file. If inode 10 is open and a rename has put inode 11
    // under the name, the answer is false. lstat makes a link at that name count as itself, not as
    // its target; a missing name gives false too.
    return ::lstat(path.c_str(), &named) == 0 && ::fstat(file.native(), &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

bool mayFollowLink(const fs::path& link) {
    struct stat own {};
    struct stat folder {};
    const fs::path parent = link.parent_path();
    if (::lstat(link.c_str(), &own) != 0 || ::stat(parent.empty() ? "." : parent.c_str(), &folder) != 0) {
        return true;  // nothing to follow: the caller meets the missing name itself
    }
    // Both bits are needed: 01777 is shared in this sense, while 0777 without the sticky bit is
    // not.
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    // In a /tmp owned by root, user 1000 may follow links of user 1000 and of root, but not those
    // of user 1001.
    return !shared || own.st_uid == ::geteuid() || own.st_uid == folder.st_uid;
}

// lstat looks at a link itself; a name that cannot be examined gives false.
bool ownedByThisUser(const fs::path& file) {
    struct stat info {};
    return ::lstat(file.c_str(), &info) == 0 && info.st_uid == ::geteuid();
}

void useBinaryMode(std::FILE*) {}

std::uint64_t thisProcessId() {
    return static_cast<std::uint64_t>(::getpid());
}

bool processRunning(std::uint64_t id) {
    const auto pid = static_cast<pid_t>(id);
    // kill takes 0 and negative numbers as process groups, so they must not reach it. The
    // comparison catches ids that pid_t cannot hold: in 32 bits, 4294967297 would turn into 1.
    if (pid <= 0 || static_cast<std::uint64_t>(pid) != id) {
        return false;
    }
    // Signal 0 is not delivered, it just tests. EPERM means that the process exists but belongs to
    // another user.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Follows links, unlike namesOpenFile, because names such as /dev/stdout are links themselves.
bool namesStandardStream(const fs::path& path, int stream) {
    struct stat named {};
    struct stat open {};
    return ::stat(path.c_str(), &named) == 0 && ::fstat(stream, &open) == 0 && named.st_dev == open.st_dev &&
           named.st_ino == open.st_ino;
}

FileHandle openOrdinaryFile(const fs::path& file, bool forWriting, std::error_code& error) {
    // Non-blocking, so that a FIFO put in the file's place is not waited on; for an ordinary file
    // the flag changes nothing.
    const int access = forWriting ? O_RDWR : O_RDONLY;
    const int handle = ::open(file.c_str(), access | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0) {
        error = lastError();
        return FileHandle();
    }
    return ordinaryOnly(FileHandle(handle), error);
}

// The model is read through a link, if it is one. Of its mode the low twelve bits are carried
// over, so 0100644 gives 0644 without the file type.
std::error_code takeOwnerAndMode(FileHandle& file, const fs::path& model) {
    struct stat wanted {};
    struct stat own {};
    if (::stat(model.c_str(), &wanted) != 0 || ::fstat(file.native(), &own) != 0) {
        return lastError();
    }
    // Skipped when both ids already match, so a user replacing a file of their own needs no right
    // to change owners.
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

// Best effort: errors are dropped, as some file systems cannot sync a folder. An empty path, the
// parent of a bare file name, means the current folder.
void syncFolder(const fs::path& folder) {
    const int handle = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}

// AT_EACCESS asks for the effective user, the one an open is judged by; without it the real user
// would be asked.
bool mayWrite(const fs::path& path) {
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

FileSizeSignalHold::FileSizeSignalHold() {
    const sigset_t set = fileSizeSignal();
    sigset_t previous;
    sigemptyset(&previous);
    if (pthread_sigmask(SIG_BLOCK, &set, &previous) == 0) {
        // True just when the signal was not blocked before. With two holds nested in one thread,
        // the inner one gets false and leaves both signal and mask to the outer one.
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
        // A zero timeout: take the signal if it is there, do not wait for one.
        const timespec none{};
        sigtimedwait(&set, nullptr, &none);
    }
    // Must come last, since unblocking delivers a signal that is still pending.
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

#endif

}  // namespace axiora::platform
