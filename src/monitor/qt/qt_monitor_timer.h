// The main window's monitor timer (id 1, every 200 ms) on a QTimer. Its ticks are handed on as
// tick(kMonitorTimerId); once stopped, no tick comes until it is started again.
#pragma once

#include <QObject>
#include <QTimer>

#include "interfaces/monitor_timer.h"

namespace axiora {

class QtMonitorTimer final : public QObject, public MonitorTimer {
    Q_OBJECT

  public:
    explicit QtMonitorTimer(QObject* parent = nullptr);

    void start() override;
    void stop() override;
    bool isRunning() const { return timer_.isActive(); }
    int intervalMs() const { return timer_.interval(); }

  signals:
    void tick(int timerId);

  private:
    QTimer timer_;
};

}  // namespace axiora
