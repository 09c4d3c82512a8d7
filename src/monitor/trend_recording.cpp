#include "monitor/trend_recording.h"

#include <utility>

#include "data/file_output.h"
#include "monitor/trend_csv.h"

namespace axiora {

TrendRecording::~TrendRecording() {
    FileFailure ignored;
    stop(ignored);
}

FileResult TrendRecording::start(const std::filesystem::path& file, FileFailure& why) {
    FileFailure previous;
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
    file_ = file;
    return result;
}

FileResult TrendRecording::stop(FileFailure& why) {
    if (!file_) {
        return FileResult::Done;
    }
    const FileResult result = linesSaved_ == lines_ ? FileResult::Done : save(why);
    file_.reset();
    text_.clear();
    text_.shrink_to_fit();
    return result;
}

void TrendRecording::take(const TrendSample& sample) {
    if (!file_) {
        return;
    }
    text_ += trendCsvLine(sample);
    ++lines_;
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
    if (file_ && linesSaved_ != lines_) {
        FileFailure why;
        save(why);
    }
}

FileResult TrendRecording::save(FileFailure& why) {
    const FileResult result = saveFileAtomically(*file_, text_, why);
    if (result == FileResult::Done) {
        linesSaved_ = lines_;
        return result;
    }
    // The file keeps what the last write gave it; nothing more is recorded.
    failure_ = std::make_pair(result, why);
    file_.reset();
    text_.clear();
    return result;
}

}  // namespace axiora
