/*
 * Carries out one operation request as a complete exchange on an open link and reduces its replies
 * to a single result. SendOperation picks the path from the model selection; each path then
 * writes, waits and judges in turn. The first failing step ends the exchange, so the result tells
 * how far it got.
 */
#include "module/operation_command.h"

#include <array>
#include <cstdint>
#include <span>

#include "serial/reply_checks.h"
#include "serial/request_frames.h"

namespace axiora {
namespace {

// The reply of one request, as a reader stored it.
class Reply {
  public:
    std::span<std::uint8_t> buffer() { return buffer_; }
    std::size_t& count() { return count_; }
    // Judges just the count_ bytes the reader reported, so the zero-filled rest of the buffer
    // never counts as part of a reply.
    bool accepted() const { return ReplyAccepted(std::span<const std::uint8_t>(buffer_.data(), count_)); }

  private:
    std::array<std::uint8_t, kReplyBufferSize> buffer_{};
    std::size_t count_ = 0;
};

ExchangeResult sendViaCpu(CSerialLink& link, int slot, char axis, const OperationRequest& request) {
    if (!link.Write(cpuOperationCommand(slot, axis, request.code, request.cpuParameters))) {
        return ExchangeResult::NotWritten;
    }
    Reply reply;
    if (!link.ReadToEot(reply.buffer(), reply.count())) {
        return ExchangeResult::NoReply;
    }
    return reply.accepted() ? ExchangeResult::Done : ExchangeResult::Rejected;
}

ExchangeResult sendDirect(CSerialLink& link, char axis, const OperationRequest& request) {
    if (!link.Write(directOperationHeader(axis, request.code, request.directHeader))) {
        return ExchangeResult::NotWritten;
    }
    Reply header;
    if (!link.ReadAck(header.buffer(), header.count())) {
        return ExchangeResult::NoReply;
    }
    // Without a data phase the header's acknowledgement is already the final answer, so acceptance
    // here means Done rather than permission to continue.
    if (request.directData.empty()) {
        return header.accepted() ? ExchangeResult::Done : ExchangeResult::Rejected;
    }
    // The module takes the data phase only after it accepted the header.
    if (!header.accepted()) {
        return ExchangeResult::Rejected;
    }
    if (!link.Write(directOperationData(request.directData))) {
        return ExchangeResult::NotWritten;
    }
    // A separate buffer and count keep the header's acknowledgement from being judged again as the
    // answer to the data.
    Reply data;
    if (!link.ReadAck(data.buffer(), data.count())) {
        return ExchangeResult::NoReply;
    }
    return data.accepted() ? ExchangeResult::Done : ExchangeResult::Rejected;
}

}  // namespace

ExchangeResult SendOperation(CSerialLink& link, const ModelSelection& model, const MonitorState& monitor,
                             const OperationRequest& request) {
    const char axis = monitor.commandAxis;
    if (model.viaCpu()) {
        return sendViaCpu(link, model.slot, axis, request);
    }
    return sendDirect(link, axis, request);
}

}  // namespace axiora
