#include "transfer/transfer_items.h"

#include "data/module_images.h"

namespace axiora {
namespace {

enum class Mode { Write, Read };

// Runs one transfer on a link that lives exactly as long as the transfer.
bool runOnOwnLink(const TransferArea& area, Variant variant, TransferEnvironment& environment,
                  ProgressOwner& progress, std::span<const std::uint8_t> source,
                  std::span<std::uint8_t> destination, Mode mode) {
    SharedRecords& records = environment.records;
    CSerialLink link(records.comm,
                     LinkEnvironment{environment.ports, environment.clock, environment.messages});
    TransferContext context{link,    records.model, records.monitor, records.nakFlag, environment.messages,
                            progress};
    const bool completed = mode == Mode::Write ? writeArea(area, variant, context, source)
                                               : readArea(area, variant, context, destination);
    link.Close();
    return completed;
}

}  // namespace

bool transmitImage(const TransferArea& area, Variant variant, TransferEnvironment& environment,
                   ProgressOwner& progress, std::span<const std::uint8_t> image) {
    return runOnOwnLink(area, variant, environment, progress, image, {}, Mode::Write);
}

bool receiveImage(const TransferArea& area, Variant variant, TransferEnvironment& environment,
                  ProgressOwner& progress, std::span<std::uint8_t> image) {
    return runOnOwnLink(area, variant, environment, progress, {}, image, Mode::Read);
}

bool transmitParameters(Axis axis, const AxisParameters& source, Variant variant,
                        TransferEnvironment& environment, ProgressOwner& progress) {
    const ParameterImage image = packParameters(source);
    return transmitImage(transferArea(transferItemOf(DataKind::Parameters, axis)), variant, environment,
                         progress, image);
}

bool transmitPositionTable(Axis axis, const PositionTable& source, Variant variant,
                           TransferEnvironment& environment, ProgressOwner& progress) {
    const PositionImage image = packPositionTable(source);
    return transmitImage(transferArea(transferItemOf(DataKind::Positions, axis)), variant, environment,
                         progress, image);
}

bool transmitSpeedTable(const SpeedTable& source, Variant variant, TransferEnvironment& environment,
                        ProgressOwner& progress) {
    const SpeedImage image = packSpeedTable(source);
    return transmitImage(transferArea(TransferItem::Speeds), variant, environment, progress, image);
}

bool receiveParameters(Axis axis, Variant variant, TransferEnvironment& environment,
                       ProgressOwner& progress) {
    ParameterImage image{};
    if (!receiveImage(transferArea(transferItemOf(DataKind::Parameters, axis)), variant, environment,
                      progress, image)) {
        return false;
    }
    unpackParameters(image, environment.records.data.params(axis));
    return true;
}

bool receivePositionTable(Axis axis, Variant variant, TransferEnvironment& environment,
                          ProgressOwner& progress) {
    PositionImage image{};
    if (!receiveImage(transferArea(transferItemOf(DataKind::Positions, axis)), variant, environment, progress,
                      image)) {
        return false;
    }
    unpackPositionTable(image, environment.records.data.steps(axis));
    return true;
}

bool receiveSpeedTable(Variant variant, TransferEnvironment& environment, ProgressOwner& progress) {
    SpeedImage image{};
    if (!receiveImage(transferArea(TransferItem::Speeds), variant, environment, progress, image)) {
        return false;
    }
    unpackSpeedTable(image, environment.records.data.speeds);
    return true;
}

bool transmitItem(TransferItem item, Variant variant, TransferEnvironment& environment,
                  ProgressOwner& progress) {
    const TransferArea& area = transferArea(item);
    const AxisDataSet& data = environment.records.data;
    switch (area.kind) {
        case DataKind::Parameters:
            return transmitParameters(area.axis, data.params(area.axis), variant, environment, progress);
        case DataKind::Positions:
            return transmitPositionTable(area.axis, data.steps(area.axis), variant, environment, progress);
        case DataKind::Speeds:
            break;
    }
    return transmitSpeedTable(data.speeds, variant, environment, progress);
}

bool receiveItem(TransferItem item, Variant variant, TransferEnvironment& environment,
                 ProgressOwner& progress) {
    const TransferArea& area = transferArea(item);
    switch (area.kind) {
        case DataKind::Parameters:
            return receiveParameters(area.axis, variant, environment, progress);
        case DataKind::Positions:
            return receivePositionTable(area.axis, variant, environment, progress);
        case DataKind::Speeds:
            break;
    }
    return receiveSpeedTable(variant, environment, progress);
}

}  // namespace axiora
