// The recording of the trend to a CSV file while monitoring runs: every sample becomes a line of the
// trend's CSV. The file is written as every output of the program, whole or not at all: at the start
// (the header alone, so that a file that cannot be written is known at once), then every few seconds
// of readings, when the readings pause, and when the recording stops. The file therefore always holds
// a whole CSV, at most a few seconds behind the readings; a failed write stops the recording, keeps
// the previous file as it was, and says why.
//
// A write forces the file to the disk, which can take a good part of a second; the writes while the
// recording runs therefore go on beside the caller, one at a time, on a copy of the lines, and the
// caller learns their outcome at its next call. The first and the last write are made at once.
//
// The lines written so far are kept to write the file anew each time: about 45 bytes a reading, some
// 800 kB for an hour of both axes at one reading every 200 ms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <future>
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

    // Adds the sample's line; a write of the file begins when the readings' time has moved on by
    // kTrendRecordingSaveEveryMs since the last one began.
    void take(const TrendSample& sample) override;
    // Begins a write of the lines not yet in the file, if there are any and no write is under way.
    void savePending();
    // Waits for the write under way, if any, and takes its outcome.
    void finishWrites();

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
    using Outcome = std::pair<FileResult, FileFailure>;
    // Takes the outcome of a finished write: a failure ends the recording.
    void collect();
    void collectIfDone();
    void fail(const Outcome& outcome);

    std::optional<std::filesystem::path> file_;
    std::string text_;
    std::size_t lines_ = 0;
    std::size_t linesSaved_ = 0;
    std::optional<std::uint32_t> savedAtMs_;
    std::future<Outcome> writing_;
    std::size_t linesWriting_ = 0;
    std::optional<Outcome> failure_;
};

}  // namespace axiora
