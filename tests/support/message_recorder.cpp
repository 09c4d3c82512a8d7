#include "support/message_recorder.h"

namespace axiora::test {

std::vector<std::string> MessageRecorder::texts() const {
    std::vector<std::string> result;
    result.reserve(shown.size());
    for (const auto& message : shown) {
        result.push_back(message.text);
    }
    return result;
}

}  // namespace axiora::test
