// The main window keeps the user's work: the title's modified mark follows every change to the data
// set; closing the program, Open, a dropped file and a file opened from the desktop ask Save / Discard
// / Cancel first, after the shown grid editors have asked about their unstored edits; what each answer
// leaves on disk and in memory; a batch read or an offline reset refills the grid editor that shows
// the changed table; and a file with values outside their ranges is said once when it opens.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/keep_work.h"
#include "app/qt/main_frame.h"
#include "data/module_images.h"
#include "data/qt/motara_doc.h"
#include "data/qt/pls_file_dialogs.h"
#include "editors/qt/grid_control.h"
#include "editors/qt/pos_data_dialog.h"
#include "editors/qt/speed_data_dialog.h"
#include "records/shared_records.h"
#include "support/message_recorder.h"
#include "support/scripted_chooser.h"
#include "support/scripted_port.h"
#include "support/virtual_clock.h"
#include "transfer/scripted_module.h"

namespace axiora {
namespace {

using Texts = std::vector<std::string>;

constexpr auto kKeep = static_cast<std::size_t>(KeepWorkAnswer::Keep);
constexpr auto kDiscard = static_cast<std::size_t>(KeepWorkAnswer::Discard);
constexpr auto kStay = static_cast<std::size_t>(KeepWorkAnswer::Stay);

const std::string kSaveQuestion =
    "The data set has changed since it was last opened or saved.\nSave the changes?";
const std::string kGridQuestion = "The grid holds changes that are not stored with O K.\nStore them?";

QByteArray bytesOf(const AxisDataSet& data) {
    const auto bytes = dataSetBytes(data);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A data set with speed n = 100 + n and a step at each axis, as a file would hold it.
AxisDataSet sampleDataSet() {
    AxisDataSet data = makeDefaultDataSet();
    for (std::size_t n = 0; n < kSpeedCount; ++n) {
        data.speeds[n] = static_cast<std::uint16_t>(100 + n);
    }
    data.steps(Axis::X)[3].dwell = 33;
    data.steps(Axis::Y)[4].dwell = 44;
    return data;
}

// Runs `work` on the modal dialog of class `className` once it is open.
void whenModalOpens(const char* className, std::function<void(QDialog&)> work, int attempts = 100) {
    QTimer::singleShot(10, [className, work, attempts] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr ||
            QLatin1String(dialog->metaObject()->className()) != QLatin1String(className)) {
            if (attempts > 0) {
                whenModalOpens(className, work, attempts - 1);
            }
            return;
        }
        work(*dialog);
    });
}

// A window over an offline two-axis selection, with scripted file dialogs and recorded messages.
struct Rig {
    Rig() {
        records.model.offlineSelected = true;
        records.model.previousOfflineKind = 1;
        records.model.moduleKind = 1;
        frame = std::make_unique<CMainFrame>(FrameEnvironment{records, ports, clock, &messages, &files});
        frame->refreshCommandStates();
        frame->show();
    }
    QString file(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    QAction* action(Command command) const { return frame->commandAction(command); }
    // A change to the data set made with O K of the speed editor.
    void storeSpeed(int number, int value) {
        CSpeedDataDlg& speeds = frame->speedEditor();
        if (!speeds.isVisible()) {
            action(Command::SpeedData)->trigger();
        }
        typeSpeed(number, QString::number(value));
        speeds.findChild<QPushButton*>(QStringLiteral("1009"))->click();
        messages.clear();
    }
    void typeSpeed(int number, const QString& text) {
        QVERIFY(frame->speedEditor().grid().gridModel().setCellText(speedRowOf(number), speedColumnOf(number),
                                                                    text));
    }
    QString shownSpeed(int number) {
        return frame->speedEditor().grid().valueText(speedRowOf(number), speedColumnOf(number));
    }
    void drop(const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(frame.get(), &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(frame.get(), &event);
    }

    QTemporaryDir folder;
    SharedRecords records;
    test::VirtualClock clock;
    test::ScriptedPortFactory ports{clock};
    test::MessageRecorder messages;
    test::ScriptedChooser files;
    std::unique_ptr<CMainFrame> frame;
};

}  // namespace

class UnsavedWorkTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(profileDir_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profileDir_.path());
    }
    void init() { profile().clear(); }

    void theTitleMarksAModifiedDataSet() {
        Rig rig;
        QVERIFY(!rig.frame->isWindowModified());
        rig.storeSpeed(3, 77);
        QVERIFY(rig.frame->isWindowModified());
        QVERIFY(rig.frame->document().isModified());

        rig.files.answer(pathFromQt(rig.file("saved.pls")));
        rig.action(Command::FileSaveAs)->trigger();
        QVERIFY(!rig.frame->isWindowModified());
        QCOMPARE(rig.frame->windowTitle(), rig.file("saved.pls") + QStringLiteral("[*] - Axiora "));

        // O K that stores what the table already holds changes nothing.
        rig.storeSpeed(3, 77);
        QVERIFY(!rig.frame->isWindowModified());
        rig.storeSpeed(4, 5);
        QVERIFY(rig.frame->isWindowModified());
        rig.action(Command::FileSave)->trigger();  // the adopted file, without a dialog
        QVERIFY(!rig.frame->isWindowModified());
        QCOMPARE(rig.files.saves, 1);
        QCOMPARE(readFile(rig.file("saved.pls")), bytesOf(rig.records.data));
    }

    // Closing with unsaved changes, and what each answer leaves: a saved file, or none; the window
    // closed (and the profile written), or open with the data set as it was.
    void closingAsksSaveDiscardOrCancel_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("fileChosen");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::newRow("save") << int(kKeep) << true << true << true;
        QTest::newRow("save, but the dialog is cancelled") << int(kKeep) << false << false << false;
        QTest::newRow("discard") << int(kDiscard) << true << true << false;
        QTest::newRow("cancel") << int(kStay) << true << false << false;
    }
    void closingAsksSaveDiscardOrCancel() {
        QFETCH(int, answer);
        QFETCH(bool, fileChosen);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        Rig rig;
        rig.storeSpeed(9, 999);
        const QByteArray work = bytesOf(rig.records.data);
        const QString target = rig.file("work.pls");
        if (fileChosen) {
            rig.files.answer(pathFromQt(target));
        } else {
            rig.files.cancel();
        }
        rig.messages.answers = {static_cast<std::size_t>(answer)};

        QCOMPARE(rig.frame->close(), closes);
        QCOMPARE(rig.messages.questions(), Texts{kSaveQuestion});
        QCOMPARE(rig.frame->isVisible(), !closes);
        QCOMPARE(bytesOf(rig.records.data), work);
        QCOMPARE(QFile::exists(target), saved);
        if (saved) {
            QCOMPARE(readFile(target), work);
        }
        QCOMPARE(rig.frame->isWindowModified(), !saved);
        QCOMPARE(profile().contains(QStringLiteral("COMM/PORTNO")), closes);
    }

    void closingWithoutChangesAsksNothing() {
        Rig rig;
        QVERIFY(rig.frame->close());
        QVERIFY(rig.messages.asked.empty());
    }

    // Open and a dropped file ask first; Cancel loads nothing and shows no file dialog, Discard
    // loads, Save writes the adopted file and then loads.
    void openAndDroppedFilesAskFirst() {
        Rig rig;
        const QString a = rig.file("a.pls");
        const QString b = rig.file("b.pls");
        const AxisDataSet sample = sampleDataSet();
        writeFile(a, bytesOf(sample));
        writeFile(b, bytesOf(makeDefaultDataSet()));
        rig.storeSpeed(1, 11);
        const QByteArray work = bytesOf(rig.records.data);

        rig.messages.answers = {kStay};
        rig.action(Command::FileOpen)->trigger();
        QCOMPARE(rig.files.opens, 0);
        QCOMPARE(bytesOf(rig.records.data), work);

        QSignalSpy requested(rig.frame.get(), &CMainFrame::documentOpenRequested);
        rig.messages.answers = {kStay};
        rig.drop(a);
        QCOMPARE(rig.messages.questions(), (Texts{kSaveQuestion, kSaveQuestion}));
        QCOMPARE(requested.count(), 0);
        QCOMPARE(bytesOf(rig.records.data), work);

        rig.messages.answers = {kDiscard};
        rig.files.answer(pathFromQt(b));
        rig.action(Command::FileOpen)->trigger();
        QCOMPARE(bytesOf(rig.records.data), bytesOf(makeDefaultDataSet()));
        QVERIFY(!rig.frame->isWindowModified());
        QCOMPARE(readFile(b), bytesOf(makeDefaultDataSet()));

        // b is adopted now: Save writes it without a dialog, then the dropped file loads.
        rig.storeSpeed(2, 22);
        const QByteArray changed = bytesOf(rig.records.data);
        rig.messages.answers = {kKeep};
        rig.drop(a);
        QCOMPARE(requested.count(), 1);
        QCOMPARE(readFile(b), changed);
        QCOMPARE(bytesOf(rig.records.data), bytesOf(sample));
        QCOMPARE(rig.frame->document().title(), a);
        QVERIFY(!rig.frame->isWindowModified());

        // A file opened from the desktop asks in the same way.
        rig.storeSpeed(5, 55);
        rig.messages.clear();
        rig.messages.answers = {kStay};
        rig.frame->requestDocumentOpen(b);
        QCOMPARE(rig.messages.questions(), Texts{kSaveQuestion});
        QCOMPARE(rig.records.data.speeds[5], std::uint16_t{55});
        QCOMPARE(rig.files.saves, 0);
    }

    // A shown grid editor asks about its unstored edits before the document asks about the data set.
    void unstoredGridEditsAreAskedAboutFirst() {
        Rig rig;
        rig.action(Command::SpeedData)->trigger();
        rig.typeSpeed(7, QStringLiteral("700"));

        rig.messages.answers = {kStay};
        QVERIFY(!rig.frame->close());
        QCOMPARE(rig.messages.questions(), Texts{kGridQuestion});
        QVERIFY(rig.frame->speedEditor().isVisible());
        QCOMPARE(rig.shownSpeed(7), QStringLiteral("700"));

        // Store it, then let the data set go: the window closes with the edit in the data set.
        rig.messages.clear();
        rig.messages.answers = {kKeep, kDiscard};
        QVERIFY(rig.frame->close());
        QCOMPARE(rig.messages.questions(), (Texts{kGridQuestion, kSaveQuestion}));
        QCOMPARE(rig.records.data.speeds[7], std::uint16_t{700});
    }

    // Work that would go without the user asking for it is asked about: closing the program, Open
    // and a dropped file while the position editor holds an unstored row; Go on editing keeps the
    // editor, its row and the data set. The editor's own Cancel drops the row without a question,
    // and the same three then ask nothing about the grid.
    void closeOpenAndDropAskAboutGridEditsCancelDoesNot_data() {
        QTest::addColumn<int>("way");  // 0 close, 1 Open, 2 a dropped file
        QTest::newRow("closing the program") << 0;
        QTest::newRow("Open") << 1;
        QTest::newRow("a dropped file") << 2;
    }
    void closeOpenAndDropAskAboutGridEditsCancelDoesNot() {
        QFETCH(int, way);
        Rig rig;
        const QString a = rig.file("a.pls");
        writeFile(a, bytesOf(sampleDataSet()));
        CPosDataDlg& positions = rig.frame->positionEditor();
        rig.action(Command::XAxisPositionData)->trigger();
        QVERIFY(positions.grid().gridModel().setCellText(4, static_cast<int>(PositionColumn::Dwell),
                                                         QStringLiteral("44")));
        const auto attempt = [&] {
            if (way == 0) {
                return rig.frame->close();
            }
            rig.files.answer(pathFromQt(a));
            if (way == 1) {
                rig.action(Command::FileOpen)->trigger();
            } else {
                rig.drop(a);
            }
            return rig.records.data.speeds[7] == 107;  // sampleDataSet() was loaded
        };

        rig.messages.answers = {kStay};
        QVERIFY(!attempt());
        QCOMPARE(rig.messages.questions(), Texts{kGridQuestion});
        QVERIFY(positions.isVisible());
        QCOMPARE(positions.grid().valueText(4, static_cast<int>(PositionColumn::Dwell)),
                 QStringLiteral("44"));
        QCOMPARE(rig.records.data.steps(Axis::X)[3].dwell, std::uint16_t{0});

        rig.messages.clear();
        positions.findChild<QPushButton*>(QStringLiteral("2"))->click();
        QVERIFY(!positions.isVisible());
        QVERIFY(attempt());
        QVERIFY(rig.messages.asked.empty());
    }

    void discardedGridEditsGiveWayToTheOpenedFile() {
        Rig rig;
        const QString a = rig.file("a.pls");
        writeFile(a, bytesOf(sampleDataSet()));
        rig.action(Command::SpeedData)->trigger();
        rig.typeSpeed(7, QStringLiteral("700"));
        rig.messages.answers = {kDiscard};
        rig.files.answer(pathFromQt(a));
        rig.action(Command::FileOpen)->trigger();
        // Nothing was stored, so the data set had nothing to save: one question only.
        QCOMPARE(rig.messages.questions(), Texts{kGridQuestion});
        QCOMPARE(rig.shownSpeed(7), QStringLiteral("107"));
        QCOMPARE(rig.records.data.speeds[7], std::uint16_t{107});
    }

    // A batch read replaces the speed table: the shown speed editor shows what was read, so that its
    // O K cannot put the old values back, and the data set is marked modified.
    void aBatchReadRefillsTheShownEditor() {
        Rig rig;
        rig.records.model.offlineSelected = false;
        rig.records.model.onlineSelected = true;
        rig.records.model.accessPath = AccessPath::Direct;
        rig.frame->refreshCommandStates();
        test::ScriptedModule module(rig.ports.line());
        const SpeedImage image = packSpeedTable(sampleDataSet().speeds);
        std::copy(image.begin(), image.end(), module.directMemory.begin() + 0x8200);
        rig.action(Command::SpeedData)->trigger();
        QCOMPARE(rig.shownSpeed(7), QStringLiteral("0"));

        whenModalOpens("axiora::CCommItemDlg", [](QDialog& dialog) {
            dialog.findChild<QCheckBox*>(QStringLiteral("1317"))->setChecked(false);
            dialog.findChild<QCheckBox*>(QStringLiteral("1321"))->setChecked(true);
            dialog.findChild<QPushButton*>(QStringLiteral("1323"))->click();
            dialog.reject();
        });
        rig.action(Command::CommItem)->trigger();
        QCOMPARE(rig.messages.texts(), Texts{"Data reading is completed"});
        QCOMPARE(rig.records.data.speeds[7], std::uint16_t{107});
        QCOMPARE(rig.shownSpeed(7), QStringLiteral("107"));
        QVERIFY(rig.frame->isWindowModified());
    }

    // An offline reset of a data set just opened asks first; once confirmed, the shown editor shows
    // the cleared table and the title the modified mark.
    void anOfflineResetAsksAndRefillsTheShownEditor() {
        Rig rig;
        const QString a = rig.file("a.pls");
        writeFile(a, bytesOf(sampleDataSet()));
        rig.frame->requestDocumentOpen(a);
        rig.action(Command::SpeedData)->trigger();
        QCOMPARE(rig.shownSpeed(7), QStringLiteral("107"));

        rig.messages.answers = {0};  // OK
        whenModalOpens("axiora::COfflineModelDlg", [](QDialog& dialog) {
            dialog.findChild<QAbstractButton*>(QStringLiteral("1056"))->click();  // "Pulse 1"
            dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
        });
        rig.action(Command::OfflineModelSet)->trigger();
        QCOMPARE(rig.messages.asked.size(), std::size_t{1});
        QCOMPARE(rig.records.data.speeds[7], std::uint16_t{0});
        QCOMPARE(rig.shownSpeed(7), QStringLiteral("0"));
        QVERIFY(rig.frame->isWindowModified());
    }

    // 7584 bytes of FF: every item holds values no editor accepts. They are loaded and kept as they
    // are (a Save writes them back unchanged), the opening says so once, and the position grid's fill
    // shows one box.
    void outOfRangeValuesAreSaidOnceWhenAFileOpens() {
        Rig rig;
        const QString ff = rig.file("ff.pls");
        writeFile(ff, QByteArray(7584, '\xFF'));
        rig.frame->requestDocumentOpen(ff);
        const std::string steps = "steps 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 and 290 more";
        QCOMPARE(
            rig.messages.texts(),
            Texts{"The file holds values outside the ranges the editors accept. They are kept as they are; "
                  "O K and Write refuse them until they are corrected:\nX Axis parameter\nY Axis "
                  "parameter\nX Axis Position Data (" +
                  steps + ")\nY Axis Position Data (" + steps +
                  ")\nSpeed data (speed numbers 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 and 118 more)"});

        rig.messages.clear();
        rig.action(Command::XAxisPositionData)->trigger();
        QCOMPARE(rig.messages.texts().size(), std::size_t{1});
        QCOMPARE(rig.messages.texts().front().substr(0, 16), std::string("exception error\n"));

        rig.action(Command::FileSave)->trigger();
        QCOMPARE(readFile(ff), QByteArray(7584, '\xFF'));

        // A file within the ranges opens without a word.
        rig.messages.clear();
        const QString fine = rig.file("fine.pls");
        writeFile(fine, bytesOf(sampleDataSet()));
        rig.frame->requestDocumentOpen(fine);
        QVERIFY(rig.messages.texts().empty());
    }

  private:
    static QSettings profile() {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                         QStringLiteral("Local AppWizard-Generated Applications"), QStringLiteral("Motara"));
    }

    QTemporaryDir profileDir_;
};

}  // namespace axiora

QTEST_MAIN(axiora::UnsavedWorkTest)
#include "unsaved_work_qtest.moc"
