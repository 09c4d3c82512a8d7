// A file written piece by piece as things happen (the trace of the links), under the same rules as
// every other output of the program: before it is opened it must be an ordinary file or a new name
// (no FIFO, device or folder, no untrusted link: outputTarget), every write is checked, and the first
// failure (a full disk, a file-size limit) is kept for the program to report when it ends. It is an
// ostream's buffer, so that anything that writes to a stream can write to it; nothing is held back.
#pragma once

#include <filesystem>
#include <ostream>
#include <streambuf>

#include "data/file_failure.h"
#include "platform/file_io.h"

namespace axiora {

class StreamOutput final : public std::streambuf {
  public:
    StreamOutput() : stream_(this) {}
    StreamOutput(const StreamOutput&) = delete;
    StreamOutput& operator=(const StreamOutput&) = delete;

    // Opens (empties or creates) `file`: Done, or CannotCreate with `why` (nothing written).
    FileResult open(const std::filesystem::path& file, FileFailure& why);

    std::ostream& stream() { return stream_; }
    // True once a write failed; failure() then says why (naming the file).
    bool failed() const { return failure_.cause != FileCause::None; }
    const FileFailure& failure() const { return failure_; }

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;

  private:
    std::ostream stream_;
    platform::FileHandle handle_;
    std::filesystem::path file_;
    FileFailure failure_;
};

}  // namespace axiora
