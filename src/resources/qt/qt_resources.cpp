#include "resources/qt/qt_resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE has to be used outside any namespace.
static void registerAxioraResources() {
    Q_INIT_RESOURCE(resources);
}

namespace axiora {

void ensureQtResources() {
    static const bool registered = [] {
        registerAxioraResources();
        return true;
    }();
    (void)registered;
}

QString iconPath(const char* name) {
    return QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name));
}

}  // namespace axiora
