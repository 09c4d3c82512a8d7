/*
 * Moves documents, tables and plain text between memory and either a named file or a standard
 * stream, the path alone deciding which. Named files go through the shared load, save and atomic
 * write functions; the streams are switched to binary mode and handled here. Whatever is sent to
 * the standard output here ends in writeOutput, which adds the calling thread's label, flushes,
 * and tells a reader that has gone from a real failure. Causes reach the user through the messages
 * object, while callers get a bool, an empty optional or an OutputWritten.
 */
#include "files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "console.h"
#include "data/document_file.h"
#include "data/file_input.h"
#include "data/file_output.h"
#include "editors/table_csv.h"
#include "platform/file_io.h"

namespace axiora::cli {

namespace {

constexpr std::string_view kStandardStream = "-";

// Up to `limit` bytes of the standard input (fewer at its end); false when a read failed.
bool readStandardInput(std::size_t limit, std::string& bytes, FileFailure& why) {
    platform::useBinaryMode(stdin);
    bytes.assign(limit, '\0');
    std::size_t filled = 0;
    // A short count alone does not tell the end of the input from a failure, so the loop reads on,
    // and a read of nothing asks ferror which it was.
    while (filled < limit) {
        errno = 0;
        const std::size_t got = std::fread(bytes.data() + filled, 1, limit - filled, stdin);
        filled += got;
        if (got == 0) {
            if (std::ferror(stdin) != 0) {
                // errno was cleared before this read; if fread left it at 0, EIO stands in, so the
                // error code never says success.
                why = failureOf(std::error_code(errno != 0 ? errno : EIO, std::generic_category()));
                why.file = std::string(kStandardStream);
                bytes.clear();
                return false;
            }
            break;
        }
    }
    // Drops the zero bytes that were only room for input: with a limit of 100 and 30 bytes read,
    // 30 remain.
    bytes.resize(filled);
    return true;
}

// The bytes of a file, as they are, on the standard output.
bool writeBytesOut(std::string_view bytes, UserMessages& messages) {
    // Text already buffered goes out before the mode changes, so it is still written in the mode
    // it was printed in.
    std::fflush(stdout);
    platform::useBinaryMode(stdout);
    return writeStandardOutput(bytes, messages);
}

}  // namespace

bool namesStandardOutput(const std::string& path) {
    return path == kStandardStream || platform::namesStandardStream(path, 1);
}

bool namesStandardInput(const std::string& path) {
    return path == kStandardStream || platform::namesStandardStream(path, 0);
}

// Callers pass every result, Done included; one for which fileResultText has no text shows
// nothing.
void showDocumentProblem(UserMessages& messages, const std::string& path, FileResult result,
                         const FileFailure& why) {
    if (const std::optional<TextId> problem = fileResultText(result)) {
        messages.showMessage(withCause(fillTexts(TextId::CliFileProblem, {path, text(*problem)}), why));
    }
}

void showWriteProblem(UserMessages& messages, const std::string& path, const FileFailure& why) {
    messages.showMessage(withCause(fillText(TextId::CliCannotWriteFile, path), why));
}

bool loadDocument(const std::string& path, AxisDataSet& data, UserMessages& messages) {
    FileFailure why;
    if (namesStandardInput(path)) {
        std::string bytes;
        if (!readStandardInput(kDataSetSize, bytes, why)) {
            showDocumentProblem(messages, path, FileResult::ReadFailed, why);
            return false;
        }
        // Exactly kDataSetSize bytes are needed. The data set is filled only after this check, so
        // a short input leaves it as it was; input beyond that size is not looked at.
        if (bytes.size() < kDataSetSize) {
            showDocumentProblem(messages, path, FileResult::TooShort, why);
            return false;
        }
        std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(dataSetBytes(data).data()));
        return true;
    }
    const FileResult result = loadDataSet(path, data, &why);
    showDocumentProblem(messages, path, result, why);
    return result == FileResult::Done;
}

bool saveDocument(const std::string& path, const AxisDataSet& data, UserMessages& messages) {
    if (namesStandardOutput(path)) {
        const auto bytes = dataSetBytes(data);
        return writeBytesOut(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                             messages);
    }
    FileFailure why;
    const FileResult result = saveDataSet(path, data, &why);
    showDocumentProblem(messages, path, result, why);
    return result == FileResult::Done;
}

std::optional<std::string> readTableFile(const std::string& path, std::string_view header,
                                         UserMessages& messages) {
    std::string content;
    std::uintmax_t size = 0;
    FileFailure why;
    if (namesStandardInput(path)) {
        // One byte more than a table may have tells a larger input without reading it all.
        if (!readStandardInput(kLargestTableFile + 1, content, why)) {
            messages.showMessage(withCause(fillText(TextId::CliCannotReadFile, path), why));
            return std::nullopt;
        }
        size = content.size();
        // For an input over the limit, size is kLargestTableFile + 1 here and the content is cut
        // back to the limit, which is enough for the header check below.
        content.resize(std::min(content.size(), kLargestTableFile));
    } else if (readFileStart(path, kLargestTableFile, content, size, why) != FileResult::Done) {
        messages.showMessage(withCause(fillText(TextId::CliCannotReadFile, path), why));
        return std::nullopt;
    }
    if (size > kLargestTableFile) {
        // The header is checked first, so the size is given as the cause only for a file that
        // begins as the right table; either way nothing is returned.
        if (checkCsvHeader(content, header, messages)) {
            why.cause = FileCause::TooLarge;
            why.limit = kLargestTableFile;
            messages.showMessage(withCause(fillText(TextId::CliCannotReadFile, path), why));
        }
        return std::nullopt;
    }
    return content;
}

bool writeTextFile(const std::string& path, std::string_view text, UserMessages& messages) {
    if (namesStandardOutput(path)) {
        return writeBytesOut(text, messages);
    }
    FileFailure why;
    if (saveFileAtomically(path, text, why) != FileResult::Done) {
        showWriteProblem(messages, path, why);
        return false;
    }
    return true;
}

namespace {

// One label for each thread, so sessions running side by side do not see each other's; empty means
// no label.
thread_local std::string outputLabel;

// `text` with the label before each of its lines.
std::string labelled(std::string_view text) {
    // With the label "A: ", "x\ny" becomes "A: x\nA: y". A final newline starts no further line,
    // so "x\n" gives one label, and empty text gives none.
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        out += outputLabel;
        out += text.substr(start, next - start);
        start = next;
    }
    return out;
}

}  // namespace

OutputLabel::OutputLabel(std::string label) {
    outputLabel = std::move(label);
}

// Clears the label and does not bring back an earlier one, so a thread should hold one OutputLabel
// at a time.
OutputLabel::~OutputLabel() {
    outputLabel.clear();
}

OutputWritten writeOutput(std::string_view text, UserMessages& messages) {
    // Declared outside the if because text becomes a view into it and is used until the write is
    // over.
    std::string withLabels;
    if (!outputLabel.empty()) {
        withLabels = labelled(text);
        text = withLabels;
    }
    errno = 0;
    // One write for the whole text: the lines of sessions run at once do not mix.
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // Buffered output may fail only when flushed, so a full count from fwrite is not yet success.
    if (written && std::fflush(stdout) == 0) {
        return OutputWritten::Done;
    }
    const int error = errno != 0 ? errno : EIO;
    // The stream's error flag would otherwise stay set and mark later use of stdout as failed.
    std::clearerr(stdout);
    if (error == EPIPE) {
        return OutputWritten::ReaderGone;
    }
    messages.showMessage(withCause(std::string(axiora::text(TextId::CliCannotWriteOutput)),
                                   failureOf(std::error_code(error, std::generic_category()))));
    return OutputWritten::Failed;
}

bool writeStandardOutput(std::string_view text, UserMessages& messages) {
    return writeOutput(text, messages) == OutputWritten::Done;
}

}  // namespace axiora::cli
