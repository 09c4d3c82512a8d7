// The profile's COM port read without Qt gives what Qt's own reading gives, or nothing: over the
// profiles Qt writes, over files written by hand with the INI file's odd corners, and over random
// files. It answers for the profiles the program writes with plain device paths.
#include <gtest/gtest.h>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/plain_profile.h"
#include "platform/profile_names.h"
#include "platform/qt/device_map.h"
#include "resources/strings.h"

namespace axiora {
namespace {

// The bytes come back as they stand on disk, line ends included. A file that does not open is
// recorded as a failure without ending the test.
std::string textOf(const QString& file) {
    QFile in(file);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    return in.readAll().toStdString();
}

// What the program reads from the profile file: the device map and the port number.
PlainProfilePort qtReading(const QString& file, std::optional<int> given) {
    const QSettings settings(file, QSettings::IniFormat);
    DeviceMap map;
    map.load(settings);
    PlainProfilePort port;
    bool ok = false;
    // A missing key or a value that is no number clears ok, so a 0 made by the failed conversion
    // is not taken for a stored 0.
    const int stored =
        settings.value(QStringLiteral("%1/%2").arg(QLatin1String(kCommSection), QLatin1String(kPortKey)))
            .toInt(&ok);
    // A given port wins and is not checked against the range. Otherwise the stored number counts
    // only from 0 to 3: 2 stays 2, while 7, -1 and "two" all end as kDefaultPortIndex.
    port.portIndex = given ? *given : ok && stored >= 0 && stored <= 3 ? stored : kDefaultPortIndex;
    for (int i = 0; i < kComPortCount; ++i) {
        port.devices[static_cast<std::size_t>(i)] = map.device(i).toStdString();
    }
    return port;
}

// Each test has a folder of its own, and readBoth is the check they share: it compares the two
// readings only when the plain one answers, so callers must assert separately whether an answer
// was due.
class PlainProfileTest : public ::testing::Test {
  protected:
    // The plain reading of `text`, checked against Qt's: nothing, or the same.
    std::optional<PlainProfilePort> readBoth(const std::string& text,
                                             std::optional<int> given = std::nullopt) {
        // Truncating matters because the cases of one test reuse the file: a longer text before
        // would leave its tail behind. Without the Text flag, "\r\n" and "\n" reach the disk
        // unchanged.
        QFile out(file_);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text.data(), static_cast<qint64>(text.size()));
        // Closing flushes the buffered bytes before qtReading opens the same file by name; out
        // itself lives until the method returns.
        out.close();
        const std::optional<PlainProfilePort> plain = plainProfilePort(text, given);
        if (plain) {
            EXPECT_EQ(*plain, qtReading(file_, given)) << text;
        }
        return plain;
    }

    // Must stay declared before file_, whose initialiser calls dir_.filePath: members are
    // initialised in the order of declaration.
    QTemporaryDir dir_;
    QString file_ = dir_.filePath(QStringLiteral("Motara.conf"));
};

#if defined(_WIN32)
TEST_F(PlainProfileTest, TheFileIsWhereQtKeepsTheProfile) {
    GTEST_SKIP() << "Windows keeps the profile in the registry: the tool reads it through Qt";
}
#else
TEST_F(PlainProfileTest, TheFileIsWhereQtKeepsTheProfile) {
    // Before any profile of this process is opened: Qt takes the folder once.
    ASSERT_EQ(::setenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit().constData(), 1), 0);
    const std::string title(text(TextId::AppTitle));
    const QSettings profile(QSettings::NativeFormat, QSettings::UserScope,
                            QString::fromLatin1(kProfileOrganisation), QString::fromStdString(title));
    // An empty result compares unequal to any string, so it fails here instead of being
    // dereferenced.
    EXPECT_EQ(plainProfileFile(), profile.fileName().toStdString());
    // The profile named by the title and the one named by kProfileApplication must be one file,
    // since the plain reading takes the port number and the devices from a single text.
    const QSettings devices(QSettings::NativeFormat, QSettings::UserScope,
                            QString::fromLatin1(kProfileOrganisation),
                            QString::fromLatin1(kProfileApplication));
    EXPECT_EQ(plainProfileFile(), devices.fileName().toStdString());

    // Only the plain side is asked after this change, because Qt keeps the folder it took first.
    // The variable stays changed for the rest of the process.
    ASSERT_EQ(::setenv("XDG_CONFIG_HOME", "relative/folder", 1), 0);
    EXPECT_FALSE(plainProfileFile()) << "a folder not told for certain";
}
#endif

// Each profile goes through QSettings, so the quoting and escaping under test are Qt's own.
TEST_F(PlainProfileTest, TheProfilesQtWritesAreReadAlikeOrLeftToIt) {
    struct Case {
        const char* name;
        QVariant device;  // of COM3; the others plain
        QVariant number;
        bool answered;
    };
    // Both 7 and -1 give the default in qtReading, yet the plain reading must answer for 7 and
    // leave -1 to Qt. The false rows therefore mark what is left to Qt, not what Qt cannot read.
    const Case cases[] = {
        {"a device path", QStringLiteral("/dev/ttyUSB0"), 2, true},
        {"a path by its bus", QStringLiteral("/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0"), 0,
         true},
        {"an empty device: the default", QStringLiteral(""), 3, true},
        {"a number out of range: the default", QStringLiteral("/dev/ttyACM1"), 7, true},
        {"a device server's address", QStringLiteral("rfc2217://10.0.0.5:4001"), 2, true},
        {"a negative number", QStringLiteral("/dev/ttyUSB0"), -1, false},
        {"a number in words", QStringLiteral("/dev/ttyUSB0"), QStringLiteral("two"), false},
        {"a space", QStringLiteral("/dev/my port"), 2, false},
        {"a comma, a list to Qt", QStringLiteral("/dev/a,b"), 2, false},
        {"quotes", QStringLiteral("/dev/\"q\""), 2, false},
        {"a backslash", QStringLiteral("/dev/a\\b"), 2, false},
        {"a semicolon", QStringLiteral("/dev/a;b"), 2, false},
        {"an equals sign", QStringLiteral("/dev/a=b"), 2, false},
        {"beyond ASCII", QStringLiteral("/dev/tty\u00fc"), 2, false},
        {"spaces around", QStringLiteral("  /dev/ttyS1 "), 2, false},
        {"an integer value", 5, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // QSettings merges into a file that exists, so the last case's file goes first. For the
        // first case there is none, and the result is ignored.
        QFile::remove(file_);
        {
            // The enclosing block ends the object's life before the file is read: its destructor
            // writes out the pending values.
            QSettings settings(file_, QSettings::IniFormat);
            settings.setValue(QStringLiteral("ENV/length"), 44);
            // This value has a space, a semicolon, an equals sign and quotes, which stop the plain
            // reading when they stand in COM3. In another section they must not.
            settings.setValue(QStringLiteral("Recent File List/File1"),
                              QStringLiteral("/home/u/a b;c=\"d\".pls"));
            settings.setValue(QStringLiteral("COMM/COM1"), QStringLiteral("/dev/ttyS0"));
            settings.setValue(QStringLiteral("COMM/COM2"), QStringLiteral("/dev/ttyUSB1"));
            settings.setValue(QStringLiteral("COMM/COM3"), c.device);
            settings.setValue(QStringLiteral("COMM/COM4"), QStringLiteral("/dev/ttyS3"));
            settings.setValue(QStringLiteral("COMM/PORTNO"), c.number);
        }
        // The argument is read whole before readBoth truncates that same file and writes the same
        // bytes back.
        EXPECT_EQ(readBoth(textOf(file_)).has_value(), c.answered);
        // A port given on the command line needs no number from the profile.
        EXPECT_EQ(readBoth(textOf(file_), 2).has_value(), c.answered ||
                                                              c.name == std::string("a negative number") ||
                                                              c.name == std::string("a number in words"));
    }
}

TEST_F(PlainProfileTest, HandWrittenFilesAreReadAlikeOrLeftToIt) {
    // COM4 is present but empty, which is answered; leaving a port out altogether is not, as a
    // case below shows.
    const std::string ports = "COM1=/dev/ttyS0\nCOM2=/dev/ttyUSB1\nCOM3=/dev/ttyUSB2\nCOM4=\n";
    struct Case {
        const char* name;
        std::string text;
        bool answered;
    };
    // In "quotes elsewhere, over lines" the value of a runs on to the closing quote, so the inner
    // [COMM] and COM1=/dev/evil are part of it and COM1 stays /dev/ttyS0. In "comments", PORTNO=3
    // ; COM4 gives 3. In "the section escaped", %43 is the letter C.
    const Case cases[] = {
        {"as written", "[COMM]\n" + ports + "PORTNO=1\n", true},
        {"Windows line ends", "[COMM]\r\nCOM1=/dev/ttyS0\r\nCOM2=/dev/x\r\nCOM3=\r\nCOM4=\r\nPORTNO=2\r\n",
         true},
        {"spaces around the equals sign", "[COMM]\n" + ports + "PORTNO =  2 \n", true},
        {"comments", "; mine\n[COMM]\n" + ports + "PORTNO=3 ; COM4\n", true},
        {"the section twice",
         "[COMM]\nCOM1=/dev/a\nCOM2=/dev/b\n[ENV]\nx=1\n[COMM]\nCOM3=\nCOM4=\nPORTNO=0\n", true},
        {"the section escaped", "[%43OMM]\n" + ports + "PORTNO=1\n", true},
        {"keys at the top level",
         "[General]\nCOMM\\COM1=/dev/a\nCOMM\\COM2=/dev/b\nCOMM\\COM3=\nCOMM\\COM4=\n"
         "COMM\\PORTNO=1\n",
         false},
        {"quotes elsewhere, over lines",
         "[X]\na=\"one\n[COMM]\nCOM1=/dev/evil\"\n[COMM]\n" + ports + "PORTNO=1\n", true},
        {"a continued line elsewhere", "[X]\na=one\\\nCOM1=/dev/evil\n[COMM]\n" + ports + "PORTNO=1\n", false},
        {"a key twice", "[COMM]\n" + ports + "COM2=/dev/other\nPORTNO=1\n", false},
        {"other letters", "[comm]\n" + ports + "PORTNO=1\n", false},
        {"a port left out", "[COMM]\nCOM1=/dev/a\nCOM2=/dev/b\nCOM3=/dev/c\nPORTNO=1\n", false},
        {"no number", "[COMM]\n" + ports, false},
        {"a line of no key", "[COMM]\n" + ports + "PORTNO=1\nwhat\n", false},
        {"a section unclosed", "[COMM\n" + ports + "PORTNO=1\n", false},
        {"a byte-order mark", "\xEF\xBB\xBF[COMM]\n" + ports + "PORTNO=1\n", false},
        {"the number quoted", "[COMM]\n" + ports + "PORTNO=\"1\"\n", false},
        {"an empty file", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readBoth(c.text).has_value(), c.answered);
    }
}

TEST_F(PlainProfileTest, RandomFilesAreReadAlikeOrLeftToIt) {
    const std::vector<std::string> pieces{"[COMM]",
                                          "[General]",
                                          "[ENV]",
                                          "[comm]",
                                          "[%43OMM]",
                                          "COM1=/dev/a",
                                          "COM2=/dev/b",
                                          "COM3=",
                                          "COM4=/dev/d",
                                          "COM1=/dev/x y",
                                          "PORTNO=2",
                                          "PORTNO=9",
                                          "PORTNO=\"1\"",
                                          "COMM\\COM1=/dev/t",
                                          "a=\"",
                                          "b=x\\",
                                          "; c",
                                          "d=1 ; COM2=/dev/e",
                                          "COM3=\"/dev/q\"",
                                          "=",
                                          "e",
                                          "  ",
                                          "\r",
                                          "COM2 = /dev/s ",
                                          "COM4=a,b",
                                          "f=\\\""};
    // A profile as written, with a few of the pieces put in anywhere.
    const std::vector<std::string> written{"[COMM]",       "COM1=/dev/ttyS0", "COM2=/dev/ttyUSB1",
                                           "COM3=/dev/c3", "COM4=",           "PORTNO=2"};
    // The fixed seed repeats the same files on each run with one standard library; the
    // distributions may draw differently in another.
    std::mt19937 random(20270104);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> added(0, 3);
    // Drawn for each line, so one file can mix both line ends.
    std::bernoulli_distribution crlf(0.2);
    int answered = 0;
    for (int run = 0; run < 3000; ++run) {
        std::vector<std::string> lines = written;
        for (int n = added(random); n > 0; --n) {
            // Made anew for each insertion as lines grows; the upper bound is included and means
            // appending after the last line.
            std::uniform_int_distribution<std::size_t> at(0, lines.size());
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at(random)), pieces[piece(random)]);
        }
        std::string text;
        for (const std::string& line : lines) {
            text += line + (crlf(random) ? "\r\n" : "\n");
        }
        answered += readBoth(text).has_value() ? 1 : 0;
        // Stops at the first file that differs, whose text readBoth has printed, instead of
        // repeating the report for up to 3000 runs.
        if (HasFailure()) {
            return;
        }
    }
    // Without this the test would pass even if the plain reading never answered, since readBoth
    // compares nothing then. More than 300 answers in 3000 runs are wanted, over one in ten.
    EXPECT_GT(answered, 300) << "the random files seldom let the plain reading answer";
}

}  // namespace
}  // namespace axiora
