// The document's File commands with the file dialogs replaced by a scripted chooser: which command
// asks for a file and which writes the adopted one, what each does to the title, the print file name
// and the adopted file, the bytes a saved file holds, a file named on the command line or dropped,
// refused files and cancelled dialogs. Also how the real dialogs are set up.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <deque>
#include <vector>

#include "data/module_images.h"
#include "data/qt/motara_doc.h"
#include "data/qt/pls_file_dialogs.h"
#include "support/file_rigs.h"
#include "support/message_recorder.h"
#include "support/scripted_chooser.h"

#include <sys/resource.h>

#include <csignal>

namespace axiora::test {
namespace {

// The scripted file dialogs, answered with paths in the test's folder.
class FolderChooser final : public ScriptedChooser {
  public:
    using ScriptedChooser::answer;
    // The using declaration is needed because this overload would otherwise hide the inherited
    // ones, and the call inside relies on them: it passes a file system path on to the base class.
    void answer(const QString& path) { answer(pathFromQt(path)); }
};

QByteArray bytesOf(const AxisDataSet& data) {
    const auto bytes = dataSetBytes(data);
    // The array gets its own copy of the bytes. Tests that keep a "before" value depend on this,
    // since a mere view would follow later changes to the data set and always compare equal.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened reads as empty, so a comparison with a full data set fails
        // on its size.
        return {};
    }
    return file.readAll();
}

// The file is flushed and closed when the QFile goes out of scope, so the document can read it
// straight after the call. By default a failed check leaves only this helper: the test is marked
// as failed but its next lines still run.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A data set in which every byte differs from its neighbours, so that a shifted or partial copy shows.
AxisDataSet patterned(int seed) {
    AxisDataSet data = makeDefaultDataSet();
    auto value = static_cast<std::uint8_t>(seed);
    for (std::uint8_t& b : dataSetBytes(data)) {
        // No byte can equal the one before it: that would need 4 * value + 17 to be a multiple of
        // 256, and it is odd. Seed 1 gives 22, 127, 140 and so on; other seeds enter the same
        // cycle at another point.
        value = static_cast<std::uint8_t>(value * 5 + 17);
        b = value;
    }
    return data;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot it is named after. Tests that need a document build their own Bench, so they share no
// files, data or recorded messages.
class MotaraDocTest : public QObject {
    Q_OBJECT

  private:
    // A document over its own data set, chooser and messages, with files in a fresh folder.
    struct Bench {
        // Members are built in the order they are declared, so the document must stay last: it is
        // given the data set, messages and chooser, which have to exist by then. On the way out it
        // goes first, and the folder with its files goes last.
        Bench() : document(data, messages, chooser) {}
        // This only joins names and creates nothing, which lets a test name a file in a folder
        // that does not exist.
        QString file(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

        QTemporaryDir folder;
        AxisDataSet data = makeDefaultDataSet();
        MessageRecorder messages;
        FolderChooser chooser;
        CMotaraDoc document;
    };

  private slots:
    void startsWithoutAFile() {
        Bench bench;
        QVERIFY(!bench.document.hasDocumentFile());
        QVERIFY(bench.document.documentFile().isEmpty());
        QVERIFY(bench.document.title().isEmpty());
        QCOMPARE(bench.document.printFileName(), QStringLiteral("No title"));
    }

    void aFileSavedAfterStartHoldsTheDefaultsAndNothingElse() {
        Bench bench;
        QSignalSpy titles(&bench.document, &CMotaraDoc::titleChanged);
        const QString target = bench.file("defaults.pls");
        bench.chooser.answer(target);
        QCOMPARE(bench.document.onFileSave(), FileResult::Done);

        const QByteArray written = readFile(target);
        // 7584 is two parameter records of 64 bytes, two tables of 300 steps at 12 bytes, and 128
        // speeds at 2 bytes: 128 + 7200 + 256.
        QCOMPARE(written.size(), qsizetype{7584});
        // The file keeps the little-endian order of memory, unlike the big-endian module images.
        // It starts with 64 00, which is 100, and its bytes 20 and 21 are 20 4E for the speed
        // limit of 20000.
        const QByteArray head = QByteArray::fromHex("6400640000000000FF7FFF00FF7FFF0100020500204E");
        QCOMPARE(written.left(head.size()).toHex(' '), head.toHex(' '));
        QCOMPARE(written, bytesOf(makeDefaultDataSet()));
        // Save without an adopted file names the title, but adopts nothing and keeps the print name.
        QCOMPARE(bench.document.title(), target);
        QCOMPARE(titles.count(), 1);
        QCOMPARE(titles.first().first().toString(), target);
        QVERIFY(!bench.document.hasDocumentFile());
        QCOMPARE(bench.document.printFileName(), QStringLiteral("No title"));
        QVERIFY(bench.messages.shown.empty());
    }

    void withoutAnAdoptedFileSaveAsksEachTime() {
        Bench bench;
        bench.chooser.answer(bench.file("one.pls"));
        bench.chooser.answer(bench.file("two.pls"));
        bench.document.onFileSave();
        // The change between the saves tells the files apart: the first must still hold the
        // defaults, the second the new speed.
        bench.data.speeds[0] = 20000;
        bench.document.onFileSave();
        QCOMPARE(bench.chooser.saves, 2);
        QCOMPARE(readFile(bench.file("one.pls")), bytesOf(makeDefaultDataSet()));
        QCOMPARE(readFile(bench.file("two.pls")), bytesOf(bench.data));
    }

    void openThenSaveRewritesTheOpenedFileWithoutADialog() {
        Bench bench;
        const QString a = bench.file("machine.pls");
        const AxisDataSet stored = patterned(1);
        writeFile(a, bytesOf(stored));
        // The signal matters because loading replaces the contents of the data set in place;
        // whoever displays it learns of the new values this way.
        QSignalSpy loaded(&bench.document, &CMotaraDoc::dataSetLoaded);

        bench.chooser.answer(a);
        QCOMPARE(bench.document.onFileOpen(), FileResult::Done);
        QCOMPARE(bytesOf(bench.data), bytesOf(stored));
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(bench.document.title(), a);
        QCOMPARE(bench.document.printFileName(), QStringLiteral("machine.pls"));
        QVERIFY(bench.document.hasDocumentFile());

        bench.data.params(Axis::Y).lowSpeedJog = 42;
        QCOMPARE(bench.document.onFileSave(), FileResult::Done);
        // No answer for a save dialog was prepared, and the count of zero shows that the adopted
        // file was written without asking for one.
        QCOMPARE(bench.chooser.saves, 0);
        QCOMPARE(readFile(a), bytesOf(bench.data));
    }

    // Unlike a first Save, Save As adopts the file it wrote. The count of save dialogs therefore
    // stays at 1 through the Save that follows, and the M code changed in between must reach the
    // file.
    void saveAsThenSaveWritesTheSaveAsFile() {
        Bench bench;
        const QString b = bench.file("b.pls");
        bench.chooser.answer(b);
        QCOMPARE(bench.document.onFileSaveAs(), FileResult::Done);
        QCOMPARE(bench.document.printFileName(), QStringLiteral("b.pls"));
        QCOMPARE(bench.document.documentFile(), b);
        QCOMPARE(bench.document.title(), b);

        bench.data.steps(Axis::X)[17].mCode = 9;
        QCOMPARE(bench.document.onFileSave(), FileResult::Done);
        QCOMPARE(bench.chooser.saves, 1);
        QCOMPARE(readFile(b), bytesOf(bench.data));
    }

    void afterOpenAThenSaveAsBTheChangeGoesToBOnly() {
        Bench bench;
        const QString a = bench.file("a.pls");
        const QString b = bench.file("b.pls");
        const QByteArray original = bytesOf(patterned(2));
        writeFile(a, original);

        bench.chooser.answer(a);
        bench.document.onFileOpen();
        bench.chooser.answer(b);
        bench.document.onFileSaveAs();
        // Changed after Save As, so this value can only be in b.pls if the last Save wrote there;
        // a.pls is compared with its bytes from before the document opened it.
        bench.data.speeds[127] = 1;
        bench.document.onFileSave();

        QCOMPARE(readFile(a), original);
        QCOMPARE(readFile(b), bytesOf(bench.data));
        QCOMPARE(bench.document.title(), b);
        QCOMPARE(bench.document.printFileName(), QStringLiteral("b.pls"));
    }

    void aLongerFileOpensAndItsSurplusIsIgnored() {
        Bench bench;
        const QString path = bench.file("long.pls");
        const AxisDataSet stored = patterned(3);
        // The file is 8084 bytes long, and the first 7584 are the data set. Length is only refused
        // downwards, as the row with 7583 bytes shows further on.
        writeFile(path, bytesOf(stored) + QByteArray(500, '\x5A'));
        bench.chooser.answer(path);
        QCOMPARE(bench.document.onFileOpen(), FileResult::Done);
        QCOMPARE(bytesOf(bench.data), bytesOf(stored));
    }

    void aReadOnlyFileOpens() {
        Bench bench;
        const QString path = bench.file("locked.pls");
        const AxisDataSet stored = patterned(4);
        writeFile(path, bytesOf(stored));
        // With write permission gone, opening must ask for read access alone, even though a later
        // Save would write to the same file.
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        bench.chooser.answer(path);
        QCOMPARE(bench.document.onFileOpen(), FileResult::Done);
        QCOMPARE(bytesOf(bench.data), bytesOf(stored));
    }

    void refusedFilesLoadNothingAndSayWhy_data() {
        QTest::addColumn<int>("size");  // -1: no such file
        QTest::addColumn<QString>("message");
        // Each message names the cause and, on its last line, the file.
        QTest::newRow("missing") << -1 << QStringLiteral("Can not open file\nThere is no such file.");
        QTest::newRow("empty") << 0 << QString::fromUtf8(text(TextId::FileTooShort).data());
        // One byte under 7584 is the largest size that must be refused. The expected wording comes
        // from the program's own text table, so it follows a change made there.
        QTest::newRow("one byte short") << 7583 << QString::fromUtf8(text(TextId::FileTooShort).data());
    }
    void refusedFilesLoadNothingAndSayWhy() {
        QFETCH(int, size);
        QFETCH(QString, message);
        Bench bench;
        // A file adopted before: it must stay adopted, and the title with it.
        const QString earlier = bench.file("earlier.pls");
        writeFile(earlier, bytesOf(patterned(5)));
        bench.chooser.answer(earlier);
        bench.document.onFileOpen();
        // Taken after the earlier file was loaded. Comparing with it later proves that a refused
        // file leaves no partly loaded data behind.
        const QByteArray before = bytesOf(bench.data);

        const QString path = bench.file("candidate.pls");
        if (size >= 0) {
            writeFile(path, QByteArray(size, '\x11'));
        }
        // The spies start after the first, successful open. Its signals are not counted, so both
        // counts must be exactly zero after the refusal.
        QSignalSpy titles(&bench.document, &CMotaraDoc::titleChanged);
        QSignalSpy loaded(&bench.document, &CMotaraDoc::dataSetLoaded);
        bench.chooser.answer(path);
        QVERIFY(bench.document.onFileOpen() != FileResult::Done);

        // Exactly one message is expected, with the path as its own last line: for the missing
        // file that is the heading, "There is no such file." and then the path.
        QCOMPARE(bench.messages.texts(), std::vector<std::string>{(message + "\n" + path).toStdString()});
        QCOMPARE(bytesOf(bench.data), before);
        QCOMPARE(bench.document.title(), earlier);
        QCOMPARE(bench.document.documentFile(), earlier);
        QCOMPARE(bench.document.printFileName(), QStringLiteral("earlier.pls"));
        QCOMPARE(titles.count(), 0);
        QCOMPARE(loaded.count(), 0);
    }

    void aFileThatCannotBeMadeIsNotAdopted() {
        Bench bench;
        bench.chooser.answer(bench.file("no-such-folder/x.pls"));
        // A failed Save As must leave the document as if it had not been asked: no adopted file,
        // an empty title and the fallback print name.
        QCOMPARE(bench.document.onFileSaveAs(), FileResult::CannotCreate);
        QCOMPARE(bench.messages.texts(),
                 std::vector<std::string>{"Cannot make file\nThe folder does not exist.\n" +
                                          bench.file("no-such-folder/x.pls").toStdString()});
        QVERIFY(!bench.document.hasDocumentFile());
        QVERIFY(bench.document.title().isEmpty());
        QCOMPARE(bench.document.printFileName(), QStringLiteral("No title"));
    }

    void cancelledDialogsChangeNothing() {
        Bench bench;
        const QString a = bench.file("a.pls");
        writeFile(a, bytesOf(patterned(6)));
        bench.chooser.answer(a);
        bench.document.onFileOpen();
        // Opening a.pls first gives the cancelled commands something to lose: data, title and
        // adopted file all have to survive both of them.
        const QByteArray before = bytesOf(bench.data);

        bench.chooser.cancel();
        QCOMPARE(bench.document.onFileOpen(), FileResult::Cancelled);
        bench.chooser.cancel();
        QCOMPARE(bench.document.onFileSaveAs(), FileResult::Cancelled);

        QVERIFY(bench.messages.shown.empty());
        QCOMPARE(bytesOf(bench.data), before);
        QCOMPARE(bench.document.documentFile(), a);
        QCOMPARE(bench.document.title(), a);
        QCOMPARE(QDir(bench.folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.pls")});
    }

    void cancelledSaveWithoutAFileWritesNothing() {
        Bench bench;
        bench.chooser.cancel();
        QCOMPARE(bench.document.onFileSave(), FileResult::Cancelled);
        QVERIFY(bench.document.title().isEmpty());
        QVERIFY(QDir(bench.folder.path()).entryList(QDir::Files).isEmpty());
    }

    // What stands where the user saves or opens is either an ordinary file or refused with a
    // message that names its cause and the file; nothing is adopted and nothing changes there.
    void oddTargetsAreRefusedWithTheirCause_data() {
        // The kind selects the helper that builds the obstacle in the test itself: 0 a FIFO, 1 a
        // dangling link, 2 a link loop, 3 a folder.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("cause");
        QTest::newRow("fifo") << 0 << QStringLiteral("It is a FIFO (named pipe), not a file.");
        QTest::newRow("dangling link")
            << 1 << QStringLiteral("It is a symbolic link to a file that does not exist.");
        QTest::newRow("link loop") << 2 << QStringLiteral("Its symbolic links lead round in a loop.");
        QTest::newRow("folder") << 3 << QStringLiteral("It is a folder, not a file.");
    }
    void oddTargetsAreRefusedWithTheirCause() {
        QFETCH(int, kind);
        QFETCH(QString, cause);
        Bench bench;
        const QString path = bench.file("odd.pls");
        const std::filesystem::path at = pathFromQt(path);
        const bool made = kind == 0   ? makeFifo(at)
                          : kind == 1 ? makeDanglingLink(at)
                          : kind == 2 ? makeLinkLoop(at)
                                      : makeFolder(at);
        QVERIFY(made);
        // Hidden and System are both needed in this filter. Without System, Qt leaves FIFOs and
        // broken links out of the list, and without Hidden a leftover with a leading dot would go
        // unseen.
        const QStringList before =
            QDir(bench.folder.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);

        bench.chooser.answer(path);
        QCOMPARE(bench.document.onFileSaveAs(), FileResult::CannotCreate);
        bench.chooser.answer(path);
        // A FIFO has to be recognised before a plain blocking open, which would wait until some
        // other process writes to it. A mistake there would show as a test that hangs, not as a
        // failed comparison.
        QCOMPARE(bench.document.onFileOpen(), FileResult::CannotOpen);
        QCOMPARE(bench.messages.texts(),
                 (std::vector<std::string>{("Cannot make file\n" + cause + "\n" + path).toStdString(),
                                           ("Can not open file\n" + cause + "\n" + path).toStdString()}));
        QVERIFY(!bench.document.hasDocumentFile());
        QCOMPARE(QDir(bench.folder.path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 before);
    }

    // A save cut off by the file-size limit (as by a full disk), its signal at the default that
    // would end the program: the message says why, and the file is as it was.
    void aSaveCutOffByTheDiskKeepsTheFile() {
        Bench bench;
        const QString path = bench.file("machine.pls");
        writeFile(path, bytesOf(patterned(8)));
        bench.chooser.answer(path);
        QCOMPARE(bench.document.onFileOpen(), FileResult::Done);
        bench.data.speeds[3] = 333;

        // The limit and the signal action belong to the whole process, so the old values are kept
        // here to be put back. Only the soft limit is lowered: a process may raise it again up to
        // the hard limit without special rights.
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto previous = std::signal(SIGXFSZ, SIG_DFL);
        rlimit limited = saved;
        // 4096 lies inside the 7584 bytes of the file, so the save can start writing but not
        // finish.
        limited.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        // The result is stored and checked only after the limit and the signal are restored. A
        // failed QCOMPARE returns at once and would otherwise leave every later test under the
        // limit.
        const FileResult result = bench.document.onFileSave();
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);

        QCOMPARE(result, FileResult::WriteFailed);
        QCOMPARE(
            bench.messages.texts(),
            std::vector<std::string>{
                ("Cannot make file\nThe file would exceed the file size limit.\n" + path).toStdString()});
        // The data set in memory has speed 333 at entry 3 by now; the file must not show it, and
        // the listing after this must not show a partial file, hidden or not.
        QCOMPARE(readFile(path), bytesOf(patterned(8)));
        QCOMPARE(QDir(bench.folder.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("machine.pls")});
    }

    // A file name in the system's encoding that is not valid text (as a command line can give it)
    // opens, and Save writes that very file, not one of a look-alike name.
    void aNameThatIsNoValidTextOpensAndSavesUnderItself() {
        Bench bench;
        // A lone byte E9 is not valid UTF-8. Passing through a QString would turn it into a
        // replacement character and so into another file name, which is why the test keeps to the
        // native path and its functions throughout.
        const std::filesystem::path raw = pathFromQt(bench.folder.path()) / "caf\xe9.pls";
        const AxisDataSet stored = patterned(9);
        QCOMPARE(saveDataSet(raw, stored), FileResult::Done);
        QCOMPARE(bench.document.openDocumentFile(raw), FileResult::Done);
        QCOMPARE(bytesOf(bench.data), bytesOf(stored));
        bench.data.speeds[1] = 111;
        QCOMPARE(bench.document.onFileSave(), FileResult::Done);
        AxisDataSet back{};
        QCOMPARE(loadDataSet(raw, back), FileResult::Done);
        QCOMPARE(bytesOf(back), bytesOf(bench.data));
        // A single name in the folder shows that Save replaced the file itself and did not create
        // a second one beside it.
        QCOMPARE(namesIn(raw.parent_path()), std::vector<std::string>{"caf\xe9.pls"});
        QVERIFY(bench.messages.shown.empty());
    }

    void aFileNamedOnTheCommandLineLoadsAsOpenDoes() {
        Bench bench;
        const QString path = bench.file("named.pls");
        const AxisDataSet stored = patterned(7);
        writeFile(path, bytesOf(stored));
        QSignalSpy titles(&bench.document, &CMotaraDoc::titleChanged);

        // Given relative to the working folder, as a command line may name it.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(bench.folder.path());
        const FileResult result = bench.document.openDocumentFile(QStringLiteral("named.pls"));
        // The working folder is put back before the checks, because a failed one would end the
        // test and leave the next tests in a temporary folder that is about to be removed.
        QDir::setCurrent(previous);

        QCOMPARE(result, FileResult::Done);
        QCOMPARE(bytesOf(bench.data), bytesOf(stored));
        QCOMPARE(bench.chooser.opens, 0);
        // The temporary folder may be reached through a symbolic link, so the same file can have
        // two absolute spellings. The canonical forms resolve links and are equal for the same
        // file.
        QCOMPARE(QFileInfo(bench.document.title()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
        QVERIFY(QFileInfo(bench.document.title()).isAbsolute());
        QCOMPARE(bench.document.printFileName(), QStringLiteral("named.pls"));
        QCOMPARE(titles.count(), 1);

        // It is adopted: Save writes it back without asking, even from another working folder.
        bench.data.speeds[3] = 3;
        // The working folder is no longer the one in which "named.pls" was found. This Save
        // reaches the file only because the document keeps an absolute path.
        QCOMPARE(bench.document.onFileSave(), FileResult::Done);
        QCOMPARE(bench.chooser.saves, 0);
        QCOMPARE(readFile(path), bytesOf(bench.data));
    }

    void aDroppedFileThatIsTooShortIsRefused() {
        Bench bench;
        const QString path = bench.file("short.pls");
        writeFile(path, QByteArray(100, '\x01'));
        // The same entry point as for a file on the command line. With 100 bytes the file is
        // refused, the defaults stay loaded, and the user gets one message.
        QVERIFY(bench.document.openDocumentFile(path) == FileResult::TooShort);
        QCOMPARE(bytesOf(bench.data), bytesOf(makeDefaultDataSet()));
        QVERIFY(!bench.document.hasDocumentFile());
        QCOMPARE(bench.messages.shown.size(), std::size_t{1});
    }

    // Modified means: different from what the data set held when it was last opened or saved.
    void modifiedFollowsTheDataSetUntilOpenOrSave() {
        Bench bench;
        QVERIFY(!bench.document.isModified());
        // The test writes to the data set directly and tells the document nothing, so the answer
        // has to come from comparing contents. A flag set on edit would miss this, and would stay
        // set when the value goes back to 0.
        bench.data.speeds[9] = 90;
        QVERIFY(bench.document.isModified());
        bench.data.speeds[9] = 0;
        QVERIFY2(!bench.document.isModified(), "a change undone by hand is no change");

        bench.data.params(Axis::Y).accelerationTime = 7;
        bench.chooser.cancel();
        bench.document.onFileSave();
        QVERIFY2(bench.document.isModified(), "a cancelled save saved nothing");
        bench.chooser.answer(bench.file("no-such-folder/x.pls"));
        bench.document.onFileSaveAs();
        QVERIFY2(bench.document.isModified(), "a failed save saved nothing");

        // Started after the cancelled and the failed save, so the count of 1 belongs to the
        // successful Save As and the count of 2 to the open after it.
        QSignalSpy cleared(&bench.document, &CMotaraDoc::modifiedCleared);
        const QString saved = bench.file("saved.pls");
        bench.chooser.answer(saved);
        QCOMPARE(bench.document.onFileSaveAs(), FileResult::Done);
        QVERIFY(!bench.document.isModified());
        QCOMPARE(cleared.count(), 1);

        const QString other = bench.file("other.pls");
        writeFile(other, bytesOf(patterned(3)));
        bench.data.steps(Axis::X)[4].dwell = 44;
        QCOMPARE(bench.document.openDocumentFile(other), FileResult::Done);
        QVERIFY2(!bench.document.isModified(), "the data set is what the file holds");
        QCOMPARE(cleared.count(), 2);
        // The comparison is now with the contents of other.pls: the load replaced the edit to 44,
        // and this new edit makes the data set differ again.
        bench.data.steps(Axis::X)[4].dwell = 45;
        QVERIFY(bench.document.isModified());
    }

    // The question before the data set is set aside, and what each answer leaves on disk and in
    // memory. The data set is never changed by the question itself.
    void maySetAsideChangesAsksSaveDiscardOrCancel_data() {
        // The number is a position in the list Save, Discard, Cancel. With the dialog cancelled,
        // choosing Save must not let the caller go on, because nothing was stored.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveDialogAnswered");
        QTest::addColumn<bool>("mayGoOn");
        QTest::addColumn<bool>("fileWritten");
        QTest::newRow("save") << 0 << true << true << true;
        QTest::newRow("save, dialog cancelled") << 0 << false << false << false;
        QTest::newRow("discard") << 1 << true << true << false;
        QTest::newRow("cancel") << 2 << true << false << false;
    }
    void maySetAsideChangesAsksSaveDiscardOrCancel() {
        QFETCH(int, answer);
        QFETCH(bool, saveDialogAnswered);
        QFETCH(bool, mayGoOn);
        QFETCH(bool, fileWritten);
        Bench bench;
        const QString target = bench.file("work.pls");
        // A dialog answer is prepared even for Discard and Cancel, which should not ask for a
        // file; the count of save dialogs at the end shows that they did not use it.
        if (saveDialogAnswered) {
            bench.chooser.answer(target);
        } else {
            bench.chooser.cancel();
        }
        bench.data = patterned(11);
        const QByteArray work = bytesOf(bench.data);
        bench.messages.answers = {static_cast<std::size_t>(answer)};

        QCOMPARE(bench.document.maySetAsideChanges(), mayGoOn);
        QCOMPARE(bench.messages.questions(),
                 std::vector<std::string>{"The data set has changed since it was last "
                                          "opened or saved.\nSave the changes?"});
        QCOMPARE(bench.messages.asked.front().answers,
                 (std::vector<std::string>{"Save", "Discard", "Cancel"}));
        // Position 2 is Cancel, the answer that neither writes a file nor gives up the changes.
        QCOMPARE(bench.messages.asked.front().safeAnswer, std::size_t{2});
        QCOMPARE(bytesOf(bench.data), work);
        QCOMPARE(QFile::exists(target), fileWritten);
        if (fileWritten) {
            QCOMPARE(readFile(target), work);
        }
        // After Discard the data set still counts as modified: the question only permits the
        // caller to go on, and replacing the data is left to the caller.
        QCOMPARE(bench.document.isModified(), !fileWritten);
        QCOMPARE(bench.chooser.saves, answer == 0 ? 1 : 0);
    }

    void anUnmodifiedDataSetIsSetAsideWithoutAQuestion() {
        Bench bench;
        QVERIFY(bench.document.maySetAsideChanges());
        // No answer was prepared; the data set still equals what the document started with, so the
        // call returns true without asking.
        QVERIFY(bench.messages.asked.empty());
    }

    void theRealDialogsAskForPulseFiles() {
        QFileDialog open;
        // The settings are applied to a dialog that is never shown, which lets them be read back
        // without a user.
        PlsFileDialogs::configure(open, QFileDialog::AcceptOpen);
        QCOMPARE(open.acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(open.fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(open.nameFilters(), QStringList{QStringLiteral("PulseFile (*.pls)")});
        QCOMPARE(open.defaultSuffix(), QStringLiteral("pls"));

        QFileDialog save;
        PlsFileDialogs::configure(save, QFileDialog::AcceptSave);
        QCOMPARE(save.acceptMode(), QFileDialog::AcceptSave);
        // Saving must accept a name that does not exist yet, while opening insists on an existing
        // file. The suffix is added when a name is typed without one.
        QCOMPARE(save.fileMode(), QFileDialog::AnyFile);
        QCOMPARE(save.defaultSuffix(), QStringLiteral("pls"));
        // With this option unset, the dialog itself asks before the user picks a file that already
        // exists.
        QVERIFY(!save.testOption(QFileDialog::DontConfirmOverwrite));
    }
};

}  // namespace axiora::test

// The macro supplies main and the application object, which the file dialogs need as widgets. The
// generated include after it is required because the class with Q_OBJECT is defined in a source
// file, not in a header.
QTEST_MAIN(axiora::test::MotaraDocTest)
#include "motara_doc_qtest.moc"
