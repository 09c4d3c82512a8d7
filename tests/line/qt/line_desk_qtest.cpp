// The line's owner as the window sees it, on a thread of its own: a run whose end the window shows
// in a box (runHeld) keeps the line busy until the window lets it go, so that no monitoring tick
// slips in while the box is open, and lets it go once however often it is released.
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>

#include "line/qt/line_desk.h"

namespace axiora::test {

class LineDeskTest : public QObject {
    Q_OBJECT

  private:
    // Starts a held sequence; its release is filled in once its end has reached the window.
    static std::shared_ptr<std::function<void()>> startHeld(LineDesk& desk, std::atomic<bool>& ran) {
        auto release = std::make_shared<std::function<void()>>();
        desk.runHeld([&ran] { ran.store(true); },
                     [release](std::function<void()> given) { *release = std::move(given); });
        return release;
    }

  private slots:
    void aHeldRunKeepsTheLineBusyUntilItsRelease() {
        LineDesk desk{true};
        std::atomic<bool> ran{false};
        const auto held = startHeld(desk, ran);
        QTRY_VERIFY_WITH_TIMEOUT(static_cast<bool>(*held), 5000);
        const std::function<void()> release = *held;
        QVERIFY(ran.load());
        QVERIFY(desk.busy());
        bool tick = false;
        QVERIFY(!desk.runIfFree([] {}, [&tick] { tick = true; }));
        release();
        QVERIFY(!desk.busy());
        QVERIFY(desk.runIfFree([] {}, [&tick] { tick = true; }));
        QTRY_VERIFY_WITH_TIMEOUT(tick, 5000);
    }

    void aSecondReleaseFreesNothingMore() {
        LineDesk desk{true};
        std::atomic<bool> first{false};
        const auto firstHeld = startHeld(desk, first);
        QTRY_VERIFY_WITH_TIMEOUT(static_cast<bool>(*firstHeld), 5000);
        const std::function<void()> copy = *firstHeld;
        (*firstHeld)();
        (*firstHeld)();
        copy();
        // A second held run must still hold the line: a release counted twice would have freed it.
        std::atomic<bool> second{false};
        const auto secondHeld = startHeld(desk, second);
        QTRY_VERIFY_WITH_TIMEOUT(static_cast<bool>(*secondHeld), 5000);
        const std::function<void()> secondRelease = *secondHeld;
        QVERIFY(desk.busy());
        QVERIFY(!desk.runIfFree([] {}, {}));
        secondRelease();
        QVERIFY(!desk.busy());
    }

    void withoutAThreadTheRunAndItsEndComeAtOnce() {
        LineDesk desk{false};
        bool ran = false;
        bool ended = false;
        desk.runHeld([&ran] { ran = true; },
                     [&](std::function<void()> release) {
                         ended = ran;
                         release();
                     });
        QVERIFY(ended);
        QVERIFY(!desk.busy());
    }
};

}  // namespace axiora::test

QTEST_MAIN(axiora::test::LineDeskTest)
#include "line_desk_qtest.moc"
