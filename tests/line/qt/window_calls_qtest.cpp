// Calls handed to the window's thread from another one arrive there all, once each, in the order
// handed, whether they wake the window or wait for its next frame, and whatever the window is doing
// meanwhile: a call handed while an earlier wake-up is on its way, or while the window takes its calls
// once a frame, is never left waiting.
#include <QThread>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

#include "line/qt/window_calls.h"

namespace axiora::test {

class WindowCallsTest : public QObject {
    Q_OBJECT

  private slots:
    void everyCallArrivesOnceInOrder_data() {
        QTest::addColumn<bool>("everyFrame");
        QTest::addColumn<int>("atFrameEvery");  // every n-th call waits for a frame (0: none)
        QTest::newRow("woken for each") << false << 0;
        QTest::newRow("woken for each, some at a frame") << false << 3;
        QTest::newRow("taken every frame, all at a frame") << true << 1;
        QTest::newRow("taken every frame, mixed") << true << 2;
    }
    void everyCallArrivesOnceInOrder() {
        QFETCH(bool, everyFrame);
        QFETCH(int, atFrameEvery);
        constexpr int kCalls = 5000;
        WindowCalls calls;
        if (everyFrame) {
            calls.takeEveryFrame(true);
        }
        std::vector<int> arrived;
        bool allOnWindowThread = true;
        QThread* const window = QThread::currentThread();
        std::thread sender([&] {
            for (int i = 0; i < kCalls; ++i) {
                auto call = [&arrived, &allOnWindowThread, window, i] {
                    allOnWindowThread = allOnWindowThread && QThread::currentThread() == window;
                    arrived.push_back(i);
                };
                if (atFrameEvery > 0 && i % atFrameEvery == 0) {
                    calls.handAtFrame(call);
                } else {
                    calls.hand(call);
                }
                if (i % 500 == 0) {
                    std::this_thread::yield();  // lets the window catch up midway
                }
            }
        });
        // The window turns its loop meanwhile, taking what comes.
        QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(arrived.size()), kCalls, 20000);
        sender.join();
        if (everyFrame) {
            calls.takeEveryFrame(false);
        }
        QCoreApplication::processEvents();
        QCOMPARE(static_cast<int>(arrived.size()), kCalls);
        QVERIFY(allOnWindowThread);
        for (int i = 0; i < kCalls; ++i) {
            QCOMPARE(arrived[static_cast<std::size_t>(i)], i);
        }
        QCOMPARE(calls.waiting(), 0);
    }

    void aCallWaitingForAFrameRunsWhenTheFramesEnd() {
        WindowCalls calls;
        calls.takeEveryFrame(true);
        int ran = 0;
        std::thread sender([&] { calls.handAtFrame([&ran] { ++ran; }); });
        sender.join();
        QCOMPARE(calls.waiting(), 1);
        // No turn of the loop between: the end of the frames runs it itself.
        calls.takeEveryFrame(false);
        QCOMPARE(ran, 1);
        QCOMPARE(calls.waiting(), 0);
    }

    void aCallAtAFrameWakesTheWindowWhenNoFramesAreTaken() {
        WindowCalls calls;
        std::atomic<int> ran{0};
        std::thread sender([&] { calls.handAtFrame([&ran] { ++ran; }); });
        sender.join();
        QTRY_COMPARE(ran.load(), 1);
    }

    void nestedFramesGoOnUntilTheLastEnds() {
        WindowCalls calls;
        calls.takeEveryFrame(true);
        calls.takeEveryFrame(true);
        std::atomic<int> ran{0};
        calls.takeEveryFrame(false);  // one still wants the frames
        std::thread sender([&] { calls.handAtFrame([&ran] { ++ran; }); });
        sender.join();
        // Taken by a frame, without a wake-up.
        QTRY_COMPARE(ran.load(), 1);
        calls.takeEveryFrame(false);
        QCOMPARE(ran.load(), 1);
    }

    void onTheWindowsThreadACallRunsAtOnce() {
        WindowCalls calls;
        int ran = 0;
        calls.hand([&ran] { ++ran; });
        calls.handAtFrame([&ran] { ++ran; });
        QCOMPARE(ran, 2);
    }
};

}  // namespace axiora::test

QTEST_MAIN(axiora::test::WindowCallsTest)
#include "window_calls_qtest.moc"
