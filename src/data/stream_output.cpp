/*
 * Passes stream output straight to a file handle. No put area is set up, so single characters
 * arrive in overflow, which hands them to xsputn, where longer runs arrive directly. The first
 * failed write is stored in failure_, and from then on xsputn refuses further text without
 * touching the file.
 */
#include "data/stream_output.h"

#include <cstdint>
#include <optional>
#include <span>

#include "data/file_output.h"

namespace axiora {
namespace fs = std::filesystem;

FileResult StreamOutput::open(const fs::path& file, FileFailure& why) {
    const std::optional<fs::path> target = outputTarget(file, why);
    if (!target) {
        return FileResult::CannotCreate;
    }
    std::error_code error;
    handle_ = platform::openStreamFile(*target, error);
    if (!handle_.isOpen()) {
        why = error == std::errc::invalid_argument ? failureOfKind(fs::file_type::unknown) : failureOf(error);
        // The failure names the file as the caller gave it, not the target from outputTarget.
        why.file = file;
        return FileResult::CannotCreate;
    }
    file_ = file;
    failure_ = {};
    return FileResult::Done;
}

std::streamsize StreamOutput::xsputn(const char* text, std::streamsize count) {
    if (failed() || !handle_.isOpen()) {
        return 0;
    }
    // A write past the file-size limit fails like a full disk instead of ending the program.
    const platform::FileSizeSignalHold hold;
    const auto bytes =
        std::span(reinterpret_cast<const std::uint8_t*>(text), static_cast<std::size_t>(count));
    if (const std::error_code error = handle_.writeAll(bytes)) {
        failure_ = failureOf(error);
        failure_.file = file_;
        return 0;
    }
    return count;
}

StreamOutput::int_type StreamOutput::overflow(int_type c) {
    // With eof there is no character to write; returning eof here would report a failure.
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    const char one = traits_type::to_char_type(c);
    return xsputn(&one, 1) == 1 ? c : traits_type::eof();
}

}  // namespace axiora
