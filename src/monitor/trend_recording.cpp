/*
 * Keeps the whole CSV in memory and rewrites the file from it, on a second thread while samples
 * arrive. A set file_ means that a recording runs; take() appends lines and savePending() hands a
 * copy to the writer. The future is touched by the caller's thread alone, which picks up the
 * outcome in collect(), so no lock is needed.
 */
#include "monitor/trend_recording.h"

#include <chrono>
#include <utility>

#include "data/file_output.h"
#include "monitor/trend_csv.h"

namespace axiora {

TrendRecording::~TrendRecording() {
    // The outcome of this last write is lost; a caller that wants it calls stop() before.
    FileFailure ignored;
    stop(ignored);
}

FileResult TrendRecording::start(const std::filesystem::path& file, FileFailure& why) {
    FileFailure previous;
    // Must come before the reset below, since stopping may itself store a failure of the old
    // recording.
    stop(previous);
    failure_.reset();
    text_ = trendCsvHeader();
    lines_ = 0;
    linesSaved_ = 0;
    savedAtMs_.reset();
    const FileResult result = saveFileAtomically(file, text_, why);
    if (result != FileResult::Done) {
        text_.clear();
        return result;
    }
    // Set only once the header is written, so that after a failed start take() ignores the
    // samples.
    file_ = file;
    return result;
}

FileResult TrendRecording::stop(FileFailure& why) {
    if (!file_) {
        return FileResult::Done;
    }
    // Waits first, so that two writes of the file never overlap and linesSaved_ is up to date for
    // the comparison below.
    collect();
    if (!file_) {
        // The write under way failed.
        why = failure_->second;
        return failure_->first;
    }
    FileResult result = FileResult::Done;
    if (linesSaved_ != lines_) {
        result = saveFileAtomically(*file_, text_, why);
        if (result != FileResult::Done) {
            failure_ = Outcome(result, why);
        } else {
            linesSaved_ = lines_;
        }
    }
    file_.reset();
    text_.clear();
    text_.shrink_to_fit();
    return result;
}

void TrendRecording::take(const TrendSample& sample) {
    collectIfDone();
    if (!file_) {
        return;
    }
    text_ += trendCsvLine(sample);
    ++lines_;
    // The second test also keeps the unsigned subtraction below from wrapping when the time starts
    // again at 0.
    if (!savedAtMs_ || sample.timeMs < *savedAtMs_) {
        // The first line, or the trend began anew: the time counts from here.
        savedAtMs_ = sample.timeMs;
    }
    if (sample.timeMs - *savedAtMs_ >= kTrendRecordingSaveEveryMs) {
        savePending();
        savedAtMs_ = sample.timeMs;
    }
}

void TrendRecording::savePending() {
    collectIfDone();
    if (!file_ || writing_.valid() || linesSaved_ == lines_) {
        return;
    }
    // Lines taken during the write are not in its copy: with 25 lines now and 27 at its end,
    // linesSaved_ becomes 25 and the other two wait for the next write.
    linesWriting_ = lines_;
    writing_ = std::async(std::launch::async, [file = *file_, text = text_] {
        FileFailure why;
        const FileResult result = saveFileAtomically(file, text, why);
        return Outcome(result, why);
    });
}

void TrendRecording::finishWrites() {
    collect();
}

void TrendRecording::collect() {
    if (!writing_.valid()) {
        return;
    }
    // get() leaves the future invalid, which is what lets savePending() begin another write.
    const Outcome outcome = writing_.get();
    if (outcome.first == FileResult::Done) {
        linesSaved_ = linesWriting_;
    } else {
        fail(outcome);
    }
}

void TrendRecording::collectIfDone() {
    if (writing_.valid() && writing_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        collect();
    }
}

void TrendRecording::fail(const Outcome& outcome) {
    // The file keeps what the last write gave it; nothing more is recorded.
    failure_ = outcome;
    file_.reset();
    text_.clear();
    text_.shrink_to_fit();
}

}  // namespace axiora
