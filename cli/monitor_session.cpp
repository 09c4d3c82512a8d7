/*
 * Drives AxisMonitor by the same clicks a user would make, then judges the result from the
 * records' idle flag.
 */
#include "monitor_session.h"

namespace axiora::cli {

// monitor_ is the last member, so the link, views, panel and timer it is given are already built.
MonitorSession::MonitorSession(Session& session)
    : session_(session),
      link_(session.records().comm, session.linkEnvironment()),
      monitor_(MonitorEnvironment{session.records(), link_, session.messages(), panel_,
                                  MonitorViews{xView_, yView_}, timer_}) {
    monitor_.setReadingListener(&readings_);
}

MonitorSession::~MonitorSession() {
    link_.Close();
}

void MonitorSession::chooseAxes(bool x, bool y) {
    // Monitoring takes the boxes' states as values; nothing reads them back from the panel.
    monitor_.onAxisCheckClicked(Axis::X, x);
    monitor_.onAxisCheckClicked(Axis::Y, y);
}

bool MonitorSession::start() {
    monitor_.onMonitorButton();
    return !session_.records().monitor.idle;
}

// The button toggles: pressed while idle, it would start monitoring.
void MonitorSession::stop() {
    if (!session_.records().monitor.idle) {
        monitor_.onMonitorButton();
    } else {
        link_.Close();
    }
}

}  // namespace axiora::cli
