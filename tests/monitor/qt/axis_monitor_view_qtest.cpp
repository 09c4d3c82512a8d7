// The monitor panes: their form, the fields monitoring writes by name, and the lamps, which are drawn
// from the current flags of their axis whenever they are painted and redrawn one by one on request.
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QtTest>
#include <map>

#include "monitor/qt/axis_monitor_view.h"
#include "monitor/qt/lamp_button.h"
#include "records/monitor_state.h"

namespace axiora {
namespace {

// Pixels are compared for exact equality: qRgb gives full alpha, and so does pixel() on an RGB32
// image, so no mask is needed.
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGrey = qRgb(192, 192, 192);
const QRgb kBlack = qRgb(0, 0, 0);

// The lamp as painted, at the given device pixel ratio.
QImage paintLamp(LampButton& lamp, qreal ratio) {
    QImage image(QSize(LampButton::kPictureSide, LampButton::kPictureSide) * ratio, QImage::Format_RGB32);
    // Set before the painter is opened, so that painting stays in logical units. At ratio 2 the
    // image has 28 pixels a side but the lamp still paints 14 units; without this the picture
    // would fill only the upper left quarter.
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels. White is none of the three lamp colours, so a spot the
    // lamp leaves unpainted cannot pass for a ring or the centre.
    image.fill(Qt::white);
    QPainter painter(&image);
    lamp.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    // Painting ends before the image is returned, since the painter would otherwise still be
    // active on it while the return value is made.
    painter.end();
    return image;
}

// Counts the paint events each lamp of a view receives.
class PaintCounter : public QObject {
  public:
    // Counting starts at construction, so paint events handled before then are not included.
    explicit PaintCounter(CAxisMonitorView& view) {
        for (int i = 0; i < kLampCount; ++i) {
            view.lamp(i)->installEventFilter(this);
            index_[view.lamp(i)] = i;
        }
    }
    // Keyed by lamp index. A lamp that was never painted has no entry, so the size of the map is
    // the number of different lamps painted.
    std::map<int, int> counts;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++counts[index_.at(watched)];
        }
        // False lets the event go on to the lamp, which therefore still paints itself while being
        // counted.
        return false;
    }

  private:
    std::map<QObject*, int> index_;
};

}  // namespace

// Qt Test runs the private slots as tests. Each one builds its own flags and its own views or
// lamp, so none depends on what an earlier one left behind.
class AxisMonitorViewTest : public QObject {
    Q_OBJECT

  private slots:
    void formCarriesEveryControlById();
    void initialUpdateShowsTitleAndSwitchesLampsOff();
    // Not a test of its own: Qt Test pairs it by the _data suffix with the slot below, which then
    // runs once per row.
    void lampPictureFollowsItsFlag_data();
    void lampPictureFollowsItsFlag();
    void lampStaysCrispAtDoubleScale();
    void redrawTouchesOnlyTheNamedLamp();
    void repaintDrawsCurrentFlags();
    void fieldsAreWrittenByIdAsPlainText();
    void eachViewDrawsItsOwnAxis();
};

void AxisMonitorViewTest::formCarriesEveryControlById() {
    // Declared before the views because their lamps read its flags when painting, so it has to
    // outlive them.
    MonitorState monitor;
    CPX_MON x(monitor, nullptr);
    CPY_MON y(monitor, nullptr);
    QCOMPARE(x.objectName(), QStringLiteral("CPX_MON"));
    QCOMPARE(y.objectName(), QStringLiteral("CPY_MON"));
    QVERIFY(x.findChild<QWidget*>(QStringLiteral("9004")) != nullptr);
    QVERIFY(y.findChild<QWidget*>(QStringLiteral("101")) != nullptr);
    // The casts give both list elements one type; with two different pointer types the braced list
    // could not be deduced.
    for (CAxisMonitorView* view : {static_cast<CAxisMonitorView*>(&x), static_cast<CAxisMonitorView*>(&y)}) {
        for (int id : {1048, 1352, 1350, 1354, 1351, 1353, 1060}) {
            QVERIFY2(view->findChild<QLabel*>(QString::number(id)) != nullptr,
                     qPrintable(QString::number(id)));
        }
        // 23 consecutive ids map to lamp indexes by subtracting 1378: 1378 is lamp 0 and 1400 is
        // lamp 22.
        for (int id = 1378; id <= 1400; ++id) {
            auto* lamp = view->findChild<LampButton*>(QString::number(id));
            // A failed QVERIFY2 leaves the test function, so lamp is not null in the lines that
            // follow.
            QVERIFY2(lamp != nullptr, qPrintable(QString::number(id)));
            QCOMPARE(lamp, view->lamp(id - 1378));
            // The whole picture shows: two rings and the centre.
            QVERIFY(lamp->width() >= LampButton::kPictureSide && lamp->height() >= LampButton::kPictureSide);
        }
    }

    // Lamp rows: same row, same top; columns left to right. "Accel", "Equal", "Decel" on the first row,
    // "Backlash", "ULMT", "LLMT" on the last, and "M Code ON" (1400) in the third column of row 7.
    auto top = [&x](int id) { return x.lamp(id - 1378)->y(); };
    auto left = [&x](int id) { return x.lamp(id - 1378)->x(); };
    QCOMPARE(top(1379), top(1378));
    QCOMPARE(top(1380), top(1378));
    QCOMPARE(top(1400), top(1395));
    // 1400 has the highest id but sits beside 1395 in the third column, so a lamp's place cannot
    // be worked out from its id alone.
    QCOMPARE(left(1400), left(1380));
    QVERIFY(left(1378) < left(1379) && left(1379) < left(1380));
    QVERIFY(top(1378) < top(1381) && top(1395) < top(1397));
    QCOMPARE(top(1399), top(1397));
}

void AxisMonitorViewTest::initialUpdateShowsTitleAndSwitchesLampsOff() {
    MonitorState monitor;
    // Both axes start with every flag on, so that a zero afterwards proves the flag was cleared
    // and not merely left at its default.
    monitor.x.lamps.current.fill(true);
    monitor.y.lamps.current.fill(true);
    CPX_MON x(monitor, nullptr);
    x.initialUpdate();
    QCOMPARE(x.fieldText(MonitorField::Title), QStringLiteral("X Axis Monitor"));
    for (int flag : monitor.x.lamps.current) {
        QCOMPARE(flag, 0);
    }
    // The other axis is not this view's business.
    QVERIFY(monitor.y.lamps.current[0]);
    for (int i = 0; i < kLampCount; ++i) {
        QCOMPARE(paintLamp(*x.lamp(i), 1).pixel(7, 7), kGrey);
    }
    for (MonitorField field : {MonitorField::Position, MonitorField::StepNo, MonitorField::Speed,
                               MonitorField::MCode, MonitorField::ErrorCode, MonitorField::ErrorMsg}) {
        QVERIFY(x.fieldText(field).isEmpty());
    }

    CPY_MON y(monitor, nullptr);
    y.initialUpdate();
    QCOMPARE(y.fieldText(MonitorField::Title), QStringLiteral("Y Axis Monitor"));
    // This flag was still on after the X view's update, so it was the Y view's own update that
    // cleared it.
    QVERIFY(!monitor.y.lamps.current[0]);
}

void AxisMonitorViewTest::lampPictureFollowsItsFlag_data() {
    // The column names and types must match the QFETCH calls in the test, which look the values up
    // by name.
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QRgb>("centre");
    QTest::newRow("off") << false << kGrey;
    QTest::newRow("on") << true << kRed;
}

void AxisMonitorViewTest::lampPictureFollowsItsFlag() {
    QFETCH(bool, flag);
    QFETCH(QRgb, centre);
    bool value = flag;
    LampButton lamp(value, nullptr);
    // At exactly the picture's size there is no margin, so image pixels are picture coordinates: 0
    // and 13 are the outer ring, 1 and 12 the inner one, 2 to 11 the centre.
    lamp.resize(LampButton::kPictureSide, LampButton::kPictureSide);
    const QImage image = paintLamp(lamp, 1);
    // Outer ring light grey, inner ring black, 10 x 10 centre.
    QCOMPARE(image.pixel(0, 0), kGrey);
    QCOMPARE(image.pixel(13, 6), kGrey);
    QCOMPARE(image.pixel(1, 1), kBlack);
    QCOMPARE(image.pixel(12, 7), kBlack);
    QCOMPARE(image.pixel(2, 2), centre);
    QCOMPARE(image.pixel(11, 11), centre);
    QCOMPARE(image.pixel(7, 7), centre);
}

void AxisMonitorViewTest::lampStaysCrispAtDoubleScale() {
    bool value = true;
    LampButton lamp(value, nullptr);
    lamp.resize(LampButton::kPictureSide, LampButton::kPictureSide);
    const QImage image = paintLamp(lamp, 2);
    QCOMPARE(image.width(), 28);
    // Each ring is two whole device pixels, no blended edge between them.
    QCOMPARE(image.pixel(0, 10), kGrey);
    // Row 10 is logical row 5, which crosses both rings and the centre. Each logical unit covers
    // two pixels: 0 and 1 are the outer ring, 2 and 3 the inner one, 4 to 23 the centre, then 24
    // and 25, 26 and 27 mirror the rings.
    QCOMPARE(image.pixel(1, 10), kGrey);
    QCOMPARE(image.pixel(2, 10), kBlack);
    QCOMPARE(image.pixel(3, 10), kBlack);
    QCOMPARE(image.pixel(4, 10), kRed);
    QCOMPARE(image.pixel(23, 10), kRed);
    QCOMPARE(image.pixel(24, 10), kBlack);
    QCOMPARE(image.pixel(27, 10), kGrey);
}

void AxisMonitorViewTest::redrawTouchesOnlyTheNamedLamp() {
    MonitorState monitor;
    CPX_MON view(monitor, nullptr);
    view.initialUpdate();
    // The view is made a little larger than its content so that the lamps are in sight; a widget
    // scrolled out of view receives no paint event.
    view.resize(view.widget()->size() + QSize(4, 4));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Lets the paint events of the first showing run out before the counter is attached, or they
    // would be counted as redraws.
    QCoreApplication::processEvents();

    PaintCounter counter(view);
    monitor.x.lamps.current[3] = true;
    monitor.x.lamps.current[20] = true;
    view.redrawLamp(3);
    view.redrawLamp(20);
    view.redrawLamp(-1);  // not a lamp: ignored
    // One past the last lamp, 22, so the upper bound is tried as well as the negative index.
    view.redrawLamp(23);
    // Repaints arrive through the event loop, so this waits for them. On a map, count() says only
    // whether the key exists, so a lamp painted twice would pass too.
    QTRY_VERIFY(counter.counts.count(3) == 1 && counter.counts.count(20) == 1);
    // One more round gives an unwanted repaint of another lamp the chance to arrive before the
    // size is checked.
    QCoreApplication::processEvents();
    QCOMPARE(counter.counts.size(), std::size_t{2});
}

void AxisMonitorViewTest::repaintDrawsCurrentFlags() {
    // A covered and uncovered pane paints every lamp as it was last redrawn or handed over, from
    // the pane's own copy: a flag that a sequence on the line's thread is writing is not read by the
    // paint (the redraw request that follows every change brings it).
    MonitorState monitor;
    CPX_MON view(monitor, nullptr);
    view.initialUpdate();
    QCOMPARE(paintLamp(*view.lamp(5), 1).pixel(7, 7), kGrey);
    monitor.x.lamps.current[5] = true;
    monitor.x.lamps.current[0] = true;
    view.redrawLamp(5);
    view.showLamp(0, true);
    monitor.x.lamps.current[1] = true;  // changed without a redraw: not drawn yet
    const QImage pane = view.widget()->grab().toImage();
    const QPoint lamp5 = view.lamp(5)->geometry().topLeft() * pane.devicePixelRatio();
    const QPoint lamp0 = view.lamp(0)->geometry().topLeft() * pane.devicePixelRatio();
    const QPoint lamp1 = view.lamp(1)->geometry().topLeft() * pane.devicePixelRatio();
    const QPoint centre(7, 7);
    QCOMPARE(pane.pixel(lamp5 + centre), kRed);
    QCOMPARE(pane.pixel(lamp0 + centre), kRed);
    QCOMPARE(pane.pixel(lamp1 + centre), kGrey);
    view.showLamp(5, false);
    QCOMPARE(view.widget()->grab().toImage().pixel(lamp5 + centre), kGrey);
    view.redrawAllLamps();
    QCOMPARE(view.widget()->grab().toImage().pixel(lamp1 + centre), kRed);
}

void AxisMonitorViewTest::fieldsAreWrittenByIdAsPlainText() {
    MonitorState monitor;
    CPY_MON view(monitor, nullptr);
    view.setField(MonitorField::Position, "-5");
    view.setField(MonitorField::ErrorMsg, "<b>Undefined Error!</b>");
    view.setField(MonitorField::Title, "Y Axis Monitor(ONLINE)");
    QCOMPARE(view.findChild<QLabel*>(QStringLiteral("1352"))->text(), QStringLiteral("-5"));
    QCOMPARE(view.findChild<QLabel*>(QStringLiteral("1048"))->text(),
             QStringLiteral("Y Axis Monitor(ONLINE)"));
    auto* message = view.findChild<QLabel*>(QStringLiteral("1060"));
    QCOMPARE(message->text(), QStringLiteral("<b>Undefined Error!</b>"));
    QCOMPARE(message->textFormat(), Qt::PlainText);
    QVERIFY(message->wordWrap());

    // Each field lands in the control of its own resource id, and in no other.
    const std::pair<MonitorField, int> fieldIds[] = {
        {MonitorField::Title, 1048}, {MonitorField::ErrorMsg, 1060}, {MonitorField::StepNo, 1350},
        {MonitorField::MCode, 1351}, {MonitorField::Position, 1352}, {MonitorField::ErrorCode, 1353},
        {MonitorField::Speed, 1354},
    };
    for (const auto& [field, id] : fieldIds) {
        view.setField(field, std::to_string(id));
    }
    for (const auto& [field, id] : fieldIds) {
        QCOMPARE(view.findChild<QLabel*>(QString::number(id))->text(), QString::number(id));
        QCOMPARE(view.fieldText(field), QString::number(id));
    }
}

void AxisMonitorViewTest::eachViewDrawsItsOwnAxis() {
    MonitorState monitor;
    CPX_MON x(monitor, nullptr);
    CPY_MON y(monitor, nullptr);
    monitor.y.lamps.current[12] = true;
    x.redrawAllLamps();
    y.redrawAllLamps();
    QCOMPARE(paintLamp(*y.lamp(12), 1).pixel(7, 7), kRed);
    QCOMPARE(paintLamp(*x.lamp(12), 1).pixel(7, 7), kGrey);
}

}  // namespace axiora

// The generated main creates the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(axiora::AxisMonitorViewTest)
#include "axis_monitor_view_qtest.moc"
