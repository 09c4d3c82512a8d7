// The printed pages in real faces, into real PDF files: all five items (X and Y steps 0 to 299)
// printed with the job's own face, with that face half as wide again, and with the system's
// proportional face. Each document must pass the page geometry check in the font it was measured
// in; pdftotext must then find every text of every page whole in the file, and the words it finds
// must lie apart from each other and inside the printable area.
#include <QFontDatabase>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "data/module_images.h"
#include "data/sign_magnitude.h"
#include "printing/qt/print_command.h"
#include "printing/qt/qt_print_device.h"
#include "support/page_geometry.h"

namespace axiora {
namespace {

constexpr std::uint8_t kAllItems =
    kPrintXParameters | kPrintYParameters | kPrintXPositions | kPrintYPositions | kPrintSpeeds;

// The values at the ends of their ranges and the longest names.
AxisDataSet widestDataSet() {
    AxisDataSet data = makeDefaultDataSet();
    for (const Axis axis : {Axis::X, Axis::Y}) {
        AxisParameters& p = data.params(axis);
        p.originMethod = axis == Axis::X ? 1 : 0;
        p.outputFlags = 0x03;
        p.zone1Start = encodeSignMagnitude24(-16744447);
        for (int n = 0; n < kStepCount; ++n) {
            PositionStep& s = data.steps(axis)[static_cast<std::size_t>(n)];
            s.mode = static_cast<std::uint8_t>(n % 8);
            s.flags = n % 2 == 0 ? 0 : (kStepOverride | kStepIncremental | kStepEnd | kStepValid);
            s.address = encodeSignMagnitude24(n % 3 == 0 ? -16744447 : 16744447);
            s.mCode = 255;
            s.speedNumber = 127;
            s.dwell = 999;
        }
    }
    for (std::uint16_t& speed : data.speeds) {
        speed = 20000;
    }
    return data;
}

QString squeezed(const QString& text) {
    return text.simplified();
}

// What pdftotext prints for `arguments` and the file; fails the test when it cannot run.
QString pdftotext(const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (program.isEmpty()) {
        qWarning("pdftotext is missing: scripts/install-deps.sh installs poppler-utils");
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("pdftotext failed: %s", process.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct WordBox {
    double xMin, yMin, xMax, yMax;
    QString word;
};

// The words of each page as `pdftotext -bbox` gives them, in points.
QList<QList<WordBox>> wordBoxes(const QString& xhtml) {
    QList<QList<WordBox>> pages;
    static const QRegularExpression page(QStringLiteral("<page "));
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (const QString& line : xhtml.split(QLatin1Char('\n'))) {
        if (line.contains(page)) {
            pages.append(QList<WordBox>());
            continue;
        }
        const QRegularExpressionMatch m = word.match(line);
        if (m.hasMatch() && !pages.isEmpty()) {
            pages.last().append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                 m.captured(4).toDouble(), m.captured(5)});
        }
    }
    return pages;
}

}  // namespace

class PrintedPagesTest : public QObject {
    Q_OBJECT

  private slots:
    void everyPageReadsWhole_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("width");
        QTest::newRow("the job's face") << QString() << 100;
        QTest::newRow("the job's face, wide") << QString() << 160;
        QTest::newRow("the system's proportional face")
            << QFontDatabase::systemFont(QFontDatabase::GeneralFont).family() << 100;
    }

    void everyPageReadsWhole() {
        QFETCH(QString, family);
        QFETCH(int, width);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pages.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        QtPrintDevice device(printer);
        device.setFontFamily(family);
        device.setFontWidth(width);
        const PrintSelection selection{kAllItems, 0, 299, 0, 299, 0, 0};
        QCOMPARE(printSelection(device, selection, widestDataSet(), "pages.pls", nullptr),
                 PrintJobResult::Ended);

        const RecordingCanvas* pages = device.lastDocument();
        QVERIFY(pages != nullptr);
        QCOMPARE(pages->pages().size(), std::size_t{1 + 1 + 5 + 5 + 1});
        const std::vector<std::string> faults = test::documentGeometryFaults(*pages);
        QVERIFY2(faults.empty(), faults.empty() ? "" : faults.front().c_str());

        // Every text of every page, whole, in the text of its page.
        const QString text = pdftotext({QStringLiteral("-raw"), path, QStringLiteral("-")});
        QVERIFY2(!text.isEmpty(), "no text from pdftotext");
        const QStringList pageTexts = text.split(QLatin1Char('\f'));
        QVERIFY(pageTexts.size() >= static_cast<qsizetype>(pages->pages().size()));
        for (std::size_t n = 0; n < pages->pages().size(); ++n) {
            const QString pageText = squeezed(pageTexts[static_cast<qsizetype>(n)]);
            for (const DrawOp& op : pages->pages()[n]) {
                if (op.kind != DrawOp::Kind::Text) {
                    continue;
                }
                const QString expected = squeezed(QString::fromStdString(op.text));
                if (!pageText.contains(expected)) {
                    QFAIL(qPrintable(QStringLiteral("page %1 lacks \"%2\"").arg(n + 1).arg(expected)));
                }
            }
        }

        // The words as the file places them: apart, and inside the printable area.
        const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Point);
        const QList<QList<WordBox>> words =
            wordBoxes(pdftotext({QStringLiteral("-bbox"), path, QStringLiteral("-")}));
        QCOMPARE(words.size(), static_cast<qsizetype>(pages->pages().size()));
        constexpr double kSlack = 0.05;  // points
        for (qsizetype n = 0; n < words.size(); ++n) {
            const QList<WordBox>& page = words[n];
            for (qsizetype i = 0; i < page.size(); ++i) {
                const WordBox& a = page[i];
                if (a.xMin < printable.left() - kSlack || a.xMax > printable.right() + kSlack ||
                    a.yMin < printable.top() - kSlack || a.yMax > printable.bottom() + kSlack) {
                    QFAIL(qPrintable(
                        QStringLiteral("page %1: \"%2\" off the printable area").arg(n + 1).arg(a.word)));
                }
                for (qsizetype j = i + 1; j < page.size(); ++j) {
                    const WordBox& b = page[j];
                    if (a.xMin < b.xMax - kSlack && b.xMin < a.xMax - kSlack && a.yMin < b.yMax - kSlack &&
                        b.yMin < a.yMax - kSlack) {
                        QFAIL(qPrintable(
                            QStringLiteral("page %1: \"%2\" over \"%3\"").arg(n + 1).arg(a.word, b.word)));
                    }
                }
            }
        }
    }
};

}  // namespace axiora

QTEST_MAIN(axiora::PrintedPagesTest)
#include "printed_pages_qtest.moc"
