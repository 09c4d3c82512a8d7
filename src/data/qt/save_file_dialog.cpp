/*
 * Runs a modal save dialog set up from the caller's arguments and reduces its outcome to one path,
 * or an empty string when nothing was chosen.
 */
#include "data/qt/save_file_dialog.h"

#include <QFileDialog>

namespace axiora {

QString chooseFileToSave(QWidget* parent, const QString& caption, const QString& filter,
                         const QString& suffix, const QString& initialName) {
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    // The option is a negative one, so false keeps the overwrite prompt on.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (!initialName.isEmpty()) {
        dialog.selectFile(initialName);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return QString();
    }
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

}  // namespace axiora
