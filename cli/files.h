// The files of the commands: the document (".pls", loaded and saved as Open and Save do, a failed
// save leaving the previous file whole), table files (CSV) and the standard output. Every file is
// written as the windows write theirs (saveFileAtomically): whole or not at all. A failure shows
// its message naming the file and, on the next line, the cause. A file named "-", or a name of the
// standard stream itself (/dev/stdout, /dev/stdin, whatever it is connected to), is the standard
// output for what is written and the standard input for what is read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/axis_data_set.h"
#include "data/file_failure.h"
#include "interfaces/user_messages.h"

namespace axiora::cli {

// True when `path` stands for the standard output (an output) or the standard input (an input).
bool namesStandardOutput(const std::string& path);
bool namesStandardInput(const std::string& path);

bool loadDocument(const std::string& path, AxisDataSet& data, UserMessages& messages);
bool saveDocument(const std::string& path, const AxisDataSet& data, UserMessages& messages);

// "IN.pls: Can not open file" and the cause: a document that could not be loaded or saved.
void showDocumentProblem(UserMessages& messages, const std::string& path, FileResult result,
                         const FileFailure& why);
// "Can not write OUT" and the cause.
void showWriteProblem(UserMessages& messages, const std::string& path, const FileFailure& why);

// A table file whose first line must be `header`. A file larger than any table (kLargestTableFile)
// is refused without being read whole, after its first line was checked.
std::optional<std::string> readTableFile(const std::string& path, std::string_view header,
                                         UserMessages& messages);
bool writeTextFile(const std::string& path, std::string_view text, UserMessages& messages);

enum class OutputWritten { Done, ReaderGone, Failed };

// While it lives, every line this thread writes to the standard output starts with `label` (the
// device of one of several sessions run at once, each on a thread of its own).
class OutputLabel {
  public:
    explicit OutputLabel(std::string label);
    ~OutputLabel();
    OutputLabel(const OutputLabel&) = delete;
    OutputLabel& operator=(const OutputLabel&) = delete;
};

// `text` on the standard output, which is flushed. Failed (with its message) when it could not be
// written, as to a full disk; ReaderGone (without one) when the program reading it has ended and
// SIGPIPE is ignored.
OutputWritten writeOutput(std::string_view text, UserMessages& messages);
// True when writeOutput is Done.
bool writeStandardOutput(std::string_view text, UserMessages& messages);

}  // namespace axiora::cli
