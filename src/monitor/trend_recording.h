// The recording of the trend to a CSV file while monitoring runs: every sample becomes a line of the
// trend's CSV. The file is written as every output of the program, whole or not at all: at the start
// (the header alone, so that a file that cannot be written is known at once), then every few seconds
// of readings, when the readings pause, and when the recording stops. The file therefore always holds
// a whole CSV, at most a few seconds behind the readings; a failed write stops the recording, keeps
// the previous file as it was, and says why.
//
// The lines written so far are kept to write the file anew each time: about 45 bytes a reading, some
// 650 kB for an hour of both axes at one reading every 200 ms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "data/file_failure.h"
#include "monitor/trend_ring.h"

namespace axiora {

// How much of the readings' time may pass between two writes of the file.
inline constexpr std::uint32_t kTrendRecordingSaveEveryMs = 5000;

class TrendRecording final : public TrendSampleSink {
  public:
    TrendRecording() = default;
    // A recording still running is written a last time.
    ~TrendRecording() override;
    TrendRecording(const TrendRecording&) = delete;
    TrendRecording& operator=(const TrendRecording&) = delete;

    // Starts recording into `file` (a running recording is stopped first): the file is written
    // with the header. Anything but Done leaves no recording running and `why` names the cause.
    FileResult start(const std::filesystem::path& file, FileFailure& why);
    // Writes the file a last time and ends the recording; the result of that write.
    FileResult stop(FileFailure& why);

    // Adds the sample's line; the file is written when the readings' time has moved on by
    // kTrendRecordingSaveEveryMs since the last write.
    void take(const TrendSample& sample) override;
    // Writes the lines not yet in the file, if there are any.
    void savePending();

    bool running() const { return file_.has_value(); }
    const std::optional<std::filesystem::path>& file() const { return file_; }
    // Lines taken since the start, and how many of them the file holds.
    std::size_t lines() const { return lines_; }
    std::size_t linesSaved() const { return linesSaved_; }
    // The memory the lines taken hold.
    std::size_t heldBytes() const { return text_.capacity(); }
    // The failed write that stopped the last recording, until the next start.
    const std::optional<std::pair<FileResult, FileFailure>>& failure() const { return failure_; }

  private:
    FileResult save(FileFailure& why);

    std::optional<std::filesystem::path> file_;
    std::string text_;
    std::size_t lines_ = 0;
    std::size_t linesSaved_ = 0;
    std::optional<std::uint32_t> savedAtMs_;
    std::optional<std::pair<FileResult, FileFailure>> failure_;
};

}  // namespace axiora
