// A window's progress bar and status line lent to a transfer. Every value is set on the widgets the
// moment it comes, so what they hold is always the transfer's latest word; only their painting is
// paced: at most once a frame of the screen, and at once when a frame has passed since the last
// painting (a transfer that keeps the window's thread busy is still seen moving). The changes within
// a frame are painted together when it ends, the last of them shown. While the transfer runs on the
// line's own thread the window's event loop turns, and every painting is left to it: none is made in
// the middle of taking the transfer's calls, so the end of a run (its controls enabled again) never
// waits for a progress bar to be drawn first.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include "interfaces/progress_owner.h"

class QLabel;
class QProgressBar;
class QWidget;

namespace axiora {

class WidgetProgressOwner final : public ProgressOwner {
  public:
    WidgetProgressOwner(QProgressBar* bar, QLabel* statusLine);
    ~WidgetProgressOwner() override;
    WidgetProgressOwner(const WidgetProgressOwner&) = delete;
    WidgetProgressOwner& operator=(const WidgetProgressOwner&) = delete;

    void setProgressRange(int lowest, int highest) override;
    void setProgressPosition(int position) override;
    void setStatusText(std::string_view text) override;

    // True while changes wait for the end of the frame to be painted.
    bool paintHeld() const { return frame_.isActive(); }
    // Whether the window's event loop turns while a transfer runs (the line has its own thread).
    void setPaintedByEventLoop(bool byEventLoop) { byEventLoop_ = byEventLoop; }

  private:
    // Before a change: true when it is to be painted now; otherwise the painting waits for the frame.
    bool paintNow();
    void painted(QWidget* widget);
    void hold(bool held);
    int framePeriodMs() const;

    QPointer<QProgressBar> bar_;
    QPointer<QLabel> statusLine_;
    QTimer frame_;
    QElapsedTimer sincePainting_;
    bool byEventLoop_ = false;
};

}  // namespace axiora
