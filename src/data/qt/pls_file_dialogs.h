// The standard file dialogs of the File commands: the open form for Open, the save form (with the
// overwrite prompt) for Save and Save As, both for files "PulseFile (*.pls)" with the default
// extension "pls", so that a name typed without an extension gets ".pls".
#pragma once

#include <QFileDialog>
#include <QPointer>
#include <QString>
#include <filesystem>

#include "data/document_file.h"

class QWidget;

namespace axiora {

inline constexpr const char* kDocumentExtension = "pls";

// Conversions between the file names the dialogs give and the paths the document keeps, in the file
// system's own encoding.
std::filesystem::path pathFromQt(const QString& path);
QString qtFromPath(const std::filesystem::path& path);

class PlsFileDialogs final : public FileChooser {
  public:
    // The dialogs are modal to `parent`.
    explicit PlsFileDialogs(QWidget* parent);

    std::optional<std::filesystem::path> chooseFileToOpen() override;
    std::optional<std::filesystem::path> chooseFileToSave() override;

    // Sets a dialog up as the open form (AcceptOpen) or the save form (AcceptSave).
    static void configure(QFileDialog& dialog, QFileDialog::AcceptMode mode);

  private:
    std::optional<std::filesystem::path> choose(QFileDialog::AcceptMode mode);

    QPointer<QWidget> parent_;
};

}  // namespace axiora
