// The ".pls" registration the program writes on Windows, read back from a store of the test's own:
// the extension names the file type, whose open command runs the program on the file, both quoted
// so that folders with spaces work.
#include "app/qt/shell_registration.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

namespace axiora {
namespace {

TEST(ShellRegistration, TheExtensionOpensWithTheProgramEvenInAFolderWithSpaces) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString store = folder.filePath(QStringLiteral("classes.ini"));
    {
        QSettings classes(store, QSettings::IniFormat);
        writeDocumentType(classes, QStringLiteral("C:\\Program Files\\Axiora\\axiora.exe"));
    }
    const QSettings classes(store, QSettings::IniFormat);
    EXPECT_EQ(classes.value(QStringLiteral(".pls/Default")).toString(), QStringLiteral("Motara.Document"));
    EXPECT_EQ(classes.value(QStringLiteral("Motara.Document/Default")).toString(),
              QStringLiteral("Motara Document"));
    EXPECT_EQ(classes.value(QStringLiteral("Motara.Document/shell/open/command/Default")).toString(),
              QStringLiteral("\"C:\\Program Files\\Axiora\\axiora.exe\" \"%1\""));
    EXPECT_EQ(classes.value(QStringLiteral("Motara.Document/DefaultIcon/Default")).toString(),
              QStringLiteral("\"C:\\Program Files\\Axiora\\axiora.exe\",0"));
}

}  // namespace
}  // namespace axiora
