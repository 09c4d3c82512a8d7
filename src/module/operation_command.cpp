/*
 * Sends one operation command over a link that is already open and folds the replies into one
 * outcome. Either path goes through the same write, read and judge step, which is given the reader
 * that fits the expected reply. The via-CPU path needs one such step, the direct path one or two.
 */
#include "module/operation_command.h"

#include <array>
#include <cstdint>
#include <span>

#include "serial/reply_checks.h"
#include "serial/request_frames.h"

namespace axiora {
namespace {

using Reader = ReadResult (CSerialLink::*)(std::span<std::uint8_t>, std::size_t&);

// One request and its reply, judged by ReplyAccepted.
ExchangeOutcome exchange(CSerialLink& link, const Frame& request, Reader read) {
    ExchangeOutcome outcome;
    if (!link.Write(request)) {
        outcome.result = ExchangeResult::NotWritten;
        return outcome;
    }
    std::array<std::uint8_t, kReplyBufferSize> buffer{};
    std::size_t count = 0;
    // Stored before it is tested, so that the caller still sees how the read ended when no reply
    // came.
    outcome.read = (link.*read)(buffer, count);
    if (!outcome.read) {
        outcome.result = ExchangeResult::NoReply;
        return outcome;
    }
    // Judges only the bytes the reader counted; the rest of the buffer is zero fill and no part of
    // the reply.
    const ReplyVerdict verdict = AcceptedVerdict(std::span<const std::uint8_t>(buffer.data(), count));
    if (!verdict) {
        outcome.result = ExchangeResult::Rejected;
        outcome.nakCode = verdict.nakCode;
    }
    return outcome;
}

ExchangeOutcome sendViaCpu(CSerialLink& link, int slot, Axis axis, const OperationRequest& request) {
    return exchange(link, cpuOperationCommand(slot, axis, request.code, request.cpuParameters),
                    &CSerialLink::ReadToEot);
}

ExchangeOutcome sendDirect(CSerialLink& link, Axis axis, const OperationRequest& request) {
    const ExchangeOutcome header = exchange(
        link, directOperationHeader(axis, request.code, request.directHeader), &CSerialLink::ReadAck);
    // The module takes the data phase only after it accepted the header.
    if (request.directData.empty() || !header.done()) {
        return header;
    }
    // The header's outcome can be dropped here, since it was an acceptance; the data phase alone
    // decides the result.
    return exchange(link, directOperationData(request.directData), &CSerialLink::ReadAck);
}

}  // namespace

ExchangeOutcome SendOperation(CSerialLink& link, const ModelSelection& model, const MonitorState& monitor,
                              const OperationRequest& request) {
    const Axis axis = monitor.commandAxis;
    if (model.viaCpu()) {
        return sendViaCpu(link, model.slot, axis, request);
    }
    return sendDirect(link, axis, request);
}

}  // namespace axiora
