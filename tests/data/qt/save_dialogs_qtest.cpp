// Every save dialog of the program gives a name typed without a suffix the suffix of its kind of
// file (".csv", ".png", ".log", ".pdf", ".pls"), and asks about overwriting under that name.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "data/qt/pls_file_dialogs.h"
#include "data/qt/save_file_dialog.h"
#include "monitor/qt/trend_window.h"
#include "monitor/trend_ring.h"
#include "printing/qt/print_select_dialog.h"
#include "serial/comm_log.h"
#include "serial/qt/comm_log_window.h"
#include "support/message_recorder.h"

namespace axiora {
namespace {

// What the save dialog showed when it opened.
struct Seen {
    bool opened = false;
    QString suffix;
    QString overwriteQuestion;  // the text of an overwrite prompt, if one came
};

// Once a save dialog opens: types `name` in `folder` and accepts. An overwrite prompt is answered
// No, and the dialog is then cancelled.
void typeIntoTheSaveDialog(const QString& folder, const QString& name, Seen* seen, int attempts = 200) {
    QTimer::singleShot(5, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            if (attempts > 0) {
                typeIntoTheSaveDialog(folder, name, seen, attempts - 1);
            }
            return;
        }
        seen->opened = true;
        seen->suffix = dialog->defaultSuffix();
        dialog->setDirectory(folder);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit != nullptr);
        edit->setText(name);
        // Tied to the dialog: once a dialog has closed, its test (and `seen`) may be gone.
        QTimer::singleShot(20, dialog, [dialog, seen] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen->overwriteQuestion = box->text();
                box->done(QMessageBox::No);
            }
            if (dialog->isVisible()) {
                dialog->reject();
            }
        });
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog keeps its own accept() protected
    });
}

}  // namespace

class SaveDialogsTest : public QObject {
    Q_OBJECT

  private slots:
    void aNameWithoutASuffixGetsTheSuffixOfItsKind_data() {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("trend CSV") << "csv";
        QTest::newRow("trend PNG") << "png";
        QTest::newRow("communication log") << "log";
        QTest::newRow("printed pages") << "pdf";
        QTest::newRow("document") << "pls";
    }
    void aNameWithoutASuffixGetsTheSuffixOfItsKind() {
        QFETCH(QString, suffix);
        QTemporaryDir folder;
        test::MessageRecorder messages;
        TrendRing ring;
        CTrendWnd trend(ring, messages);
        CommLog log;
        CCommLogWnd logWindow(log, messages);
        const QString expected = folder.filePath(QStringLiteral("saved.") + suffix);

        Seen seen;
        typeIntoTheSaveDialog(folder.path(), QStringLiteral("saved"), &seen);
        QString chosen;  // for the dialogs that give the name back rather than write the file
        if (suffix == QLatin1String("csv")) {
            trend.findChild<QPushButton*>(QStringLiteral("exportCsv"))->click();
        } else if (suffix == QLatin1String("png")) {
            trend.findChild<QPushButton*>(QStringLiteral("exportPng"))->click();
        } else if (suffix == QLatin1String("log")) {
            logWindow.findChild<QPushButton*>(QStringLiteral("saveAs"))->click();
        } else if (suffix == QLatin1String("pdf")) {
            chosen = choosePdfFileToSave(nullptr);
        } else {
            PlsFileDialogs files(nullptr);
            const std::optional<std::filesystem::path> path = files.chooseFileToSave();
            chosen = path ? qtFromPath(*path) : QString();
        }
        QVERIFY(seen.opened);
        QCOMPARE(seen.suffix, suffix);
        if (chosen.isEmpty()) {
            QVERIFY2(QFileInfo::exists(expected), qPrintable(expected));
            QVERIFY(messages.texts().empty());
        } else {
            QCOMPARE(chosen, expected);
        }
    }

    // The overwrite prompt asks about the file that would be replaced: the name with its suffix.
    void anExistingFileIsAskedAboutUnderItsSuffixedName() {
        QTemporaryDir folder;
        QFile existing(folder.filePath(QStringLiteral("taken.csv")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();

        Seen seen;
        typeIntoTheSaveDialog(folder.path(), QStringLiteral("taken"), &seen);
        const QString chosen = chooseFileToSave(nullptr, QStringLiteral("Export"),
                                                QStringLiteral("CSV file (*.csv)"), QStringLiteral("csv"));
        QVERIFY(seen.opened);
        QVERIFY2(seen.overwriteQuestion.contains(QStringLiteral("taken.csv")),
                 qPrintable(seen.overwriteQuestion));
        QVERIFY(chosen.isEmpty());

        // A name typed with a suffix keeps it.
        typeIntoTheSaveDialog(folder.path(), QStringLiteral("other.txt"), &seen);
        QCOMPARE(chooseFileToSave(nullptr, QStringLiteral("Export"), QStringLiteral("CSV file (*.csv)"),
                                  QStringLiteral("csv")),
                 folder.filePath(QStringLiteral("other.txt")));
    }
};

}  // namespace axiora

QTEST_MAIN(axiora::SaveDialogsTest)
#include "save_dialogs_qtest.moc"
