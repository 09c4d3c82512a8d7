// The file dialogs as a script: each call takes the next answer (a path, or a cancel), and every call
// is counted. Once the script has run out, every dialog is cancelled.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>

#include "data/document_file.h"

namespace axiora::test {

class ScriptedChooser : public FileChooser {
  public:
    std::optional<std::filesystem::path> chooseFileToOpen() override {
        ++opens;
        return next();
    }
    std::optional<std::filesystem::path> chooseFileToSave() override {
        ++saves;
        return next();
    }
    void answer(const std::filesystem::path& path) { answers.push_back(path); }
    void cancel() { answers.push_back(std::nullopt); }

    std::deque<std::optional<std::filesystem::path>> answers;
    int opens = 0;
    int saves = 0;

  private:
    std::optional<std::filesystem::path> next() {
        if (answers.empty()) {
            return std::nullopt;
        }
        auto chosen = answers.front();
        answers.pop_front();
        return chosen;
    }
};

}  // namespace axiora::test
