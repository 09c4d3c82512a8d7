// The document: the data set kept in a ".pls" file. It handles the three File commands itself, Open,
// Save and Save As, with the standard file dialogs, and loads a file named
// on the command line, opened from the desktop or dropped on the window exactly as Open loads it.
// The document holds no data of its own: the file is the data set's 7584 bytes. It is modified while
// the data set differs from what it held when it was last opened or saved; before the data set is
// replaced or dropped, maySetAsideChanges asks whether to save it.
//
// A failure shows its one message through UserMessages ("Can not open file", the short-file
// message, "Cannot make file", each with its cause and the file on lines of their own) and changes
// neither the data set nor the document state; a cancelled dialog changes nothing and shows nothing.
//
// How the main window uses it:
//     CMotaraDoc document(records.data, messages, this);        // real file dialogs over the window
//     connect(&document, &CMotaraDoc::titleChanged, this, &CMainFrame::setDocumentTitle);
//     Open -> document.onFileOpen();  Save -> document.onFileSave();  Save As -> document.onFileSaveAs();
//     a file from the command line, the desktop or a drop -> document.openDocumentFile(path);
//     before Open, a drop or closing the program -> if (!document.maySetAsideChanges()) stay;
//     the print dialog's "File Name" -> document.printFileName().
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "data/axis_data_set.h"
#include "data/document_file.h"
#include "data/saved_data_set.h"
#include "interfaces/user_messages.h"

class QWidget;

namespace axiora {

class CMotaraDoc : public QObject {
    Q_OBJECT

  public:
    // With the standard file dialogs, modal to `dialogParent`.
    CMotaraDoc(AxisDataSet& data, UserMessages& messages, QWidget* dialogParent, QObject* parent = nullptr);
    // With another chooser of files (a test double); it must outlive the document.
    CMotaraDoc(AxisDataSet& data, UserMessages& messages, FileChooser& chooser, QObject* parent = nullptr);
    ~CMotaraDoc() override;

    // Open: asks for an existing file and loads it; the file is adopted (Save writes it), names the
    // title and the print file name.
    FileResult onFileOpen();
    // Save: writes the adopted file without asking. Without one it asks each time, sets the title to
    // the chosen file and adopts nothing.
    FileResult onFileSave();
    // Save As: asks, writes, and adopts the chosen file (title, print file name, document file).
    FileResult onFileSaveAs();
    // Loads `path` as Open loads the file chosen in its dialog (no dialog is shown).
    FileResult openDocumentFile(const QString& path);
    // The same for a name in the system's own encoding (a command-line argument), which need not be
    // valid text.
    FileResult openDocumentFile(const std::filesystem::path& path);

    // Whether the data set differs from what it held when it was last opened or saved.
    bool isModified() const { return saved_.modified(data_); }
    // Whether the data set may be replaced or dropped: yes when it is not modified. Otherwise asks
    // Save / Discard / Cancel: Save saves as the Save command does and says yes only when the file
    // was written; Discard says yes; Cancel (and Escape) says no, and nothing has changed.
    bool maySetAsideChanges();

    const DocumentState& state() const { return state_; }
    bool hasDocumentFile() const { return state_.hasDocumentFile; }
    // The file Save writes without asking; empty until one was adopted.
    QString documentFile() const;
    // The full path of the file last opened or saved; empty at start (the window then shows its own
    // initial title).
    QString title() const;
    // "No title" at start, then the name (without folder) of the file last opened or saved as.
    QString printFileName() const;

  signals:
    // The title changed to the full path of the file just opened or saved.
    void titleChanged(const QString& title);
    // Open replaced the data set with the contents of a file.
    void dataSetLoaded();
    // Open, Save or Save As has made the file and the data set the same.
    void modifiedCleared();

  private:
    // Shows the failure's message, tells of a changed title and of a loaded data set.
    FileResult finish(FileResult result, const FileFailure& why, const std::filesystem::path& titleBefore,
                      bool loads);

    AxisDataSet& data_;
    UserMessages& messages_;
    std::unique_ptr<FileChooser> ownChooser_;
    FileChooser& chooser_;
    DocumentState state_;
    SavedDataSet saved_;
};

}  // namespace axiora
