/*
 * Keeps whole lines and one rewritable progress line apart on the same stream. ConsoleMessages and
 * ConsoleProgress both write through a Console, whose progressShown_ flag records whether a bar is
 * still open and needs a newline before other text.
 */
#include "console.h"

#include <algorithm>

#include "platform/terminal.h"

namespace axiora::cli {

Console::Console(std::FILE* stream) : stream_(stream), terminal_(axiora::isTerminal(stream)) {}

void Console::printLine(std::string_view text) {
    endProgress();
    std::fwrite(text.data(), 1, text.size(), stream_);
    std::fputc('\n', stream_);
    std::fflush(stream_);
}

void Console::printTrace(std::string_view line) {
    // A trace that goes to a file leaves the bar on the screen alone. Whether tracing is on is not
    // tested here; that is what tracing() tells the caller.
    if (traceFile_ == nullptr) {
        printLine(line);
        return;
    }
    *traceFile_ << line << '\n' << std::flush;
}

void Console::drawProgress(std::string_view line) {
    // Leaving progressShown_ false here also keeps endProgress from writing stray newlines into a
    // redirected stream.
    if (!terminal_) {
        return;
    }
    // Back to the start of the line, the new text, and the rest of the old one cleared.
    std::fputs("\r", stream_);
    std::fwrite(line.data(), 1, line.size(), stream_);
    std::fputs("\x1b[K", stream_);
    std::fflush(stream_);
    progressShown_ = true;
}

void Console::endProgress() {
    if (progressShown_) {
        std::fputc('\n', stream_);
        std::fflush(stream_);
        progressShown_ = false;
    }
}

void ConsoleMessages::showMessage(const std::string& text) {
    ++shown_;
    console_.printLine(text);
}

void ConsoleMessages::showError(const std::string& caption, const std::string& text) {
    ++shown_;
    console_.printLine(caption + ": " + text);
}

// Closes the bar's line on every way out of a transfer, so the console must outlive this object.
ConsoleProgress::~ConsoleProgress() {
    console_.endProgress();
}

void ConsoleProgress::setProgressRange(int lowest, int highest) {
    lowest_ = lowest;
    highest_ = highest;
    redraw();
}

void ConsoleProgress::setProgressPosition(int position) {
    position_ = position;
    redraw();
}

void ConsoleProgress::setStatusText(std::string_view text) {
    status_ = std::string(text);
    redraw();
}

void ConsoleProgress::redraw() {
    if (!console_.isTerminal()) {
        return;
    }
    constexpr int kWidth = 30;
    // A span of at least 1 avoids dividing by zero on an empty range. For the range 0 to 200 at
    // position 90, filled is 90 * 30 / 200 = 13 and the percentage is 45.
    const int span = std::max(1, highest_ - lowest_);
    const int done = std::clamp(position_ - lowest_, 0, span);
    const int filled = done * kWidth / span;
    std::string line = "[";
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(kWidth - filled), '-');
    line += "] ";
    const std::string percent = std::to_string(done * 100 / span) + "%";
    // Pads the percentage to four characters, so the status text does not shift between 5% and
    // 100%.
    line.append(percent.size() < 4 ? 4 - percent.size() : 0, ' ');
    line += percent;
    line += "  ";
    line += status_;
    console_.drawProgress(line);
}

}  // namespace axiora::cli
