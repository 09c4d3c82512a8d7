// The save form of the standard file dialog for every file the program writes besides its documents
// (tables, charts, logs, printed pages): one filter, the overwrite prompt, and a default suffix, so
// that a name typed without one ("trend") is saved, and asked about when it exists, as "trend.csv".
#pragma once

#include <QString>

class QWidget;

namespace axiora {

// The chosen file, or empty when the user cancelled. `suffix` is given without its dot ("csv").
QString chooseFileToSave(QWidget* parent, const QString& caption, const QString& filter,
                         const QString& suffix, const QString& initialName = QString());

}  // namespace axiora
