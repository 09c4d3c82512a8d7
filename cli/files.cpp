#include "files.h"

#include <QSaveFile>
#include <QString>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "console.h"
#include "data/document_file.h"

namespace axiora::cli {
namespace {

void showFileProblem(UserMessages& messages, const std::string& path, std::string_view problem) {
    messages.showMessage(fillTexts(TextId::CliFileProblem, {path, problem}));
}

bool report(FileResult result, const std::string& path, UserMessages& messages) {
    if (const std::optional<TextId> problem = fileResultText(result)) {
        showFileProblem(messages, path, text(*problem));
    }
    return result == FileResult::Done;
}

}  // namespace

bool loadDocument(const std::string& path, AxisDataSet& data, UserMessages& messages) {
    return report(loadDataSet(path, data), path, messages);
}

bool saveDocument(const std::string& path, const AxisDataSet& data, UserMessages& messages) {
    return report(saveDataSet(path, data), path, messages);
}

std::optional<std::string> readTextFile(const std::string& path, UserMessages& messages) {
    std::error_code error;
    std::ifstream file;
    if (std::filesystem::is_regular_file(path, error)) {
        file.open(path, std::ios::binary);
    }
    std::ostringstream content;
    if (file.is_open()) {
        content << file.rdbuf();
    }
    if (!file.is_open() || file.bad()) {
        messages.showMessage(fillText(TextId::CliCannotReadFile, path));
        return std::nullopt;
    }
    return content.str();
}

bool writeTextFile(const std::string& path, const std::string& text, UserMessages& messages) {
    // QSaveFile writes beside the target and renames over it only once everything was written.
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        messages.showMessage(fillText(TextId::CliCannotWriteFile, path));
        return false;
    }
    const auto size = static_cast<qint64>(text.size());
    if (file.write(text.data(), size) != size || !file.commit()) {
        messages.showMessage(fillText(TextId::CliCannotWriteFile, path));
        return false;
    }
    return true;
}

}  // namespace axiora::cli
