// The trend window over a ring filled by hand: the span it draws and how it follows new samples, zoom
// and pan of the time with the mouse and the keys, pause and resume, autoscale, the legend entries
// that show and hide their curves and tell position from speed, the marks on the time axis, the
// cursor's readout, the exports (the CSV of every sample kept, the chart as PNG, a file that cannot be
// written) and the recording to a CSV file. The time zone is UTC, so that times of day read as written.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "monitor/qt/trend_window.h"
#include "monitor/trend_csv.h"
#include "monitor/trend_recording.h"
#include "support/message_recorder.h"
#include "support/virtual_clock.h"

namespace axiora::test {
namespace {

// 2027-01-03 20:15:02.000 UTC, when the samples begin.
constexpr std::int64_t kStart = 1799007302000;

double at(double ms) {
    return static_cast<double>(kStart) + ms;
}

// One reading every 200 ms, X and Y in turn, for `seconds`: X climbs 10 pulses a reading at speed 50,
// Y falls; X's M code becomes 3 at 2 s.
void fill(TrendRing& ring, int seconds, std::uint32_t from = 0) {
    for (std::uint32_t t = from; t < from + static_cast<std::uint32_t>(seconds) * 1000; t += 200) {
        const bool x = (t / 200) % 2 == 0;
        TrendSample sample;
        sample.timeMs = t;
        sample.axis = x ? Axis::X : Axis::Y;
        sample.position = x ? static_cast<std::int32_t>(t / 20) : -static_cast<std::int32_t>(t / 40);
        sample.speed = x ? 50 : 25;
        sample.mCode = x && t >= 2000 ? 3 : 0;
        sample.clockMs = kStart + t;
        ring.add(sample);
    }
}

}  // namespace

class TrendWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void drawsTheLastSpanOfBothAxes();
    void theTimeZoomsAndPansWithTheMouseAndTheKeys();
    void legendEntriesShowAndHideTheirCurves();
    void pauseHoldsTheChartUntilResumed();
    void autoscaleFitsWhatIsShown();
    void marksSitOnTheTimeAxis();
    void theCursorReadsOffTheNearestSamples();
    void exportsTheSamplesAndTheChart();
    void aFileThatCannotBeWrittenSaysSo();
    void theReadingsAreRecordedToAFileWhileTheyCome();
    void aLongSpanIsThinnedToThePlotsPixels();
    void aDrawingLeavesAloneWhatDidNotChange();
};

void TrendWindowTest::drawsTheLastSpanOfBothAxes() {
    TrendRing ring;
    MessageRecorder messages;
    CTrendWnd window(ring, messages);
    window.show();
    QCOMPARE(window.spanSeconds(), 60);
    QCOMPARE(window.shownTime().widthMs(), 60000.0);

    fill(ring, 90);
    window.redrawIfChanged();
    // 89.8 s is the last sample: the 60 s from 29.8 s on, X's readings from 30 s, Y's from 29.8 s.
    QCOMPARE(window.shownTime(), (TimeRange{at(29800), at(89800)}));
    QCOMPARE(window.timeAxis()->max().toMSecsSinceEpoch(), kStart + 89800);
    // The axis tells the time of day.
    QCOMPARE(window.timeAxis()->max().toString(window.timeAxis()->format()), QStringLiteral("20:16:31"));
    // Each curve is straight, a steady climb or fall or a steady speed: drawn as its two ends.
    QCOMPARE(window.curve(TrendCurve::XPosition)->points(),
             (QList<QPointF>{QPointF(at(30000), 1500), QPointF(at(89600), 4480)}));
    QCOMPARE(window.curve(TrendCurve::YPosition)->points(),
             (QList<QPointF>{QPointF(at(29800), -745), QPointF(at(89800), -2245)}));
    QCOMPARE(window.curve(TrendCurve::YSpeed)->points(),
             (QList<QPointF>{QPointF(at(29800), 25), QPointF(at(89800), 25)}));

    window.setSpanSeconds(10);
    QCOMPARE(window.timeAxis()->min().toMSecsSinceEpoch(), kStart + 79800);
    QCOMPARE(window.curve(TrendCurve::XPosition)->points().front(), QPointF(at(80000), 4000));
    window.setSpanSeconds(5);
    QCOMPARE(window.spanSeconds(), 10);  // 10 s at the shortest
    window.setSpanSeconds(3600);
    QCOMPARE(window.spanSeconds(), 600);  // 10 min at the longest

    const int drawings = window.drawings();
    window.redrawIfChanged();
    QCOMPARE(window.drawings(), drawings);  // nothing new, nothing drawn
}

void TrendWindowTest::theTimeZoomsAndPansWithTheMouseAndTheKeys() {
    TrendRing ring;
    MessageRecorder messages;
    CTrendWnd window(ring, messages);
    window.resize(900, 520);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    fill(ring, 90);
    window.redrawIfChanged();
    auto* live = window.findChild<QPushButton*>(QStringLiteral("live"));
    auto* view = window.findChild<QChartView*>(QStringLiteral("chartView"));
    QVERIFY(window.following());
    QVERIFY(!live->isEnabled());

    // A wheel notch over the chart narrows the time by a fifth; the time under the pointer stays.
    QRectF plot = window.chart()->plotArea();
    const QPoint pointer = view->mapFromScene(
        window.chart()->mapToScene(QPointF(plot.left() + plot.width() / 4, plot.center().y())));
    const double under = window.shownTime().startMs + window.shownTime().widthMs() / 4;
    QWheelEvent wheel(pointer, view->viewport()->mapToGlobal(pointer), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &wheel);
    QVERIFY(!window.following());
    QVERIFY(live->isEnabled());
    QCOMPARE(window.shownTime().widthMs(), 48000.0);
    // Within the pixel the pointer stands on.
    QVERIFY(std::abs(window.shownTime().startMs + window.shownTime().widthMs() / 4 - under) <
            60000 / plot.width());

    // New readings do not move a held view.
    const TimeRange held = window.shownTime();
    fill(ring, 10, 90000);
    window.redrawIfChanged();
    QCOMPARE(window.shownTime(), held);

    // The keys: + and - zoom about the middle, Left and Right move by a tenth.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Minus);
    QCOMPARE(window.shownTime().widthMs(), 60000.0);
    QCOMPARE(window.shownTime().startMs + 30000, held.startMs + 24000);
    const TimeRange before = window.shownTime();
    QTest::keyClick(view, Qt::Key_Left);
    QCOMPARE(window.shownTime(), (TimeRange{before.startMs - 6000, before.endMs - 6000}));
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(window.shownTime(), (TimeRange{before.startMs + 6000, before.endMs + 6000}));
    QTest::keyClick(view, Qt::Key_Plus);
    QCOMPARE(window.shownTime().widthMs(), 48000.0);
    // The curves follow what is shown.
    for (const QPointF& point : window.curve(TrendCurve::XPosition)->points()) {
        QVERIFY(point.x() >= window.shownTime().startMs && point.x() <= window.shownTime().endMs);
    }

    // A drag with the right button carries the chart along: a quarter of the plot's width to the
    // right shows what was a quarter of the width earlier.
    const TimeRange dragged = window.shownTime();
    plot = window.chart()->plotArea();
    const QPoint from = view->mapFromScene(window.chart()->mapToScene(plot.center()));
    const QPoint to = from + QPoint(static_cast<int>(std::lround(plot.width() / 4)), 0);
    QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, Qt::RightButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::RightButton, Qt::NoModifier, to);
    const double quarter = (to.x() - from.x()) * dragged.widthMs() / plot.width();
    QVERIFY(std::abs(window.shownTime().startMs - (dragged.startMs - quarter)) < 1);
    QCOMPARE(window.shownTime().widthMs(), dragged.widthMs());

    // Home, or Live, follows the newest readings again with the span.
    QTest::keyClick(view, Qt::Key_Home);
    QVERIFY(window.following());
    QCOMPARE(window.shownTime(), (TimeRange{at(39800), at(99800)}));
    window.zoomTime(0.5);
    QTest::mouseClick(live, Qt::LeftButton);
    QVERIFY(window.following());

    // However far, the zoom stops at a second and at a day.
    for (int i = 0; i < 40; ++i) {
        window.zoomTime(trend_window::kZoomStep);
    }
    QCOMPARE(window.shownTime().widthMs(), kNarrowestTrendViewMs);
    for (int i = 0; i < 80; ++i) {
        window.zoomTime(1 / trend_window::kZoomStep);
    }
    QCOMPARE(window.shownTime().widthMs(), kWidestTrendViewMs);
}

void TrendWindowTest::legendEntriesShowAndHideTheirCurves() {
    TrendRing ring;
    MessageRecorder messages;
    CTrendWnd window(ring, messages);
    window.show();
    fill(ring, 20);
    window.redrawIfChanged();

    // Position solid, speed dashed, in the entries as on the chart; the axes by colour.
    for (const TrendCurve curve : {TrendCurve::XPosition, TrendCurve::YPosition}) {
        QCOMPARE(window.legendMarker(window.curve(curve))->pen().style(), Qt::SolidLine);
    }
    for (const TrendCurve curve : {TrendCurve::XSpeed, TrendCurve::YSpeed}) {
        QCOMPARE(window.legendMarker(window.curve(curve))->pen().style(), Qt::DashLine);
    }
    QCOMPARE(window.legendMarker(window.curve(TrendCurve::XPosition))->pen().color(),
             window.legendMarker(window.curve(TrendCurve::XSpeed))->pen().color());
    QVERIFY(window.legendMarker(window.curve(TrendCurve::XPosition))->pen().color() !=
            window.legendMarker(window.curve(TrendCurve::YPosition))->pen().color());

    // A click on Y position's entry hides its curve; the entry stays, faint, and the position scale
    // fits X alone (0 to 990, without Y's -497).
    QLineSeries* yPosition = window.curve(TrendCurve::YPosition);
    QLegendMarker* entry = window.legendMarker(yPosition);
    const QColor label = entry->labelBrush().color();
    const double withY = window.positionAxis()->min();
    emit entry->clicked();
    QVERIFY(!window.seriesShown(yPosition));
    QVERIFY(entry->isVisible());
    QVERIFY(entry->labelBrush().color().alphaF() < label.alphaF());
    QVERIFY(window.positionAxis()->min() > withY);
    // Another click brings it back, and the scale takes Y's falling positions again.
    emit entry->clicked();
    QVERIFY(window.seriesShown(yPosition));
    QCOMPARE(entry->labelBrush().color(), label);
    QCOMPARE(window.positionAxis()->min(), withY);

    // The rows of marks are switched in the same way.
    emit window.legendMarker(window.mCodeMarks())->clicked();
    QVERIFY(!window.seriesShown(window.mCodeMarks()));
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
    QCOMPARE(window.shownTime().endMs, at(60000));
    QCOMPARE(window.curve(TrendCurve::XPosition)->points().back(), QPointF(at(9600), 480));
    window.setPaused(false);
    QCOMPARE(window.curve(TrendCurve::XPosition)->points().back(), QPointF(at(19600), 980));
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
    error.clockMs = kStart + 4000;
    error.axis = Axis::Y;
    error.errorCode = 36;
    ring.add(error);
    window.redrawIfChanged();
    QCOMPARE(window.mCodeMarks()->points(), QList<QPointF>{QPointF(at(2000), window.positionAxis()->min())});
    QCOMPARE(window.errorMarks()->points(), QList<QPointF>{QPointF(at(4000), window.positionAxis()->min())});
}

void TrendWindowTest::theCursorReadsOffTheNearestSamples() {
    TrendRing ring;
    MessageRecorder messages;
    CTrendWnd window(ring, messages);
    window.show();
    window.setCursorTime(at(1000));
    QCOMPARE(window.cursorText(), QStringLiteral("No readings yet: start monitoring with \"Mon On\"."));
    fill(ring, 4);
    window.redrawIfChanged();
    window.setCursorTime(at(2050));
    QCOMPARE(window.cursorText(),
             QStringLiteral("20:15:04.0   X: position 100  speed 50  M code 3  error 0   "
                            "Y: position -55  speed 25  M code 0  error 0   "
                            "X M code change: 3"));
    window.setCursorTime(at(3500));
    QCOMPARE(window.cursorText(),
             QStringLiteral("20:15:05.5   X: position 180  speed 50  M code 3  error 0   "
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
    QVERIFY(
        written.startsWith("time,clock,axis,position,step,speed,mcode,error\n"
                           "10.000,2027-01-03T20:15:12.000Z,X,500,0,50,3,0\n"));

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

// The readings reach the file through the recorder whether the window is open or not; the window
// starts and stops the recording, says where it goes, writes the file when the readings pause, and
// says why a recording stopped.
void TrendWindowTest::theReadingsAreRecordedToAFileWhileTheyCome() {
    VirtualClock clock;
    TrendRing ring;
    TrendRecording recording;
    TrendRecorder recorder(clock, ring, [] { return kStart; });
    recorder.setSink(&recording);
    MessageRecorder messages;
    CTrendWnd window(ring, messages, nullptr, &recording);
    const auto readFor = [&](int readings) {
        for (int i = 0; i < readings; ++i) {
            AxisReading reading;
            reading.axis = i % 2 == 0 ? Axis::X : Axis::Y;
            reading.position = -16744447 + i;
            recorder.onReading(reading);
            clock.advance(200);
        }
    };
    const auto contentOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(none)");
    };
    auto* record = window.findChild<QPushButton*>(QStringLiteral("record"));
    QVERIFY(record->isEnabled());
    QCOMPARE(record->text(), QStringLiteral("Record CSV..."));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("recorded.csv"));
    QVERIFY(window.startRecording(path));
    QCOMPARE(record->text(), QStringLiteral("Stop Recording"));
    QCOMPARE(window.recordingText(), QStringLiteral("Recording to ") + QDir::toNativeSeparators(path));
    readFor(10);  // two seconds: not yet written
    QCOMPARE(contentOf(path), trendCsvHeader());
    window.keepRecording();  // readings came since the last look
    QCOMPARE(contentOf(path), trendCsvHeader());
    window.keepRecording();  // none since: the file catches up
    recording.finishWrites();
    QCOMPARE(contentOf(path), trendCsv(ring.samples()));

    readFor(3);
    QTest::mouseClick(record, Qt::LeftButton);  // Stop Recording writes the rest
    QVERIFY(!window.recording());
    QCOMPARE(contentOf(path), trendCsv(ring.samples()));
    QCOMPARE(record->text(), QStringLiteral("Record CSV..."));
    const std::string whenStopped = contentOf(path);
    readFor(3);
    QCOMPARE(contentOf(path), whenStopped);  // nothing after the stop
    QVERIFY(messages.shown.empty());

    // A file that cannot be written is refused with its cause.
    QVERIFY(!window.startRecording(dir.path()));
    QVERIFY(!window.recording());
    QCOMPARE(messages.texts().size(), std::size_t{1});
    QVERIFY2(messages.texts().front().find(dir.path().toStdString()) != std::string::npos,
             messages.texts().front().c_str());

    // A write that fails later stops the recording, and the window says why.
    const QString second = dir.filePath(QStringLiteral("second.csv"));
    QVERIFY(window.startRecording(second));
    QVERIFY(QFile::remove(second));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("second.csv")));
    readFor(30);
    recording.finishWrites();
    window.keepRecording();
    QVERIFY(!window.recording());
    QVERIFY2(window.recordingText().startsWith(QStringLiteral("Recording stopped: Cannot make file")),
             qPrintable(window.recordingText()));
    QVERIFY(window.recordingText().contains(QStringLiteral("second.csv")));

    // Without a recording given, the window records nothing.
    CTrendWnd plain(ring, messages);
    QVERIFY(!plain.findChild<QPushButton*>(QStringLiteral("record"))->isEnabled());
    QVERIFY(!plain.startRecording(dir.filePath(QStringLiteral("third.csv"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("third.csv"))));
}

void TrendWindowTest::aLongSpanIsThinnedToThePlotsPixels() {
    TrendRing ring;
    MessageRecorder messages;
    CTrendWnd window(ring, messages);
    window.resize(700, 450);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setSpanSeconds(600);
    // Ten minutes, 1500 readings an axis: X climbs with every other reading 1000 pulses up (a jagged
    // curve, each reading far from its neighbours' line), Y swings slowly (a smooth, bent curve).
    for (std::uint32_t t = 0; t < 600'000; t += 200) {
        const bool x = (t / 200) % 2 == 0;
        const std::uint32_t reading = t / 400;
        TrendSample sample;
        sample.timeMs = t;
        sample.axis = x ? Axis::X : Axis::Y;
        sample.position = x ? static_cast<std::int32_t>(reading + (reading % 2) * 1000)
                            : static_cast<std::int32_t>(std::lround(5000 * std::sin(t / 60'000.0)));
        sample.speed = 50;
        sample.clockMs = kStart + t;
        ring.add(sample);
    }
    window.redraw();

    const double plotWidth = window.chart()->plotArea().width();
    QVERIFY(plotWidth > 100 && plotWidth < 700);
    const QList<QPointF> x = window.curve(TrendCurve::XPosition)->points();
    // At most a column's lowest and highest reading for each pixel, and for X's jagged climb of two or
    // three readings a pixel both of them: the curve is as fine as the screen shows it.
    const QString sizes = QStringLiteral("%1 points over %2 pixels").arg(x.size()).arg(plotWidth);
    QVERIFY2(x.size() <= 2 * static_cast<qsizetype>(plotWidth) + 2, qPrintable(sizes));
    QVERIFY2(x.size() >= static_cast<qsizetype>(1.5 * plotWidth), qPrintable(sizes));
    // Thinned, the curve still runs from the first reading shown to the last.
    QCOMPARE(x.front(), QPointF(at(0), 0));
    QCOMPARE(x.back(), QPointF(at(599600), 1499 + 1000));

    // Y's smooth swing needs far fewer points than pixels, yet every reading lies within a pixel of
    // the line drawn (in the plot's own pixels: a half for the straightening, the rest the bend within
    // one column).
    const QList<QPointF> y = window.curve(TrendCurve::YPosition)->points();
    QVERIFY2(y.size() < static_cast<qsizetype>(plotWidth / 2), qPrintable(QString::number(y.size())));
    const double valuePerPixel =
        (window.positionAxis()->max() - window.positionAxis()->min()) / window.chart()->plotArea().height();
    double worstPixels = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const TrendSample& sample = ring.at(i);
        if (sample.axis != Axis::Y) {
            continue;
        }
        const auto t = static_cast<double>(sample.clockMs);
        const auto after = std::lower_bound(
            y.begin(), y.end(), t, [](const QPointF& point, double time) { return point.x() < time; });
        QVERIFY(after != y.end());
        double drawn = after->y();
        if (after != y.begin() && after->x() > t) {
            const QPointF& before = *(after - 1);
            drawn = before.y() + (after->y() - before.y()) * (t - before.x()) / (after->x() - before.x());
        }
        worstPixels = std::max(worstPixels, std::abs(drawn - sample.position) / valuePerPixel);
    }
    QVERIFY2(worstPixels <= 1.0, qPrintable(QString::number(worstPixels)));
}

void TrendWindowTest::aDrawingLeavesAloneWhatDidNotChange() {
    TrendRing ring;
    MessageRecorder messages;
    CTrendWnd window(ring, messages);
    window.show();
    fill(ring, 90);
    window.panTime(-0.5);  // held, 30 s back from the newest readings
    const TimeRange held = window.shownTime();
    const QList<QPointF> before = window.curve(TrendCurve::XPosition)->points();

    QSignalSpy replaced(window.curve(TrendCurve::XPosition), &QXYSeries::pointsReplaced);
    QSignalSpy rescaled(window.positionAxis(), &QValueAxis::rangeChanged);
    fill(ring, 10, 90000);  // newer readings, beyond what is shown
    const int drawings = window.drawings();
    window.redrawIfChanged();

    QCOMPARE(window.drawings(), drawings + 1);
    QCOMPARE(window.shownTime().startMs, held.startMs);
    QCOMPARE(window.curve(TrendCurve::XPosition)->points(), before);
    QCOMPARE(replaced.count(), 0);
    QCOMPARE(rescaled.count(), 0);
}

}  // namespace axiora::test

int main(int argc, char** argv) {
    // Times of day as the tests write them.
    qputenv("TZ", "UTC");
    QApplication app(argc, argv);
    axiora::test::TrendWindowTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "trend_window_qtest.moc"
