// The monitor timer of the main window: id 1 every 200 ms while started, nothing once stopped.
#include <QSignalSpy>
#include <QtTest>

#include "monitor/qt/qt_monitor_timer.h"

namespace axiora {

class QtMonitorTimerTest : public QObject {
    Q_OBJECT

  private slots:
    void ticksWithItsIdWhileStarted();
    void stoppedTimerSendsNoTick();
};

void QtMonitorTimerTest::ticksWithItsIdWhileStarted() {
    QtMonitorTimer timer;
    QVERIFY(!timer.isRunning());
    QSignalSpy ticks(&timer, &QtMonitorTimer::tick);
    timer.start();
    QVERIFY(timer.isRunning());
    QCOMPARE(timer.intervalMs(), 200);
    QVERIFY(ticks.wait(5000));
    QCOMPARE(ticks.takeFirst().at(0).toInt(), kMonitorTimerId);
    // Starting a running timer starts its period afresh; it keeps running.
    timer.start();
    QVERIFY(timer.isRunning());
    QVERIFY(ticks.wait(5000));
    timer.stop();
}

void QtMonitorTimerTest::stoppedTimerSendsNoTick() {
    QtMonitorTimer timer;
    QSignalSpy ticks(&timer, &QtMonitorTimer::tick);
    timer.start();
    timer.stop();
    timer.stop();  // stopping twice does nothing
    QVERIFY(!timer.isRunning());
    QTest::qWait(300);
    QCOMPARE(ticks.count(), 0);
}

}  // namespace axiora

QTEST_MAIN(axiora::QtMonitorTimerTest)
#include "qt_monitor_timer_qtest.moc"
