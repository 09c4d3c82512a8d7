#include "data/axis_data_set.h"

#include "data/module_images.h"

namespace axiora {

// The data set has no padding and is trivially copyable (checked in the header), so its object
// representation is exactly the file's 7584 bytes.
std::span<const std::uint8_t, kDataSetSize> dataSetBytes(const AxisDataSet& data) {
    return std::span<const std::uint8_t, kDataSetSize>(reinterpret_cast<const std::uint8_t*>(&data),
                                                       kDataSetSize);
}

std::span<std::uint8_t, kDataSetSize> dataSetBytes(AxisDataSet& data) {
    return std::span<std::uint8_t, kDataSetSize>(reinterpret_cast<std::uint8_t*>(&data), kDataSetSize);
}

AxisDataSet makeDefaultDataSet() {
    AxisDataSet data{};
    resetParameters(data);
    return data;
}

}  // namespace axiora
