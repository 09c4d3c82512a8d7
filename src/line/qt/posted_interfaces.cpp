/*
 * Moves calls made on a sequence's thread to the window's thread and runs them there on the
 * wrapped object. Arguments are captured by value, because a posted call can run after the
 * caller's strings and structures are gone. Boxes and reads instead block in awaitWindow until the
 * window's side calls the answer it was given. The closures hold a plain this, so a wrapper and
 * the object behind it must outlive the calls still posted.
 */
#include "line/qt/posted_interfaces.h"

#include <utility>

#include "line/qt/window_calls.h"
#include "monitor/qt/axis_monitor_view.h"
#include "monitor/qt/qt_monitor_timer.h"
#include "widgets/qt/message_boxes.h"

namespace axiora {

void PostedMessages::showMessage(const std::string& text) {
    if (desk_.onWindowThread()) {
        inner_.showMessage(text);
        return;
    }
    // The number given to answer only ends the wait: awaitWindow's result is dropped here, so 0
    // says nothing about the box.
    desk_.awaitWindow(
        [this, text](std::function<void(std::size_t)> answer) {
            if (boxes_ != nullptr) {
                // The answer belongs in the closing callback, since openMessage returns with the
                // box still open; answering here would let the sequence go on too early.
                boxes_->openMessage(text, [answer] { answer(0); });
                return;
            }
            inner_.showMessage(text);
            answer(0);
        },
        0);
}

void PostedMessages::showThen(const std::string& text, std::function<void()> then) {
    if (boxes_ != nullptr && desk_.threaded()) {
        boxes_->openMessage(text, std::move(then));
        return;
    }
    inner_.showMessage(text);
    then();
}

void PostedMessages::showError(const std::string& caption, const std::string& text) {
    if (desk_.onWindowThread()) {
        inner_.showError(caption, text);
        return;
    }
    desk_.awaitWindow(
        [this, caption, text](std::function<void(std::size_t)> answer) {
            if (boxes_ != nullptr) {
                boxes_->openError(caption, text, [answer] { answer(0); });
                return;
            }
            inner_.showError(caption, text);
            answer(0);
        },
        0);
}

std::size_t PostedMessages::ask(const UserQuestion& question) {
    if (desk_.onWindowThread()) {
        return inner_.ask(question);
    }
    // Here the number is the result: the box's choice, or what inner_.ask returns.
    return desk_.awaitWindow(
        [this, question](std::function<void(std::size_t)> answer) {
            if (boxes_ != nullptr) {
                boxes_->openQuestion(question, answer);
                return;
            }
            answer(inner_.ask(question));
        },
        question.safeAnswer);
}

void PostedPanelState::showPanelState(const PanelState& state) {
    desk_.toWindow([this, state] { inner_.showPanelState(state); });
}

void PostedMonitorView::setField(MonitorField field, const std::string& text) {
    desk_.toWindow([this, field, text] { view_.setField(field, text); });
}

void PostedMonitorView::redrawLamp(int lampIndex) {
    // This must precede the cast below: -1 would become a huge index and read outside the lamp
    // array.
    if (lampIndex < 0 || lampIndex >= kLampCount) {
        return;
    }
    const bool lit = lamps_.current[static_cast<std::size_t>(lampIndex)];
    desk_.toWindow([this, lampIndex, lit] { view_.showLamp(lampIndex, lit); });
}

void PostedMonitorTimer::start() {
    running_.store(true);
    desk_.toWindow([this] { timer_.start(); });
}

void PostedMonitorTimer::stop() {
    running_.store(false);
    desk_.toWindow([this] { timer_.stop(); });
}

void PostedOnlineControls::enableControl(OnlineControl control, bool enabled) {
    desk_.toWindow([this, control, enabled] { inner_.enableControl(control, enabled); });
}

void PostedOnlineControls::showIndexes(const OnlineDialogIndexes& indexes) {
    desk_.toWindow([this, indexes] { inner_.showIndexes(indexes); });
}

OnlineDialogIndexes PostedOnlineControls::takeIndexes() const {
    // The closure shares ownership of the result, so its write has valid storage even if the
    // closure outlasts this call's locals.
    auto indexes = std::make_shared<OnlineDialogIndexes>();
    desk_.awaitWindow(
        [this, indexes](auto answer) {
            *indexes = inner_.takeIndexes();
            answer(0);
        },
        0);
    return *indexes;
}

// Progress waits for the window's next frame: the sequence goes on to its next request at once.
void PostedProgressOwner::setProgressRange(int lowest, int highest) {
    desk_.toWindowAtFrame([this, lowest, highest] { inner_.setProgressRange(lowest, highest); });
}

void PostedProgressOwner::setProgressPosition(int position) {
    desk_.toWindowAtFrame([this, position] { inner_.setProgressPosition(position); });
}

void PostedProgressOwner::setStatusText(std::string_view text) {
    // A string_view owns no characters, so the text is copied now; by the next frame the caller's
    // buffer may have changed or gone.
    desk_.toWindowAtFrame([this, owned = std::string(text)] { inner_.setStatusText(owned); });
}

void PostedReadingListener::onReading(const AxisReading& reading) {
    desk_.toWindow([this, reading] { inner_.onReading(reading); });
}

// The window is the Qt parent of the queue object and deletes it, so the sink has no delete of its
// own.
PostedLogSink::PostedLogSink(QObject& window, LogSink& inner)
    : calls_(new WindowCalls(&window)), inner_(inner) {}

void PostedLogSink::addLine(const LogLine& line) {
    calls_->hand([this, line] { inner_.addLine(line); });
}

}  // namespace axiora
