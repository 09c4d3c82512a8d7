// The program's compiled-in Qt resources (toolbar and application icons). They live in a static
// library, so whoever uses them first makes sure they are registered.
#pragma once

#include <QString>

namespace axiora {

// Registers the resources once; later calls do nothing.
void ensureQtResources();

// The resource path of an icon file of src/resources/qt/icons/, e.g. iconPath("about").
QString iconPath(const char* name);

}  // namespace axiora
