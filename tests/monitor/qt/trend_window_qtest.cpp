// The trend window over a ring filled by hand: the span it draws and how it follows new samples, pause
// and resume, autoscale, the marks on the time axis, the cursor's readout, and the exports: the CSV of
// every sample kept, the chart as PNG, and a file that cannot be written.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <QtTest>

#include "monitor/qt/trend_window.h"
#include "monitor/trend_csv.h"
#include "support/message_recorder.h"

namespace axiora::test {
namespace {

// One reading every 200 ms, X and Y in turn, for `seconds`: X climbs 10 pulses a reading at speed 50,
// Y falls; X's M code becomes 3 at 2 s.
void fill(TrendRing& ring, int seconds, std::uint32_t from = 0) {
    for (std::uint32_t t = from; t < from + static_cast<std::uint32_t>(seconds) * 1000; t += 200) {
        const bool x = (t / 200) % 2 == 0;
        TrendSample sample;
        sample.timeMs = t;
        sample.axis = x ? 'X' : 'Y';
        sample.position = x ? static_cast<std::int32_t>(t / 20) : -static_cast<std::int32_t>(t / 40);
        sample.speed = x ? 50 : 25;
        sample.mCode = x && t >= 2000 ? 3 : 0;
        ring.add(sample);
    }
}

}  // namespace

class TrendWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void drawsTheLastSpanOfBothAxes();
    void pauseHoldsTheChartUntilResumed();
    void autoscaleFitsWhatIsShown();
    void marksSitOnTheTimeAxis();
    void theCursorReadsOffTheNearestSamples();
    void exportsTheSamplesAndTheChart();
    void aFileThatCannotBeWrittenSaysSo();
};

void TrendWindowTest::drawsTheLastSpanOfBothAxes() {
    TrendRing ring;
    MessageRecorder messages;
    CTrendWnd window(ring, messages);
    window.show();
    QCOMPARE(window.spanSeconds(), 60);
    QCOMPARE(window.timeAxis()->min(), 0.0);
    QCOMPARE(window.timeAxis()->max(), 60.0);

    fill(ring, 90);
    window.redrawIfChanged();
    // 89.8 s is the last sample: the 60 s from 29.8 s on, 150 readings of X and 151 of Y (at both ends).
    QCOMPARE(window.timeAxis()->max(), 89.8);
    QCOMPARE(window.curve(TrendCurve::XPosition)->count(), 150);
    QCOMPARE(window.curve(TrendCurve::YSpeed)->count(), 151);
    QCOMPARE(window.curve(TrendCurve::XPosition)->points().back(), QPointF(89.6, 4480));
    QCOMPARE(window.curve(TrendCurve::YPosition)->points().back(), QPointF(89.8, -2245));

    window.setSpanSeconds(10);
    QCOMPARE(window.timeAxis()->min(), 79.8);
    QCOMPARE(window.curve(TrendCurve::XPosition)->count(), 25);
    window.setSpanSeconds(5);
    QCOMPARE(window.spanSeconds(), 10);  // 10 s at the shortest
    window.setSpanSeconds(3600);
    QCOMPARE(window.spanSeconds(), 600);  // 10 min at the longest

    const int drawings = window.drawings();
    window.redrawIfChanged();
    QCOMPARE(window.drawings(), drawings);  // nothing new, nothing drawn
}

void TrendWindowTest::pauseHoldsTheChartUntilResumed() {
    TrendRing ring;
    MessageRecorder messages;
    CTrendWnd window(ring, messages);
    window.show();
    fill(ring, 10);
    window.redrawIfChanged();
    window.setPaused(true);
    fill(ring, 10, 10000);
    window.redrawIfChanged();
    QCOMPARE(window.timeAxis()->max(), 60.0);
    QCOMPARE(window.curve(TrendCurve::XPosition)->count(), 25);
    window.setPaused(false);
    QCOMPARE(window.curve(TrendCurve::XPosition)->count(), 50);
}

void TrendWindowTest::autoscaleFitsWhatIsShown() {
    TrendRing ring;
    MessageRecorder messages;
    CTrendWnd window(ring, messages);
    window.show();
    fill(ring, 20);
    window.redrawIfChanged();
    QVERIFY(window.autoscale());
    // Positions from -497 to 990 and speeds from 0 to 50, rounded out to whole scale steps.
    QVERIFY(window.positionAxis()->min() < -497 && window.positionAxis()->min() >= -1000);
    QVERIFY(window.positionAxis()->max() > 990 && window.positionAxis()->max() <= 2000);
    QCOMPARE(window.speedAxis()->min(), 0.0);
    QVERIFY(window.speedAxis()->max() > 50 && window.speedAxis()->max() <= 100);

    window.setAutoscale(false);
    const double lowest = window.positionAxis()->min();
    const double highest = window.positionAxis()->max();
    fill(ring, 20, 20000);
    window.redrawIfChanged();
    QCOMPARE(window.positionAxis()->min(), lowest);
    QCOMPARE(window.positionAxis()->max(), highest);
}

void TrendWindowTest::marksSitOnTheTimeAxis() {
    TrendRing ring;
    MessageRecorder messages;
    CTrendWnd window(ring, messages);
    window.show();
    fill(ring, 4);
    TrendSample error;
    error.timeMs = 4000;
    error.axis = 'Y';
    error.errorCode = 36;
    ring.add(error);
    window.redrawIfChanged();
    QCOMPARE(window.mCodeMarks()->points(), QList<QPointF>{QPointF(2.0, window.positionAxis()->min())});
    QCOMPARE(window.errorMarks()->points(), QList<QPointF>{QPointF(4.0, window.positionAxis()->min())});
}

void TrendWindowTest::theCursorReadsOffTheNearestSamples() {
    TrendRing ring;
    MessageRecorder messages;
    CTrendWnd window(ring, messages);
    window.show();
    window.setCursorTime(1.0);
    QCOMPARE(window.cursorText(), QStringLiteral("No readings yet: start monitoring with \"Mon On\"."));
    fill(ring, 4);
    window.redrawIfChanged();
    window.setCursorTime(2.05);
    QCOMPARE(window.cursorText(), QStringLiteral("2.0 s   X: position 100  speed 50  M code 3  error 0   "
                                                 "Y: position -55  speed 25  M code 0  error 0   "
                                                 "X M code change: 3"));
    window.setCursorTime(3.5);
    QCOMPARE(window.cursorText(), QStringLiteral("3.5 s   X: position 180  speed 50  M code 3  error 0   "
                                                 "Y: position -85  speed 25  M code 0  error 0"));
}

void TrendWindowTest::exportsTheSamplesAndTheChart() {
    TrendRing ring(50);
    MessageRecorder messages;
    CTrendWnd window(ring, messages);
    window.resize(640, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    fill(ring, 20);  // more than the ring holds: the CSV has what it kept
    window.redrawIfChanged();
    QTemporaryDir dir;
    const QString csvPath = dir.filePath(QStringLiteral("samples.csv"));
    QVERIFY(window.exportCsv(csvPath));
    QFile csv(csvPath);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray written = csv.readAll();
    QCOMPARE(written.toStdString(), trendCsv(ring.samples()));
    QCOMPARE(written.count('\n'), 51);
    QVERIFY(written.startsWith("time,axis,position,step,speed,mcode,error\n10.000,X,500,0,50,3,0\n"));

    const QString pngPath = dir.filePath(QStringLiteral("chart.png"));
    QVERIFY(window.exportPng(pngPath));
    QImage image;
    QVERIFY(image.load(pngPath, "PNG"));
    QVERIFY(image.width() > 100 && image.height() > 100);
    QVERIFY(messages.shown.empty());
}

void TrendWindowTest::aFileThatCannotBeWrittenSaysSo() {
    TrendRing ring;
    MessageRecorder messages;
    CTrendWnd window(ring, messages);
    fill(ring, 2);
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no such folder/samples.csv"));
    QVERIFY(!window.exportCsv(missing));
    QCOMPARE(messages.shown.size(), std::size_t{1});
    QVERIFY(messages.texts().front().find("samples.csv") != std::string::npos);  // names the file
    QVERIFY(!QFile::exists(missing));
}

}  // namespace axiora::test

QTEST_MAIN(axiora::test::TrendWindowTest)
#include "trend_window_qtest.moc"
