// Records every message the core would have shown, in order, for tests to assert on.
#pragma once

#include <string>
#include <vector>

#include "interfaces/user_messages.h"

namespace axiora::test {

struct ShownMessage {
    std::string caption;  // empty for a plain message box
    std::string text;
    bool errorBox = false;
    bool operator==(const ShownMessage&) const = default;
};

class MessageRecorder final : public UserMessages {
  public:
    void showMessage(const std::string& text) override { shown.push_back({"", text, false}); }
    void showError(const std::string& caption, const std::string& text) override {
        shown.push_back({caption, text, true});
    }
    std::vector<std::string> texts() const;
    void clear() { shown.clear(); }

    std::vector<ShownMessage> shown;
};

}  // namespace axiora::test
