/*
 * Compares the data set with its saved copy byte by byte, through dataSetBytes for both.
 */
#include "data/saved_data_set.h"

#include <algorithm>

namespace axiora {

bool SavedDataSet::modified(const AxisDataSet& data) const {
    const auto now = dataSetBytes(data);
    const auto saved = dataSetBytes(saved_);
    return !std::equal(now.begin(), now.end(), saved.begin());
}

}  // namespace axiora
