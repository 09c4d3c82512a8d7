#include "serial/traffic_recorder.h"

#include <algorithm>
#include <string>

namespace axiora {

void TrafficRecorder::addSink(LogSink& sink) {
    // A sink added twice would get each line twice.
    if (std::find(sinks_.begin(), sinks_.end(), &sink) == sinks_.end()) {
        sinks_.push_back(&sink);
    }
}

void TrafficRecorder::removeSink(LogSink& sink) {
    sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), &sink), sinks_.end());
}

void TrafficRecorder::send(const LogLine& line) {
    // The loop walks sinks_ itself, so addLine must not add or remove sinks.
    for (LogSink* sink : sinks_) {
        sink->addLine(line);
    }
}

void TrafficRecorder::portOpened(std::string_view deviceName, OpenFailure failure, std::uint32_t atMs) {
    // A new port starts a new conversation: nothing sent before belongs to it.
    lastRequest_.reset();
    if (sinks_.empty()) {
        return;
    }
    LogLine line;
    line.atMs = since(atMs);
    line.failure = failure != OpenFailure::None;
    line.meaning = std::string(deviceName);
    switch (failure) {
        case OpenFailure::None:
            line.meaning += " opened";
            break;
        case OpenFailure::InUse:
            line.meaning += " could not be opened: in use by another program";
            break;
        case OpenFailure::NotFound:
            line.meaning += " could not be opened: no such device";
            break;
        case OpenFailure::PermissionDenied:
            line.meaning += " could not be opened: permission denied";
            break;
        case OpenFailure::Other:
            line.meaning += " could not be opened";
            break;
    }
    send(line);
}

void TrafficRecorder::portClosed(std::string_view deviceName, std::uint32_t atMs) {
    lastRequest_.reset();
    if (sinks_.empty()) {
        return;
    }
    LogLine line;
    line.atMs = since(atMs);
    line.meaning = std::string(deviceName) + " closed";
    send(line);
}

void TrafficRecorder::requestWritten(std::span<const std::uint8_t> bytes, bool written, std::uint32_t atMs) {
    // The request is taken apart even with no sink: a data phase is read against the header before it.
    RequestMeaning meaning = describeRequest(bytes, lastRequest_ ? &*lastRequest_ : nullptr, commandNamer_);
    if (!sinks_.empty()) {
        LogLine line;
        line.atMs = since(atMs);
        line.direction = LogDirection::Request;
        line.path = meaning.path;
        line.kind = meaning.kind;
        line.failure = meaning.malformed || !written;
        line.bytes.assign(bytes.begin(), bytes.end());
        line.meaning = meaning.text + (written ? "" : " - not written");
        send(line);
    }
    // Replaced only now, because describeRequest needed the previous request and the line needed
    // this one's text. A request that was not written is kept too.
    lastRequest_ = std::move(meaning);
}

void TrafficRecorder::replyRead(const ReplyReport& report) {
    if (sinks_.empty()) {
        return;
    }
    // Stands in when no request has been recorded since the port was opened or closed; static, so
    // the reference below stays valid.
    static const RequestMeaning kNoRequest;
    const RequestMeaning& request = lastRequest_ ? *lastRequest_ : kNoRequest;
    const ReplyMeaning meaning = describeReply(report, request);
    LogLine line;
    line.atMs = since(report.atMs);
    line.direction = LogDirection::Reply;
    line.path = request.path;
    line.kind = request.kind;
    line.failure = meaning.failure;
    line.bytes.assign(report.bytes.begin(), report.bytes.end());
    line.meaning = meaning.text;
    send(line);
}

}  // namespace axiora
