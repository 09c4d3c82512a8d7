// The core's interfaces as a sequence on the line's owner sees them: each call is carried to the
// window's thread (LineDesk), where the widget behind it is written. Setters go without waiting;
// reads and message boxes wait for the window's answer. On the window's own thread (no owner thread)
// every call is a plain call.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "interfaces/monitor_timer.h"
#include "interfaces/monitor_views.h"
#include "interfaces/online_dialog_controls.h"
#include "interfaces/progress_owner.h"
#include "interfaces/user_messages.h"
#include "line/qt/line_desk.h"
#include "monitor/axis_reading.h"
#include "records/monitor_state.h"
#include "records/panel_state.h"
#include "serial/comm_log.h"

namespace axiora {

class CAxisMonitorView;
class QtMonitorTimer;
class QtUserMessages;
class WindowCalls;

// Message boxes: the window opens them without a nested event loop and the sequence waits until
// the user has closed them.
class PostedMessages final : public UserMessages {
  public:
    // `boxes`, when given, are the window's real boxes (opened without a nested loop); otherwise
    // `inner` is called on the window's thread.
    PostedMessages(LineDesk& desk, UserMessages& inner, QtUserMessages* boxes)
        : desk_(desk), inner_(inner), boxes_(boxes) {}
    void showMessage(const std::string& text) override;
    void showError(const std::string& caption, const std::string& text) override;
    std::size_t ask(const UserQuestion& question) override;
    // On the window's thread: shows `text` as a sequence's message is shown, then runs `then` once
    // the box is closed (at once after it where the sequences run on the window's thread).
    void showThen(const std::string& text, std::function<void()> then);

  private:
    LineDesk& desk_;
    UserMessages& inner_;
    QtUserMessages* boxes_;
};

// The command panel and the status bar: each state is carried over whole, in its place among the
// other calls.
class PostedPanelState final : public PanelStateSink {
  public:
    PostedPanelState(LineDesk& desk, PanelStateSink& inner) : desk_(desk), inner_(inner) {}
    void showPanelState(const PanelState& state) override;

  private:
    LineDesk& desk_;
    PanelStateSink& inner_;
};

// A monitor pane: a lamp is carried over with the state its flag has on the owner's thread, so the
// pane never reads the monitoring records itself.
class PostedMonitorView final : public MonitorView {
  public:
    PostedMonitorView(LineDesk& desk, CAxisMonitorView& view, const LampStates& lamps)
        : desk_(desk), view_(view), lamps_(lamps) {}
    void setField(MonitorField field, const std::string& text) override;
    void redrawLamp(int lampIndex) override;

  private:
    LineDesk& desk_;
    CAxisMonitorView& view_;
    const LampStates& lamps_;
};

// The monitor timer: whether it runs is known at once on the owner's thread (a tick already on its
// way when a sequence stopped the timer reads nothing); the window's timer follows.
class PostedMonitorTimer final : public MonitorTimer {
  public:
    PostedMonitorTimer(LineDesk& desk, QtMonitorTimer& timer) : desk_(desk), timer_(timer) {}
    void start() override;
    void stop() override;
    bool running() const { return running_.load(); }

  private:
    LineDesk& desk_;
    QtMonitorTimer& timer_;
    std::atomic<bool> running_{false};
};

class PostedOnlineControls final : public OnlineDialogControls {
  public:
    PostedOnlineControls(LineDesk& desk, OnlineDialogControls& inner) : desk_(desk), inner_(inner) {}
    void enableControl(OnlineControl control, bool enabled) override;
    void showIndexes(const OnlineDialogIndexes& indexes) override;
    OnlineDialogIndexes takeIndexes() const override;

  private:
    LineDesk& desk_;
    OnlineDialogControls& inner_;
};

class PostedProgressOwner final : public ProgressOwner {
  public:
    PostedProgressOwner(LineDesk& desk, ProgressOwner& inner) : desk_(desk), inner_(inner) {}
    void setProgressRange(int lowest, int highest) override;
    void setProgressPosition(int position) override;
    void setStatusText(std::string_view text) override;

  private:
    LineDesk& desk_;
    ProgressOwner& inner_;
};

class PostedReadingListener final : public AxisReadingListener {
  public:
    PostedReadingListener(LineDesk& desk, AxisReadingListener& inner) : desk_(desk), inner_(inner) {}
    void onReading(const AxisReading& reading) override;

  private:
    LineDesk& desk_;
    AxisReadingListener& inner_;
};

// The communication log's lines, kept on the window's thread, where its window reads them.
class PostedLogSink final : public LogSink {
  public:
    // `window`: an object of the window's thread that outlives the sink's lines.
    PostedLogSink(QObject& window, LogSink& inner);
    void addLine(const LogLine& line) override;

  private:
    WindowCalls* calls_;
    LogSink& inner_;
};

}  // namespace axiora
