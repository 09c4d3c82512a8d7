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
#ifdef AXIORA_PNG_ICONS
    // A Qt without its SVG plugins: the build drew each icon as a PNG.
    return QStringLiteral(":/icons/%1.png").arg(QLatin1String(name));
#else
    return QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name));
#endif
}

}  // namespace axiora
