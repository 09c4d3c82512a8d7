// The File menu's recent files: the last four files opened or saved, newest first, between Print and
// Exit; kept in the profile for the next start; an item opens its file after the unsaved-work
// question, a file that has gone leaves the list, and the items follow the enable rule of Open.
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/keep_work.h"
#include "app/qt/main_frame.h"
#include "app/qt/recent_files_menu.h"
#include "data/document_file.h"
#include "data/qt/motara_doc.h"
#include "data/qt/pls_file_dialogs.h"
#include "records/shared_records.h"
#include "support/message_recorder.h"
#include "support/scripted_chooser.h"
#include "support/scripted_port.h"
#include "support/virtual_clock.h"

namespace axiora {
namespace {

// A data set whose first speed tells the files apart.
void writeDataSetFile(const QString& path, std::uint16_t firstSpeed) {
    AxisDataSet data = makeDefaultDataSet();
    data.speeds[0] = firstSpeed;
    const auto bytes = dataSetBytes(data);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())),
             static_cast<qint64>(bytes.size()));
}

struct Rig {
    explicit Rig(bool offline = true) {
        records.model.offlineSelected = offline;
        records.model.moduleKind = 1;
        frame = std::make_unique<CMainFrame>(FrameEnvironment{records, ports, clock, &messages, &files});
        frame->refreshCommandStates();
    }
    QAction* action(Command command) const { return frame->commandAction(command); }
    void open(const QString& path) {
        files.answer(pathFromQt(path));
        action(Command::FileOpen)->trigger();
    }
    RecentFilesMenu& recent() { return frame->recentFiles(); }
    // The texts of the File menu's shown items, separators as "-".
    QStringList fileMenu() const {
        QStringList texts;
        for (QAction* item : frame->menuBar()->actions().first()->menu()->actions()) {
            if (item->isVisible()) {
                texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
            }
        }
        return texts;
    }

    SharedRecords records;
    test::VirtualClock clock;
    test::ScriptedPortFactory ports{clock};
    test::MessageRecorder messages;
    test::ScriptedChooser files;
    std::unique_ptr<CMainFrame> frame;
};

QString item(int number, const QString& path) {
    return QStringLiteral("&%1 %2").arg(number).arg(QDir::toNativeSeparators(path));
}

}  // namespace

class RecentFilesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(profileDir_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profileDir_.path());
    }
    void init() {
        QSettings store(QSettings::NativeFormat, QSettings::UserScope,
                        QStringLiteral("Local AppWizard-Generated Applications"), QStringLiteral("Motara"));
        store.clear();
        store.sync();
        QVERIFY(folder_.isValid());
    }

    // Open, a dropped file and Save As each put their file first; a file listed already moves up;
    // the fifth pushes the oldest out. The next start shows the same list.
    void theLastFourFilesNewestFirstKeptForTheNextStart() {
        const auto path = [this](const char* name) { return folder_.filePath(QLatin1String(name)); };
        for (const char* name : {"a.pls", "b.pls", "c.pls", "e.pls"}) {
            writeDataSetFile(path(name), 1);
        }
        {
            Rig rig;
            QCOMPARE(rig.fileMenu(), (QStringList{"Open(&O)...", "Save(&S)", "Save as(&A)...", "Print(&P)...",
                                                  "-", "Exit(&X)"}));
            rig.open(path("a.pls"));
            rig.open(path("b.pls"));
            rig.frame->requestDocumentOpen(path("c.pls"));  // named, opened from the desktop or dropped
            rig.files.answer(pathFromQt(path("d.pls")));
            rig.action(Command::FileSaveAs)->trigger();
            rig.open(path("e.pls"));
            rig.open(path("b.pls"));
            QVERIFY(rig.messages.texts().empty());
            const QStringList expected{path("b.pls"), path("e.pls"), path("d.pls"), path("c.pls")};
            QCOMPARE(rig.recent().files(), expected);
            QCOMPARE(rig.fileMenu(),
                     (QStringList{"Open(&O)...", "Save(&S)", "Save as(&A)...", "Print(&P)...", "-",
                                  item(1, expected[0]), item(2, expected[1]), item(3, expected[2]),
                                  item(4, expected[3]), "-", "Exit(&X)"}));
        }
        Rig next;
        QCOMPARE(next.recent().files(),
                 (QStringList{path("b.pls"), path("e.pls"), path("d.pls"), path("c.pls")}));
        QCOMPARE(next.recent().item(3)->text(), item(4, path("c.pls")));
    }

    // An item opens its file as Open does, after the question about unsaved changes.
    void anItemOpensItsFileAfterTheQuestion() {
        const QString a = folder_.filePath(QStringLiteral("a.pls"));
        const QString b = folder_.filePath(QStringLiteral("b.pls"));
        writeDataSetFile(a, 11);
        writeDataSetFile(b, 22);
        Rig rig;
        rig.open(a);
        rig.open(b);
        rig.records.data.speeds[5] = 5;  // unsaved work
        QCOMPARE(rig.recent().item(1)->text(), item(2, a));

        rig.messages.answers = {static_cast<std::size_t>(KeepWorkAnswer::Stay)};
        rig.recent().item(1)->trigger();
        QCOMPARE(rig.messages.asked.size(), std::size_t{1});
        QCOMPARE(rig.records.data.speeds[0], std::uint16_t{22});
        QCOMPARE(rig.frame->document().title(), b);

        rig.messages.answers = {static_cast<std::size_t>(KeepWorkAnswer::Discard)};
        rig.recent().item(1)->trigger();
        QCOMPARE(rig.records.data.speeds[0], std::uint16_t{11});
        QCOMPARE(rig.frame->document().title(), a);
        QCOMPARE(rig.frame->document().documentFile(), a);
        QCOMPARE(rig.recent().files(), (QStringList{a, b}));
        QCOMPARE(rig.files.opens, 2);  // no file dialog for an item
    }

    // A listed file that has gone: the open's message, the data set as it was, the entry gone from
    // the menu and the profile.
    void aFileThatHasGoneLeavesTheList() {
        const QString a = folder_.filePath(QStringLiteral("a.pls"));
        const QString b = folder_.filePath(QStringLiteral("b.pls"));
        writeDataSetFile(a, 11);
        writeDataSetFile(b, 22);
        {
            Rig rig;
            rig.open(a);
            rig.open(b);
            QVERIFY(QFile::remove(a));
            rig.recent().item(1)->trigger();
            QCOMPARE(rig.messages.texts().size(), std::size_t{1});
            QVERIFY(QString::fromStdString(rig.messages.texts().front())
                        .startsWith(QStringLiteral("Can not open file")));
            QCOMPARE(rig.records.data.speeds[0], std::uint16_t{22});
            QCOMPARE(rig.recent().files(), QStringList{b});
            QVERIFY(!rig.recent().item(1)->isVisible());
        }
        Rig next;
        QCOMPARE(next.recent().files(), QStringList{b});
    }

    // The items are enabled as Open is: once a model is set, and not while monitoring runs.
    void theItemsFollowOpensEnableRule() {
        const QString a = folder_.filePath(QStringLiteral("a.pls"));
        writeDataSetFile(a, 11);
        {
            Rig rig;
            rig.open(a);
        }
        Rig rig(false);
        QVERIFY(!rig.action(Command::FileOpen)->isEnabled());
        QVERIFY(!rig.recent().item(0)->isEnabled());
        rig.records.model.offlineSelected = true;
        rig.frame->refreshCommandStates();
        QVERIFY(rig.recent().item(0)->isEnabled());
        rig.records.monitor.active = 1;
        rig.frame->refreshCommandStates();
        QVERIFY(!rig.recent().item(0)->isEnabled());
    }

  private:
    QTemporaryDir profileDir_;
    QTemporaryDir folder_;
};

}  // namespace axiora

QTEST_MAIN(axiora::RecentFilesTest)
#include "recent_files_qtest.moc"
