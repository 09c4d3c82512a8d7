/*
 * Registers the document type for the current user, so that the shell can open such files with
 * this program. The extension's entry points to the file type, whose own entries hold its name,
 * icon and open command.
 */
#include "app/qt/shell_registration.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include "resources/qt/qt_text.h"

namespace axiora {
namespace {

// The document template's parts: title, document name, new-file name, filter, extension, file
// type and its name.
constexpr int kTemplateExtension = 4;
constexpr int kTemplateFileType = 5;
constexpr int kTemplateFileTypeName = 6;

}  // namespace

void writeDocumentType(QSettings& classes, const QString& program) {
    // Empty parts are kept, so an empty field does not shift the indexes after it; value() gives
    // an empty string for an absent part.
    const QStringList parts = qtText(TextId::DocTemplate).split(QLatin1Char('\n'));
    const QString extension = parts.value(kTemplateExtension);
    const QString fileType = parts.value(kTemplateFileType);
    const QString quoted = QLatin1Char('"') + program + QLatin1Char('"');
    // "Default" is a registry key's unnamed value.
    classes.setValue(extension + QStringLiteral("/Default"), fileType);
    classes.setValue(fileType + QStringLiteral("/Default"), parts.value(kTemplateFileTypeName));
    classes.setValue(fileType + QStringLiteral("/DefaultIcon/Default"), quoted + QStringLiteral(",0"));
    // The shell puts the file's path in place of %1; the quotes keep a path with spaces one
    // argument.
    classes.setValue(fileType + QStringLiteral("/shell/open/command/Default"),
                     quoted + QStringLiteral(" \"%1\""));
}

void registerDocumentTypeWithShell() {
#ifdef Q_OS_WIN
    QSettings classes(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes"), QSettings::NativeFormat);
    writeDocumentType(classes, QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
#endif
}

}  // namespace axiora
