// Records every message the core would have shown, in order, for tests to assert on, and answers
// its questions from a script.
#pragma once

#include <cstddef>
#include <deque>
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
    // The next scripted answer; the safe answer once the script has run out.
    std::size_t ask(const UserQuestion& question) override;
    std::vector<std::string> texts() const;
    // The texts of the questions asked, in order.
    std::vector<std::string> questions() const;
    void clear() {
        shown.clear();
        asked.clear();
    }

    std::vector<ShownMessage> shown;
    std::vector<UserQuestion> asked;
    std::deque<std::size_t> answers;
};

}  // namespace axiora::test
