/*
 * Runs Open, Save, Save As and loading by path through the document functions, which work on
 * state_ and the data set, and hands each outcome to finish. The callers copy state_.title before
 * the call, because finish needs the old title to see whether it changed. Showing a failure,
 * retaking the saved copy and emitting the signals all happen in finish alone.
 */
#include "data/qt/motara_doc.h"

#include <string>

#include "app/keep_work.h"
#include "data/qt/pls_file_dialogs.h"

namespace axiora {

// ownChooser_ is declared before chooser_, so the dialogs exist by the time the reference is bound
// to them. saved_ copies the data as it stands, so the document starts unmodified.
CMotaraDoc::CMotaraDoc(AxisDataSet& data, UserMessages& messages, QWidget* dialogParent, QObject* parent)
    : QObject(parent),
      data_(data),
      messages_(messages),
      ownChooser_(std::make_unique<PlsFileDialogs>(dialogParent)),
      chooser_(*ownChooser_),
      saved_(data) {}

CMotaraDoc::CMotaraDoc(AxisDataSet& data, UserMessages& messages, FileChooser& chooser, QObject* parent)
    : QObject(parent), data_(data), messages_(messages), chooser_(chooser), saved_(data) {}

CMotaraDoc::~CMotaraDoc() = default;

FileResult CMotaraDoc::onFileOpen() {
    const std::filesystem::path before = state_.title;
    FileFailure why;
    return finish(openDocument(state_, data_, chooser_, &why), why, before, true);
}

FileResult CMotaraDoc::onFileSave() {
    const std::filesystem::path before = state_.title;
    FileFailure why;
    return finish(saveDocument(state_, data_, chooser_, &why), why, before, false);
}

FileResult CMotaraDoc::onFileSaveAs() {
    const std::filesystem::path before = state_.title;
    FileFailure why;
    return finish(saveDocumentAs(state_, data_, chooser_, &why), why, before, false);
}

FileResult CMotaraDoc::openDocumentFile(const QString& path) {
    return openDocumentFile(pathFromQt(path));
}

FileResult CMotaraDoc::openDocumentFile(const std::filesystem::path& path) {
    const std::filesystem::path before = state_.title;
    FileFailure why;
    // An empty path is refused before any load is tried, but still goes through finish, so it
    // shows a message like other failures.
    if (path.empty()) {
        why.cause = FileCause::NoSuchFile;
        return finish(FileResult::CannotOpen, why, before, true);
    }
    return finish(axiora::openDocumentFile(state_, data_, path, &why), why, before, true);
}

FileResult CMotaraDoc::finish(FileResult result, const FileFailure& why,
                              const std::filesystem::path& titleBefore, bool loads) {
    // A result with a text is a failure to show. One without a text that is not Done, such as a
    // cancelled dialog, leaves silently below.
    if (fileResultText(result)) {
        messages_.showMessage(fileMessage(result, why));
        return result;
    }
    if (result != FileResult::Done) {
        return result;
    }
    // The copy is taken before the signals, so a slot that asks isModified already gets false.
    saved_.adopt(data_);
    // A load announces its title even when the same file is opened again; a save does so only when
    // the title differs.
    if (state_.title != titleBefore || loads) {
        emit titleChanged(title());
    }
    if (loads) {
        emit dataSetLoaded();
    }
    emit modifiedCleared();
    return result;
}

bool CMotaraDoc::maySetAsideChanges() {
    // Only Done counts as saved, so a save that fails or is cancelled in its file dialog is
    // reported as not saved.
    return settleWork(isModified(), kUnsavedDataSet, messages_,
                      [this] { return onFileSave() == FileResult::Done; });
}

QString CMotaraDoc::documentFile() const {
    return qtFromPath(state_.documentFile);
}

QString CMotaraDoc::title() const {
    return qtFromPath(state_.title);
}

QString CMotaraDoc::printFileName() const {
    if (state_.printFileName.empty()) {
        return QString::fromStdString(printFileNameText(state_));
    }
    return qtFromPath(state_.printFileName);
}

}  // namespace axiora
