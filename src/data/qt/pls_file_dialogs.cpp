/*
 * Shows a Qt file dialog and turns the chosen name into a path, or into nullopt when nothing was
 * chosen. Both public choosers go through choose, which builds a new dialog for each call and has
 * configure set it up.
 */
#include "data/qt/pls_file_dialogs.h"

#include <QFile>
#include <QStringList>

#include "resources/qt/qt_text.h"

namespace axiora {

std::filesystem::path pathFromQt(const QString& path) {
#if defined(Q_OS_WIN)
    return std::filesystem::path(path.toStdWString());
#else
    // Paths are byte strings here, so the name is encoded as Qt encodes file names; qtFromPath
    // reverses this with decodeName.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

QString qtFromPath(const std::filesystem::path& path) {
#if defined(Q_OS_WIN)
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

PlsFileDialogs::PlsFileDialogs(QWidget* parent) : parent_(parent) {}

void PlsFileDialogs::configure(QFileDialog& dialog, QFileDialog::AcceptMode mode) {
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(qtText(TextId::DocFileFilter));
    dialog.setDefaultSuffix(QString::fromLatin1(kDocumentExtension));
    // The option is a negative one: false keeps the overwrite prompt on.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
}

std::optional<std::filesystem::path> PlsFileDialogs::choose(QFileDialog::AcceptMode mode) {
    // A QPointer turns null when its widget is destroyed, so the dialog then opens without a
    // parent instead of using a dangling pointer.
    QFileDialog dialog(parent_.data());
    configure(dialog, mode);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty()) {
        return std::nullopt;
    }
    return pathFromQt(chosen.first());
}

std::optional<std::filesystem::path> PlsFileDialogs::chooseFileToOpen() {
    return choose(QFileDialog::AcceptOpen);
}

std::optional<std::filesystem::path> PlsFileDialogs::chooseFileToSave() {
    return choose(QFileDialog::AcceptSave);
}

}  // namespace axiora
