/*
 * Decodes the table's UTF-8 texts into Qt strings and cuts menu texts at their tab. The menu
 * helpers build on each other: menuPlainText() refines what menuItemText() returns.
 */
#include "resources/qt/qt_text.h"

#include <QRegularExpression>

namespace axiora {

QString qtText(TextId id) {
    const std::string_view t = text(id);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

QString qtFillText(TextId id, const QString& value) {
    const std::string filled = fillText(id, value.toStdString());
    return QString::fromStdString(filled);
}

QString menuItemText(TextId id) {
    return qtText(id).section(QLatin1Char('\t'), 0, 0);
}

QString menuShortcutText(TextId id) {
    return qtText(id).section(QLatin1Char('\t'), 1, 1);
}

QString menuPlainText(TextId id) {
    QString plain = menuItemText(id);
    // The group "(&O)" has to go before the bare "&" below; the other way round "(O)" would stay
    // behind.
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)"));
    plain.remove(mnemonic);
    plain.remove(QLatin1Char('&'));
    if (plain.endsWith(QLatin1String("..."))) {
        plain.chop(3);
    }
    return plain.trimmed();
}

}  // namespace axiora
