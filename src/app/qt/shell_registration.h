// The ".pls" document type in the shell. On Windows the program registers it at each start, for
// the user (HKEY_CURRENT_USER\Software\Classes, no administrator rights needed): ".pls" names the
// file type of the document template ("Motara.Document", shown as "Motara Document"), whose icon
// is the program's and whose open command runs the program on the file. Other systems register
// the type when the program is installed (desktop entry and MIME type of the package).
#pragma once

#include <QSettings>
#include <QString>

namespace axiora {

// Writes the registration into `classes` (the user's classes key, or any store a test gives) for
// the program at `program` (a full native path).
void writeDocumentType(QSettings& classes, const QString& program);

// On Windows, writes it for this program into the user's classes; elsewhere does nothing.
void registerDocumentTypeWithShell();

}  // namespace axiora
