#include "transfer/transfer_messages.h"

namespace axiora {
namespace {

using enum TextId;

// Cell builders, so that each table reads as a table: one row per event, one cell per column.
constexpr AxisText none{};
constexpr AxisText same(TextId id) {
    return {id, id};
}
constexpr AxisText perAxis(TextId x, TextId y) {
    return {x, y};
}

constexpr PathText noCompletion{};
constexpr PathText bothPaths(TextId id) {
    return {id, id};
}
constexpr PathText perPath(TextId viaCpu, TextId direct) {
    return {viaCpu, direct};
}

constexpr MaybeText dash = kNoText;
constexpr MaybeText noDataPhase = kNoText;
constexpr TextId directFailure = NoCommunication;

constexpr ReplyCheck reporting = ReplyCheck::Reporting;
constexpr ReplyCheck silent = ReplyCheck::Silent;
constexpr DirectChecks phases(ReplyCheck header, ReplyCheck data) {
    return {header, data};
}
constexpr DirectChecks readReply(ReplyCheck check) {
    return {check, check};
}

// Each row lists its four cells in the column order: editor write, editor read, batch write, batch read.

// clang-format off

// Parameters (X and Y).
constexpr MessageTable kParameterMessages{
    .cpuStatus = {
        /* editor write */ none,
        /* editor read  */ same(StatusReceivingData),
        /* batch write  */ perAxis(StatusTransmittingXParameters, StatusTransmittingYParameters),
        /* batch read   */ none},
    .directStatus = {
        /* editor write */ none,
        /* editor read  */ none,
        /* batch write  */ none,
        /* batch read   */ same(StatusReceivingData)},
    .cpuNotWritten = {
        /* editor write */ CannotTransmitData,
        /* editor read  */ CannotTransmitData,
        /* batch write  */ ParameterCannotTransmit,
        /* batch read   */ CannotTransmitData},
    .cpuReplyMissing = {
        /* editor write */ CannotReceiveData,
        /* editor read  */ CannotReceiveData,
        /* batch write  */ ParameterCannotRead,
        /* batch read   */ CannotReceiveData},
    .directNotWritten = {
        /* editor write */ dash,
        /* editor read  */ dash,
        /* batch write  */ dash,
        /* batch read   */ dash},
    .directReplyMissing = {
        /* editor write */ directFailure,
        /* editor read  */ directFailure,
        /* batch write  */ directFailure,
        /* batch read   */ directFailure},
    .directDataReplyMissing = {
        /* editor write */ dash,
        /* editor read  */ noDataPhase,
        /* batch write  */ dash,
        /* batch read   */ noDataPhase},
    .directChecks = {
        /* editor write */ phases(reporting, reporting),
        /* editor read  */ readReply(reporting),
        /* batch write  */ phases(silent, reporting),
        /* batch read   */ readReply(reporting)},
    .completion = {
        /* editor write */ bothPaths(DataWriteCompleted),
        /* editor read  */ bothPaths(DataReceivingCompleted),
        /* batch write  */ noCompletion,
        /* batch read   */ noCompletion},
};

// Position data (X and Y).
constexpr MessageTable kPositionMessages{
    .cpuStatus = {
        /* editor write */ same(StatusTransmittingData),
        /* editor read  */ same(StatusReceivingData),
        /* batch write  */ perAxis(StatusTransmittingXPositions, StatusTransmittingYPositions),
        /* batch read   */ perAxis(StatusReadingXPositions, StatusReadingYPositions)},
    .directStatus = {
        /* editor write */ same(StatusTransmittingData),
        /* editor read  */ same(StatusReceivingData),
        /* batch write  */ same(StatusTransmittingData),
        /* batch read   */ same(StatusReceivingData)},
    .cpuNotWritten = {
        /* editor write */ CannotTransmitData,
        /* editor read  */ CannotTransmitData,
        /* batch write  */ PositionCannotTransmit,
        /* batch read   */ CannotTransmitData},
    .cpuReplyMissing = {
        /* editor write */ CannotReceiveData,
        /* editor read  */ CannotReceiveData,
        /* batch write  */ PositionCannotReceive,
        /* batch read   */ CannotReceiveData},
    .directNotWritten = {
        /* editor write */ dash,
        /* editor read  */ dash,
        /* batch write  */ dash,
        /* batch read   */ dash},
    .directReplyMissing = {
        /* editor write */ directFailure,
        /* editor read  */ directFailure,
        /* batch write  */ directFailure,
        /* batch read   */ directFailure},
    .directDataReplyMissing = {
        /* editor write */ directFailure,
        /* editor read  */ noDataPhase,
        /* batch write  */ directFailure,
        /* batch read   */ noDataPhase},
    .directChecks = {
        /* editor write */ phases(silent, silent),
        /* editor read  */ readReply(reporting),
        /* batch write  */ phases(silent, silent),
        /* batch read   */ readReply(reporting)},
    .completion = {
        /* editor write */ bothPaths(DataWriteCompleted),
        /* editor read  */ perPath(DataReceivingCompleted, DataReadingCompleted),
        /* batch write  */ noCompletion,
        /* batch read   */ noCompletion},
};

// Speed data.
constexpr MessageTable kSpeedMessages{
    .cpuStatus = {
        /* editor write */ same(StatusTransmittingData),
        /* editor read  */ same(StatusReceivingData),
        /* batch write  */ same(StatusTransmittingSpeeds),
        /* batch read   */ same(StatusReadingSpeeds)},
    .directStatus = {
        /* editor write */ same(StatusTransmittingData),
        /* editor read  */ same(StatusReceivingData),
        /* batch write  */ same(StatusTransmittingData),
        /* batch read   */ same(StatusReceivingData)},
    .cpuNotWritten = {
        /* editor write */ CannotTransmitData,
        /* editor read  */ CannotTransmitData,
        /* batch write  */ SpeedCannotSend,
        /* batch read   */ CannotTransmitData},
    .cpuReplyMissing = {
        /* editor write */ CannotReceiveData,
        /* editor read  */ CannotReceiveData,
        /* batch write  */ SpeedCannotReceive,
        /* batch read   */ CannotReceiveData},
    .directNotWritten = {
        /* editor write */ dash,
        /* editor read  */ dash,
        /* batch write  */ dash,
        /* batch read   */ dash},
    .directReplyMissing = {
        /* editor write */ directFailure,
        /* editor read  */ directFailure,
        /* batch write  */ directFailure,
        /* batch read   */ directFailure},
    .directDataReplyMissing = {
        /* editor write */ dash,
        /* editor read  */ noDataPhase,
        /* batch write  */ dash,
        /* batch read   */ noDataPhase},
    .directChecks = {
        /* editor write */ phases(silent, silent),
        /* editor read  */ readReply(reporting),
        /* batch write  */ phases(reporting, silent),
        /* batch read   */ readReply(reporting)},
    .completion = {
        /* editor write */ bothPaths(DataWriteCompleted),
        /* editor read  */ bothPaths(DataReceivingCompleted),
        /* batch write  */ noCompletion,
        /* batch read   */ noCompletion},
};

}  // namespace

const MessageTable& messageTable(DataKind kind) {
    switch (kind) {
        case DataKind::Parameters:
            return kParameterMessages;
        case DataKind::Positions:
            return kPositionMessages;
        case DataKind::Speeds:
            break;
    }
    return kSpeedMessages;
}

}  // namespace axiora
