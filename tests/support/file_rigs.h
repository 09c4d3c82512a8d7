// Rigs for the tests of files written and read: a folder of the test's own, a small disk that fills
// up (a tmpfs mounted for the test, where the system lets it), the odd things a hostile user puts in
// a file's place (FIFO, device node, links to nothing or in a loop), and a child process that runs
// a piece of the test on its own, under a file-size limit or as a user without the root's rights.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace axiora::test {

namespace fs = std::filesystem;

// A folder of its own for the files of one test, removed with it.
class TestFolder {
  public:
    TestFolder() {
        std::string pattern = (fs::temp_directory_path() / "axiora-files-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
    }
    ~TestFolder() {
        std::error_code ignored;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

  private:
    fs::path path_;
};

inline std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The names in `folder`, hidden ones too, sorted.
inline std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline bool isRoot() {
    return geteuid() == 0;
}

// A tmpfs of `bytes` mounted on `at` for the life of the object, where the system allows it (the
// root may mount). fill() then leaves no byte free.
class SmallDisk {
  public:
    SmallDisk(const fs::path& at, std::size_t bytes) : at_(at) {
        std::error_code ignored;
        fs::create_directories(at, ignored);
        const std::string options = "size=" + std::to_string(bytes);
        mounted_ = mount("tmpfs", at.c_str(), "tmpfs", MS_NOSUID, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) {
            umount2(at_.c_str(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const fs::path& path() const { return at_; }

    // Takes every free byte with a file of this name; true once a write failed for want of space.
    bool fill(const std::string& name = "filler") {
        const int fd = open((at_ / name).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) {
            return false;
        }
        const std::vector<char> block(4096, 'f');
        bool full = false;
        for (std::size_t size = block.size(); size > 0 && !full;) {
            const ssize_t n = write(fd, block.data(), size);
            if (n < 0 && errno == ENOSPC) {
                size /= 2;  // the last few bytes in smaller pieces
                full = size == 0;
            } else if (n <= 0) {
                break;
            }
        }
        close(fd);
        return full;
    }

  private:
    fs::path at_;
    bool mounted_ = false;
};

// What can stand where a file is expected. Each maker puts one at `at` and says whether it could.
inline bool makeFifo(const fs::path& at) {
    return mkfifo(at.c_str(), 0644) == 0;
}
// A character device like /dev/null; only the root may make one.
inline bool makeDeviceNode(const fs::path& at) {
    return mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}
// A symbolic link to a device. The root gets a device node of the test's own to point at, so that
// a program that wrongly replaced the link's target would not replace the system's /dev/null; any
// other user cannot replace /dev/null, which the link then names.
inline bool makeLinkToDevice(const fs::path& at) {
    fs::path device = "/dev/null";
    if (isRoot()) {
        device = fs::path(at.string() + ".device");
        if (!makeDeviceNode(device)) {
            return false;
        }
    }
    std::error_code error;
    fs::create_symlink(device, at, error);
    return !error;
}
inline bool makeLinkLoop(const fs::path& at) {
    std::error_code error;
    fs::create_symlink(at.filename().string() + ".other", at, error);
    fs::create_symlink(at.filename(), fs::path(at.string() + ".other"), error);
    return !error;
}
inline bool makeDanglingLink(const fs::path& at) {
    std::error_code error;
    fs::create_symlink(at.filename().string() + ".missing", at, error);
    return !error;
}
inline bool makeFolder(const fs::path& at) {
    std::error_code error;
    return fs::create_directory(at, error);
}

// Runs `work` in a child process and gives its exit status (-1 when it ended by a signal: the
// signal's number is in `signal`). `work` must not use the test framework; it returns the status.
inline int inChild(const std::function<int()>& work, int* signal = nullptr) {
    const pid_t pid = fork();
    if (pid == 0) {
        _exit(work());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status) && signal != nullptr) {
        *signal = WTERMSIG(status);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// In a child: the file-size limit set to `bytes`, SIGXFSZ at its default (which ends the process),
// as a shell's `ulimit -f` leaves a program.
inline void limitFileSize(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

// In a child run by the root: from here on the user `uid` (of the group of the same number), who
// has no rights of the root.
inline bool becomeUser(uid_t uid) {
    return setgroups(0, nullptr) == 0 && setgid(uid) == 0 && setuid(uid) == 0;
}

constexpr uid_t kNobody = 65534;

// In a child run by the root: from here on the user "nobody".
inline bool becomeNobody() {
    return becomeUser(kNobody);
}

// True once process `pid` waits for a lock on a file (flock or fcntl), as /proc/locks lists it
// ("-> FLOCK ... WRITE pid ..."); false when it ends, or has not waited within `seconds`, first.
// The wait is the event looked for, not a measure of speed: a slow machine only takes longer.
inline bool waitsForLock(pid_t pid, int seconds = 10) {
    const std::string own = " " + std::to_string(pid) + " ";
    for (int i = 0; i < seconds * 1000; ++i) {
        std::ifstream locks("/proc/locks");
        for (std::string line; std::getline(locks, line);) {
            if (line.find("->") != std::string::npos && line.find(own) != std::string::npos) {
                return true;
            }
        }
        siginfo_t ended{};  // looked at, not reaped: the caller still waits for its status
        if (waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            ended.si_pid == pid) {
            return false;
        }
        usleep(1000);
    }
    return false;
}

// Waits for the child `pid`; its exit status, or -1 when it ended by a signal.
inline int exitStatusOf(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace axiora::test
