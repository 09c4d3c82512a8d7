#include "data/trusted_path.h"

#include <system_error>
#include <vector>

#include "platform/file_io.h"

namespace axiora {
namespace fs = std::filesystem;

namespace {

// As many links as the system follows in one name before it calls it a loop.
constexpr int kMostLinks = 40;

// The parts of `path` after its root, last part first (the order they are taken off the back).
void pushParts(const fs::path& path, std::vector<fs::path>& pending) {
    std::vector<fs::path> parts;
    for (const fs::path& part : path.relative_path()) {
        if (!part.empty()) {
            parts.push_back(part);
        }
    }
    pending.insert(pending.end(), parts.rbegin(), parts.rend());
}

}  // namespace

std::optional<TrustedPath> followTrustedLinks(const fs::path& file, FileFailure& why) {
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error);
    if (error) {
        why = failureOf(error);
        return std::nullopt;
    }
    TrustedPath walked{absolute.root_path(), false};
    std::vector<fs::path> pending;
    pushParts(absolute, pending);
    int links = 0;
    while (!pending.empty()) {
        const fs::path part = pending.back();
        pending.pop_back();
        if (part == ".") {
            continue;
        }
        if (part == "..") {
            walked.path = walked.path.parent_path();
            continue;
        }
        fs::path next = walked.path / part;
        if (!fs::is_symlink(fs::symlink_status(next, error))) {
            walked.path = std::move(next);
            continue;
        }
        if (++links > kMostLinks) {
            why = failureWith(FileCause::LinkLoop);
            return std::nullopt;
        }
        if (!platform::mayFollowLink(next)) {
            why = failureWith(FileCause::UntrustedLink, {}, next);
            return std::nullopt;
        }
        const fs::path to = fs::read_symlink(next, error);
        if (error) {
            why = failureOf(error);
            return std::nullopt;
        }
        // A link in the last place: whatever its target's parts lead to is reached through it.
        walked.viaLink = walked.viaLink || pending.empty();
        if (to.has_root_path()) {
            walked.path = to.root_path();
        }
        pushParts(to, pending);
    }
    return walked;
}

}  // namespace axiora
