/*
 * Turns the recorded messages and questions into plain text lists, and answers questions from the
 * front of the `answers` queue.
 */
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

// The question is recorded before the queue is looked at, so an unscripted one, answered with its
// safeAnswer, still appears in questions().
std::size_t MessageRecorder::ask(const UserQuestion& question) {
    asked.push_back(question);
    if (answers.empty()) {
        return question.safeAnswer;
    }
    const std::size_t answer = answers.front();
    answers.pop_front();
    return answer;
}

std::vector<std::string> MessageRecorder::questions() const {
    std::vector<std::string> result;
    result.reserve(asked.size());
    for (const auto& question : asked) {
        result.push_back(question.text);
    }
    return result;
}

}  // namespace axiora::test
