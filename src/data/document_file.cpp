#include "data/document_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/file_replace.h"

namespace axiora {
namespace fs = std::filesystem;

namespace {

// The temporary file is named independently of the target, so that a long file name does not push
// the temporary one past the file system's limit.
constexpr int kTemporaryNameTries = 100;

std::optional<fs::path> freeTemporaryName(const fs::path& folder) {
    for (int n = 0; n < kTemporaryNameTries; ++n) {
        fs::path candidate = folder / (".axiora-save-" + std::to_string(n) + ".tmp");
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(candidate, ec);
        if (status.type() == fs::file_type::not_found) {
            return candidate;
        }
    }
    return std::nullopt;
}

// A symbolic link keeps pointing at the file it names: the file behind it is the one replaced.
fs::path resolveTarget(const fs::path& file) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(file, ec))) {
        fs::path resolved = fs::canonical(file, ec);
        if (!ec) {
            return resolved;
        }
    }
    return file;
}

void removeQuietly(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
}

std::string fileNameUtf8(const fs::path& path) {
    const std::u8string text = path.filename().u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace

FileResult loadDataSet(const fs::path& file, AxisDataSet& data) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (ec || !fs::is_regular_file(status)) {
        return FileResult::CannotOpen;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        return FileResult::CannotOpen;
    }
    std::array<char, kDataSetSize> buffer{};
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    if (static_cast<std::size_t>(in.gcount()) != buffer.size()) {
        const std::uintmax_t size = fs::file_size(file, ec);
        const bool longEnough = !ec && size >= kDataSetSize;
        return longEnough || in.bad() ? FileResult::ReadFailed : FileResult::TooShort;
    }
    const auto bytes = dataSetBytes(data);
    std::transform(buffer.begin(), buffer.end(), bytes.begin(),
                   [](char c) { return static_cast<std::uint8_t>(c); });
    return FileResult::Done;
}

FileResult saveDataSet(const fs::path& file, const AxisDataSet& data) {
    const fs::path target = resolveTarget(file);
    if (!target.has_filename()) {
        return FileResult::CannotCreate;
    }

    std::error_code ec;
    const fs::file_status existing = fs::status(target, ec);
    const bool replacing = fs::exists(existing);
    if (replacing) {
        if (!fs::is_regular_file(existing)) {
            return FileResult::CannotCreate;
        }
        // Writing in place would need write access to the file itself: a read-only file stays as it is.
        // Opening for appending writes nothing.
        std::ofstream probe(target, std::ios::binary | std::ios::app);
        if (!probe.is_open()) {
            return FileResult::CannotCreate;
        }
    }

    const std::optional<fs::path> temporary = freeTemporaryName(target.parent_path());
    if (!temporary) {
        return FileResult::CannotCreate;
    }
    {
        std::ofstream out(*temporary, std::ios::binary | std::ios::trunc);
        if (!out.is_open()) {
            return FileResult::CannotCreate;
        }
        const auto bytes = dataSetBytes(data);
        std::array<char, kDataSetSize> buffer{};
        std::transform(bytes.begin(), bytes.end(), buffer.begin(),
                       [](std::uint8_t b) { return static_cast<char>(b); });
        out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        out.close();
        if (out.fail()) {
            removeQuietly(*temporary);
            return FileResult::WriteFailed;
        }
    }
    if (replacing) {
        fs::permissions(*temporary, existing.permissions(), fs::perm_options::replace, ec);
    }
    ec = replaceFile(*temporary, target);
    if (ec) {
        removeQuietly(*temporary);
        return FileResult::WriteFailed;
    }
    return FileResult::Done;
}

std::optional<TextId> fileResultText(FileResult result) {
    switch (result) {
        case FileResult::Done:
        case FileResult::Cancelled:
            return std::nullopt;
        case FileResult::CannotOpen:
        case FileResult::ReadFailed:
            return TextId::CannotOpenFile;
        case FileResult::TooShort:
            return TextId::FileTooShort;
        case FileResult::CannotCreate:
        case FileResult::WriteFailed:
            return TextId::CannotMakeFile;
    }
    return std::nullopt;
}

std::string printFileNameText(const DocumentState& state) {
    if (state.printFileName.empty()) {
        return std::string(text(TextId::NoTitle));
    }
    return fileNameUtf8(state.printFileName);
}

FileResult openDocument(DocumentState& state, AxisDataSet& data, FileChooser& chooser) {
    const std::optional<fs::path> chosen = chooser.chooseFileToOpen();
    if (!chosen) {
        return FileResult::Cancelled;
    }
    return openDocumentFile(state, data, *chosen);
}

FileResult openDocumentFile(DocumentState& state, AxisDataSet& data, const fs::path& file) {
    const FileResult result = loadDataSet(file, data);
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
FileResult saveToChosenFile(const AxisDataSet& data, FileChooser& chooser, std::optional<fs::path>& saved) {
    const std::optional<fs::path> chosen = chooser.chooseFileToSave();
    if (!chosen) {
        return FileResult::Cancelled;
    }
    const FileResult result = saveDataSet(*chosen, data);
    if (result == FileResult::Done) {
        saved = chosen;
    }
    return result;
}

}  // namespace

FileResult saveDocument(DocumentState& state, const AxisDataSet& data, FileChooser& chooser) {
    if (state.hasDocumentFile) {
        return saveDataSet(state.documentFile, data);
    }
    std::optional<fs::path> saved;
    const FileResult result = saveToChosenFile(data, chooser, saved);
    if (saved) {
        state.title = *saved;
    }
    return result;
}

FileResult saveDocumentAs(DocumentState& state, const AxisDataSet& data, FileChooser& chooser) {
    std::optional<fs::path> saved;
    const FileResult result = saveToChosenFile(data, chooser, saved);
    if (saved) {
        state.title = *saved;
        state.printFileName = saved->filename();
        state.documentFile = *saved;
        state.hasDocumentFile = true;
    }
    return result;
}

}  // namespace axiora
