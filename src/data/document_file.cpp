#include "data/document_file.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "data/file_input.h"
#include "data/file_output.h"

namespace axiora {
namespace fs = std::filesystem;

namespace {

// Where the caller asked why, it is told; otherwise the answer goes here.
FileFailure& reason(FileFailure* why, FileFailure& unasked) {
    return why != nullptr ? *why : unasked;
}

std::string fileNameUtf8(const fs::path& path) {
    return pathText(path.filename());
}

}  // namespace

FileResult loadDataSet(const fs::path& file, AxisDataSet& data, FileFailure* why) {
    FileFailure unasked;
    FileFailure& failure = reason(why, unasked);
    std::string buffer;
    std::uintmax_t size = 0;
    const FileResult read = readFileStart(file, kDataSetSize, buffer, size, failure);
    if (read != FileResult::Done) {
        return read;
    }
    if (buffer.size() != kDataSetSize) {
        // The file said it was long enough and then ended early: it changed while it was read.
        return size >= kDataSetSize ? FileResult::ReadFailed : FileResult::TooShort;
    }
    const auto bytes = dataSetBytes(data);
    std::transform(buffer.begin(), buffer.end(), bytes.begin(),
                   [](char c) { return static_cast<std::uint8_t>(c); });
    return FileResult::Done;
}

FileResult saveDataSet(const fs::path& file, const AxisDataSet& data, FileFailure* why) {
    FileFailure unasked;
    return saveFileAtomically(file, dataSetBytes(data), reason(why, unasked));
}

std::string printFileNameText(const DocumentState& state) {
    if (state.printFileName.empty()) {
        return std::string(text(TextId::NoTitle));
    }
    return fileNameUtf8(state.printFileName);
}

FileResult openDocument(DocumentState& state, AxisDataSet& data, FileChooser& chooser, FileFailure* why) {
    const std::optional<fs::path> chosen = chooser.chooseFileToOpen();
    if (!chosen) {
        return FileResult::Cancelled;
    }
    return openDocumentFile(state, data, *chosen, why);
}

FileResult openDocumentFile(DocumentState& state, AxisDataSet& data, const fs::path& file, FileFailure* why) {
    const FileResult result = loadDataSet(file, data, why);
    if (result != FileResult::Done) {
        return result;
    }
    // A file named on the command line may be relative; the document keeps its full path, so that a
    // later Save still finds it.
    std::error_code ec;
    fs::path full = fs::absolute(file, ec);
    if (ec) {
        full = file;
    }
    state.title = full;
    state.documentFile = full;
    state.printFileName = full.filename();
    state.hasDocumentFile = true;
    return result;
}

namespace {

// Asks for a file to save to and saves the data set there; `saved` names the file once it holds
// the data.
FileResult saveToChosenFile(const AxisDataSet& data, FileChooser& chooser, std::optional<fs::path>& saved,
                            FileFailure* why) {
    const std::optional<fs::path> chosen = chooser.chooseFileToSave();
    if (!chosen) {
        return FileResult::Cancelled;
    }
    const FileResult result = saveDataSet(*chosen, data, why);
    if (result == FileResult::Done) {
        saved = chosen;
    }
    return result;
}

}  // namespace

FileResult saveDocument(DocumentState& state, const AxisDataSet& data, FileChooser& chooser,
                        FileFailure* why) {
    if (state.hasDocumentFile) {
        return saveDataSet(state.documentFile, data, why);
    }
    std::optional<fs::path> saved;
    const FileResult result = saveToChosenFile(data, chooser, saved, why);
    if (saved) {
        state.title = *saved;
    }
    return result;
}

FileResult saveDocumentAs(DocumentState& state, const AxisDataSet& data, FileChooser& chooser,
                          FileFailure* why) {
    std::optional<fs::path> saved;
    const FileResult result = saveToChosenFile(data, chooser, saved, why);
    if (saved) {
        state.title = *saved;
        state.printFileName = saved->filename();
        state.documentFile = *saved;
        state.hasDocumentFile = true;
    }
    return result;
}

}  // namespace axiora
