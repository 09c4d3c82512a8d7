// How the core tells the user something: a plain message box with OK, or the error box with a
// caption and the error icon; and how it asks before work could be lost. The windows show real boxes;
// tests record what would have been shown and answer from a script.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace axiora {

// A question with its answers, the buttons from left to right. Escape and the close box give
// `safeAnswer`, the answer that leaves everything as it was.
struct UserQuestion {
    std::string text;
    std::vector<std::string> answers;
    std::size_t safeAnswer = 0;
};

class UserMessages {
  public:
    virtual ~UserMessages() = default;
    virtual void showMessage(const std::string& text) = 0;
    virtual void showError(const std::string& caption, const std::string& text) = 0;
    // The index of the answer chosen. Where nobody can answer (the command line, a benchmark), the
    // safe answer.
    virtual std::size_t ask(const UserQuestion& question) { return question.safeAnswer; }
};

}  // namespace axiora
