// What the data set held when it was last opened from or saved to a file (at start: the data set the
// program starts with). The data set is modified for as long as it differs from that copy: every
// change counts, whoever made it (O K in an editor, a Read, a batch read, a reset), and a change
// that was undone by hand counts no more.
#pragma once

#include "data/axis_data_set.h"

namespace axiora {

class SavedDataSet {
  public:
    explicit SavedDataSet(const AxisDataSet& data) : saved_(data) {}

    // After Open, and after a Save or Save As that wrote the file.
    void adopt(const AxisDataSet& data) { saved_ = data; }
    bool modified(const AxisDataSet& data) const;

  private:
    AxisDataSet saved_;
};

}  // namespace axiora
