// The smallest proof that the core builds and links: the data set has its file size and defaults.
#include <gtest/gtest.h>

#include "records/shared_records.h"
#include "resources/strings.h"

namespace axiora {
namespace {

TEST(Smoke, SharedRecordsStartAsTheProgramStarts) {
    SharedRecords records;
    EXPECT_EQ(dataSetBytes(records.data).size(), kDataSetSize);
    EXPECT_EQ(records.data.params(Axis::X).accelerationTime, 100);
    EXPECT_TRUE(records.monitor.idle);
    EXPECT_EQ(records.comm.baudIndex, 5);
    EXPECT_EQ(text(TextId::TimeoutError), "A time-out error occurred");
}

}  // namespace
}  // namespace axiora
