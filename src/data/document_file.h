// The ".pls" document: a file that is the data set's 7584 bytes in their file order, nothing else.
// Loading changes the data set only when all 7584 bytes were read; saving goes through
// saveFileAtomically (data/file_output.h), so a failed save leaves the previous file whole.
// The Open, Save and Save As commands of the document run here too, with the file dialogs behind an
// interface; the windows show the message that goes with a failure (fileMessage). Each operation can
// say why it failed through `why`.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "data/axis_data_set.h"
#include "data/file_failure.h"
#include "resources/strings.h"

namespace axiora {

// Reads the first 7584 bytes of `file` into `data`; bytes after them are ignored. On any failure
// `data` is left as it was. Needs read access only; only an ordinary file is opened.
FileResult loadDataSet(const std::filesystem::path& file, AxisDataSet& data, FileFailure* why = nullptr);

// Replaces `file` with the 7584 bytes of `data`. The file is written whole or not at all: on any
// failure the previous content (if any) is still there and no temporary file is left behind.
FileResult saveDataSet(const std::filesystem::path& file, const AxisDataSet& data,
                       FileFailure* why = nullptr);

// What the document knows of its file.
struct DocumentState {
    std::filesystem::path documentFile;   // the file Save writes without asking; empty at start
    bool hasDocumentFile = false;         // set once a file was adopted; never cleared
    std::filesystem::path printFileName;  // name without folder of the file last opened or saved as
    std::filesystem::path title;          // full path of the file last opened or saved; empty at start
};

// The print file name as shown and printed: "No title" until a file was opened or saved as.
std::string printFileNameText(const DocumentState& state);

// The standard file dialogs: the chosen full path, or nothing when the user cancels.
class FileChooser {
  public:
    virtual ~FileChooser() = default;
    virtual std::optional<std::filesystem::path> chooseFileToOpen() = 0;
    virtual std::optional<std::filesystem::path> chooseFileToSave() = 0;
};

// Open: asks for a file and loads it (openDocumentFile).
FileResult openDocument(DocumentState& state, AxisDataSet& data, FileChooser& chooser,
                        FileFailure* why = nullptr);
// Loads `file` as Open does, without a dialog (a file named on the command line or dropped on the
// window). On success the file is adopted and names the title and the print file name; on failure
// neither the data set nor the document state changes.
FileResult openDocumentFile(DocumentState& state, AxisDataSet& data, const std::filesystem::path& file,
                            FileFailure* why = nullptr);
// Save: writes the adopted file without a dialog; without one, asks each time, sets the title on
// success and adopts nothing.
FileResult saveDocument(DocumentState& state, const AxisDataSet& data, FileChooser& chooser,
                        FileFailure* why = nullptr);
// Save As: asks, writes, and on success adopts the file (title, print file name, document file).
FileResult saveDocumentAs(DocumentState& state, const AxisDataSet& data, FileChooser& chooser,
                          FileFailure* why = nullptr);

}  // namespace axiora
