// A monitoring set-up on a scripted line: the shared records, the main window's link, recorders of
// the views and the timer, the log of the panel states, and the AxisMonitor over them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "monitor/axis_monitor.h"
#include "monitor/status_decode.h"
#include "records/shared_records.h"
#include "serial/frame_codec.h"
#include "serial/serial_link.h"
#include "support/message_recorder.h"
#include "support/monitor_wiring.h"
#include "support/scripted_port.h"
#include "support/ui_recorders.h"
#include "support/virtual_clock.h"

namespace axiora::test {

// Records messages and lets a test act while one is "open" (as a message box would let timer ticks
// through).
class HookedMessages final : public UserMessages {
  public:
    void showMessage(const std::string& text) override {
        recorder.showMessage(text);
        if (onShow) {
            onShow(text);
        }
    }
    void showError(const std::string& caption, const std::string& text) override {
        recorder.showError(caption, text);
    }
    std::vector<std::string> texts() const { return recorder.texts(); }
    void clear() { recorder.clear(); }

    MessageRecorder recorder;
    std::function<void(const std::string&)> onShow;
};

inline Bytes statusDigits(const AxisStatus& status) {
    Bytes digits(kStatusDigits);
    HexEncode(digits, status);
    return digits;
}

// ACK, the 34 digits, two bytes the program does not read: 37 bytes.
inline Bytes directStatusReply(const AxisStatus& status) {
    Bytes reply{ACK};
    const Bytes digits = statusDigits(status);
    reply.insert(reply.end(), digits.begin(), digits.end());
    reply.push_back('0');
    reply.push_back('0');
    return reply;
}

// ACK, a byte before the data, the 34 digits, a block check and EOT.
inline Bytes cpuStatusReply(const AxisStatus& status) {
    Bytes reply{ACK, '0'};
    const Bytes digits = statusDigits(status);
    reply.insert(reply.end(), digits.begin(), digits.end());
    reply.push_back('0');
    reply.push_back('0');
    reply.push_back(EOT);
    return reply;
}

class MonitorFixture : public testing::Test, public MonitorWiring<ScriptedPortFactory, HookedMessages> {
  protected:
    MonitorFixture() {
        records.model.onlineSelected = true;
        records.model.moduleKind = 1;
    }

    ScriptedPort& line() { return ports.line(); }

    void useViaCpu(int slot = 3) {
        records.model.accessPath = AccessPath::ViaCpu;
        records.model.slot = slot;
    }

    Bytes replyFor(const AxisStatus& status) const {
        return records.model.viaCpu() ? cpuStatusReply(status) : directStatusReply(status);
    }

    // Every status request is answered at once: the X axis with xStatus, the Y axis with yStatus.
    void answerEveryRequest() {
        line().onWrite = [this](const Bytes& written) {
            const bool y = records.model.viaCpu() ? written.size() > 8 && written[8] == 'C'
                                                  : written.size() > 3 && written[3] == 'F';
            line().after(0, replyFor(y ? yStatus : xStatus));
        };
    }

    // The axis of each status request written so far.
    std::vector<Axis> polledAxes() {
        std::vector<Axis> axes;
        for (const Bytes& w : ports.line().writes()) {
            if (records.model.viaCpu()) {
                axes.push_back(w.size() > 8 && w[8] == 'C' ? Axis::Y : Axis::X);
            } else {
                axes.push_back(w.size() > 3 && w[3] == 'F' ? Axis::Y : Axis::X);
            }
        }
        return axes;
    }

    void select(bool x, bool y) {
        monitor.onAxisCheckClicked(Axis::X, x);
        monitor.onAxisCheckClicked(Axis::Y, y);
    }

    AxisStatus xStatus{};
    AxisStatus yStatus{};
};

}  // namespace axiora::test
