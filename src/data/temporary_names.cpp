#include "data/temporary_names.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <system_error>

#include "platform/file_io.h"

namespace axiora {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryEnd = ".tmp";

// A file's time is taken from a coarser clock than the program's: a file written in the first
// moments of this run may bear a time a little before its start.
constexpr auto kFileTimeSlack = std::chrono::seconds(2);

// False when the name (after its prefix) says which process made it and that process still runs.
bool makerIsGone(std::string_view rest) {
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash > 19) {
        return true;  // a name of an older pattern: its age alone tells
    }
    std::uint64_t id = 0;
    for (const char c : rest.substr(0, dash)) {
        if (c < '0' || c > '9') {
            return true;
        }
        id = id * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return !platform::processRunning(id);
}

}  // namespace

std::string temporaryName(std::string_view prefix) {
    std::random_device device;
    const std::uint64_t value = (std::uint64_t{device()} << 32) ^ device();
    std::array<char, 17> digits{};
    std::snprintf(digits.data(), digits.size(), "%016llx", static_cast<unsigned long long>(value));
    return std::string(prefix) + std::to_string(platform::thisProcessId()) + "-" + digits.data() +
           std::string(kTemporaryEnd);
}

void removeLeftovers(const fs::path& folder, std::initializer_list<std::string_view> prefixes) {
    std::error_code error;
    fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        bool ours = false;
        for (const std::string_view prefix : prefixes) {
            ours = ours || (name.starts_with(prefix) && name.ends_with(kTemporaryEnd) &&
                            makerIsGone(std::string_view(name).substr(prefix.size())));
        }
        std::error_code statError;
        if (!ours || !entries->is_regular_file(statError) || entries->is_symlink(statError) ||
            !platform::ownedByThisUser(entries->path())) {
            continue;
        }
        const fs::file_time_type written = fs::last_write_time(entries->path(), statError);
        if (!statError && written < platform::programStart() - kFileTimeSlack) {
            fs::remove(entries->path(), statError);
        }
    }
}

}  // namespace axiora
