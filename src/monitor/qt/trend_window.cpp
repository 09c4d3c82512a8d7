#include "monitor/qt/trend_window.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "monitor/curve_thinning.h"
#include "monitor/trend_recording.h"
#include "resources/qt/qt_text.h"
#include "widgets/qt/window_fitting.h"

namespace axiora {
namespace {

constexpr double kMsPerSecond = 1000.0;
const QColor kXColour(0x1f, 0x5f, 0xbf);
const QColor kYColour(0xc0, 0x39, 0x2b);
using trend_window::kPanStep;
using trend_window::kZoomStep;
// A legend entry whose series is hidden is drawn this faint.
constexpr double kHiddenAlpha = 0.3;

// The time of day of a calendar time, as the chart's axis and readout show it.
QString timeOfDay(double clockMs, bool tenths) {
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(clockMs)));
    if (!tenths) {
        return moment.toString(QStringLiteral("HH:mm:ss"));
    }
    return moment.toString(QStringLiteral("HH:mm:ss.zzz")).chopped(2);
}

QColor withAlpha(QColor colour, double alpha) {
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

// The lowest and highest value seen, widened a little so that no curve runs along the frame.
struct Extent {
    // Starting with the lowest above the highest lets the first value set both, and is also how
    // empty() recognises that nothing was taken.
    double lowest = std::numeric_limits<double>::max();
    double highest = std::numeric_limits<double>::lowest();
    void take(double value) {
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    bool empty() const { return lowest > highest; }
    std::pair<double, double> padded() const {
        if (empty()) {
            return {-1, 1};
        }
        // The margin is 5% of the height: 100..300 becomes 90..310. A level curve has no height,
        // so 5% of its value is used, but at least 1: a constant 2000 gives 1900..2100 and a
        // constant 0 gives -1..1.
        const double margin =
            highest > lowest ? (highest - lowest) * 0.05 : std::max(1.0, std::abs(highest) * 0.05);
        return {lowest - margin, highest + margin};
    }
};

// Gives the chart's axis the nice range around `low`..`high`, worked out on an axis of no chart: a
// change of range lays the axis and its labels out anew, the bulk of a drawing, so an axis whose nice
// range stays is left alone.
void fitAxis(QValueAxis& axis, double low, double high) {
    QValueAxis nice;
    nice.setTickCount(axis.tickCount());
    nice.setRange(low, high);
    nice.applyNiceNumbers();
    if (nice.min() != axis.min() || nice.max() != axis.max() || nice.tickCount() != axis.tickCount()) {
        axis.setRange(nice.min(), nice.max());
        axis.setTickCount(nice.tickCount());
    }
}

// Where the chart is not laid out yet, the columns a curve is thinned to.
constexpr int kColumnsUnlaidOut = 800;

QList<QPointF> pointsOf(const std::vector<CurvePoint>& curve) {
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(curve.size()));
    for (const CurvePoint& point : curve) {
        points.append(QPointF(point.t, point.value));
    }
    return points;
}

}  // namespace

CTrendWnd::CTrendWnd(const TrendRing& ring, UserMessages& messages, QWidget* parent,
                     TrendRecording* recording)
    : QWidget(parent, Qt::Window), ring_(ring), messages_(messages), recording_(recording) {
    setObjectName(QStringLiteral("CTrendWnd"));
    setWindowTitle(qtText(TextId::TrendCaption));
    buildChart();
    buildControls();
    redrawTimer_ = new QTimer(this);
    redrawTimer_->setInterval(trend_window::kRedrawPeriodMs);
    connect(redrawTimer_, &QTimer::timeout, this, [this] {
        keepRecording();
        redrawIfChanged();
    });
    redrawTimer_->start();
    resizeWithinScreen(this, QSize(860, 520));
    redraw();
    showRecordingState();
}

CTrendWnd::~CTrendWnd() = default;

void CTrendWnd::buildChart() {
    chart_ = new QChart();
    chart_->setObjectName(QStringLiteral("chart"));
    chart_->legend()->setAlignment(Qt::AlignBottom);
    // Each entry drawn as its series is: a line in the curve's pen, the marks' own shape.
    chart_->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart_->setAnimationOptions(QChart::NoAnimation);

    timeAxis_ = new QDateTimeAxis(chart_);
    timeAxis_->setTitleText(qtText(TextId::TrendTimeAxis));
    timeAxis_->setFormat(QStringLiteral("HH:mm:ss"));
    timeAxis_->setTickCount(7);
    positionAxis_ = new QValueAxis(chart_);
    positionAxis_->setTitleText(qtText(TextId::TrendPositionAxis));
    positionAxis_->setLabelFormat(QStringLiteral("%.0f"));
    speedAxis_ = new QValueAxis(chart_);
    speedAxis_->setTitleText(qtText(TextId::TrendSpeedAxis));
    speedAxis_->setLabelFormat(QStringLiteral("%.0f"));
    chart_->addAxis(timeAxis_, Qt::AlignBottom);
    chart_->addAxis(positionAxis_, Qt::AlignLeft);
    chart_->addAxis(speedAxis_, Qt::AlignRight);

    struct CurveLook {
        TextId name;
        QColor colour;
        Qt::PenStyle style;
        QValueAxis* axis;
    };
    // Colours tell the axes apart, line styles position from speed (also on a grey print).
    const std::array<CurveLook, kTrendCurveCount> looks{{
        {TextId::TrendXPosition, kXColour, Qt::SolidLine, positionAxis_},
        {TextId::TrendYPosition, kYColour, Qt::SolidLine, positionAxis_},
        {TextId::TrendXSpeed, kXColour, Qt::DashLine, speedAxis_},
        {TextId::TrendYSpeed, kYColour, Qt::DashLine, speedAxis_},
    }};
    const auto attach = [this](QAbstractSeries* series, QValueAxis* valueAxis) {
        chart_->addSeries(series);
        series->attachAxis(timeAxis_);
        series->attachAxis(valueAxis);
    };
    for (std::size_t i = 0; i < kTrendCurveCount; ++i) {
        auto* series = new QLineSeries(chart_);
        series->setName(qtText(looks[i].name));
        // A cosmetic pen one pixel wide is drawn without stroking the path: a fraction of the cost.
        QPen pen(looks[i].colour, 1, looks[i].style);
        pen.setCosmetic(true);
        series->setPen(pen);
        attach(series, looks[i].axis);
        // The legend draws its entry's line in the marker's pen, which takes only the colour of the
        // series' pen unless told.
        for (QLegendMarker* marker : chart_->legend()->markers(series)) {
            marker->setPen(pen);
        }
        curves_[i] = series;
    }
    mCodeMarks_ = new QScatterSeries(chart_);
    mCodeMarks_->setName(qtText(TextId::TrendMCodeMarks));
    mCodeMarks_->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    mCodeMarks_->setMarkerSize(11);
    mCodeMarks_->setColor(QColor(0x27, 0x8e, 0x3c));
    attach(mCodeMarks_, positionAxis_);
    errorMarks_ = new QScatterSeries(chart_);
    errorMarks_->setName(qtText(TextId::TrendErrorMarks));
    errorMarks_->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    errorMarks_->setMarkerSize(10);
    errorMarks_->setColor(QColor(0xe6, 0x7e, 0x22));
    attach(errorMarks_, positionAxis_);

    cursorLine_ = new QLineSeries(chart_);
    cursorLine_->setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
    attach(cursorLine_, positionAxis_);
    for (QLegendMarker* marker : chart_->legend()->markers(cursorLine_)) {
        marker->setVisible(false);
    }
    for (QAbstractSeries* series : chart_->series()) {
        if (series == cursorLine_) {
            continue;
        }
        for (QLegendMarker* marker : chart_->legend()->markers(series)) {
            connect(marker, &QLegendMarker::clicked, this,
                    [this, series] { setSeriesShown(series, !series->isVisible()); });
        }
    }

    chartView_ = new QChartView(chart_, this);
    chartView_->setObjectName(QStringLiteral("chartView"));
    chartView_->setRenderHint(QPainter::Antialiasing, false);
    // Square corners: the background is then a plain fill, not a rounded path, on every painting.
    chart_->setBackgroundRoundness(0);
    // A plain brush: the theme's white-to-white gradient is blended line by line, handed to a pool of
    // threads at every painting, where a plain colour is one fill.
    chart_->setBackgroundBrush(chart_->backgroundBrush().gradient() != nullptr
                                   ? QBrush(chart_->backgroundBrush().gradient()->stops().value(0).second)
                                   : chart_->backgroundBrush());
    chartView_->setToolTip(qtText(TextId::TrendChartTip));
    chartView_->setFocusPolicy(Qt::StrongFocus);
    chartView_->setContextMenuPolicy(Qt::PreventContextMenu);
    chartView_->setMouseTracking(true);
    chartView_->viewport()->setMouseTracking(true);
    chartView_->viewport()->installEventFilter(this);
    chartView_->installEventFilter(this);
}

void CTrendWnd::buildControls() {
    span_ = new QSpinBox(this);
    span_->setObjectName(QStringLiteral("span"));
    span_->setRange(trend_window::kShortestSpanSeconds, trend_window::kLongestSpanSeconds);
    span_->setSingleStep(10);
    span_->setSuffix(qtText(TextId::TrendSpanSuffix));
    span_->setValue(trend_window::kDefaultSpanSeconds);
    connect(span_, &QSpinBox::valueChanged, this, [this] { redraw(); });

    pause_ = new QPushButton(qtText(TextId::TrendPause), this);
    pause_->setObjectName(QStringLiteral("pause"));
    connect(pause_, &QPushButton::clicked, this, [this] { setPaused(!paused_); });

    autoscale_ = new QCheckBox(qtText(TextId::TrendAutoscale), this);
    autoscale_->setObjectName(QStringLiteral("autoscale"));
    autoscale_->setChecked(true);
    connect(autoscale_, &QCheckBox::toggled, this, [this] { redraw(); });

    auto* exportCsvButton = new QPushButton(qtText(TextId::TrendExportCsv), this);
    exportCsvButton->setObjectName(QStringLiteral("exportCsv"));
    connect(exportCsvButton, &QPushButton::clicked, this, &CTrendWnd::chooseCsvFile);
    auto* exportPngButton = new QPushButton(qtText(TextId::TrendExportPng), this);
    exportPngButton->setObjectName(QStringLiteral("exportPng"));
    connect(exportPngButton, &QPushButton::clicked, this, &CTrendWnd::choosePngFile);

    live_ = new QPushButton(qtText(TextId::TrendLive), this);
    live_->setObjectName(QStringLiteral("live"));
    live_->setEnabled(false);
    connect(live_, &QPushButton::clicked, this, &CTrendWnd::followLatest);

    record_ = new QPushButton(qtText(TextId::TrendRecord), this);
    record_->setObjectName(QStringLiteral("record"));
    record_->setEnabled(recording_ != nullptr);
    connect(record_, &QPushButton::clicked, this, [this] {
        if (recording()) {
            stopRecording();
        } else {
            chooseRecordingFile();
        }
    });
    recordStatus_ = new QLabel(this);
    recordStatus_->setObjectName(QStringLiteral("recordStatus"));
    recordStatus_->setWordWrap(true);
    recordStatus_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    readout_ = new QLabel(this);
    readout_->setObjectName(QStringLiteral("readout"));
    readout_->setWordWrap(true);
    readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* controls = new QHBoxLayout;
    auto* spanLabel = new QLabel(qtText(TextId::TrendSpan), this);
    spanLabel->setBuddy(span_);
    controls->addWidget(spanLabel);
    controls->addWidget(span_);
    controls->addWidget(pause_);
    controls->addWidget(live_);
    controls->addWidget(autoscale_);
    controls->addStretch(1);
    // The files have the bottom row, so that the window fits a small screen.
    auto* files = new QHBoxLayout;
    files->addWidget(recordStatus_, 1);
    files->addWidget(record_, 0, Qt::AlignTop);
    files->addWidget(exportCsvButton, 0, Qt::AlignTop);
    files->addWidget(exportPngButton, 0, Qt::AlignTop);

    chartView_->setMinimumSize(240, 160);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(chartView_, 1);
    layout->addWidget(readout_);
    layout->addLayout(files);
}

void CTrendWnd::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Timer ticks are ignored while the window is hidden, so readings added in the meantime are
    // drawn now and not at the next tick.
    redrawIfChanged();
}

void CTrendWnd::redrawIfChanged() {
    if (paused_ || !isVisible() || drawnCount_ == ring_.added()) {
        return;
    }
    redraw();
}

TimeRange CTrendWnd::shownTime() const {
    const double span = span_->value() * kMsPerSecond;
    if (ring_.empty()) {
        const double now = static_cast<double>(QDateTime::currentMSecsSinceEpoch());
        return view_.shown(span, now, now);
    }
    return view_.shown(span, static_cast<double>(ring_.at(0).clockMs),
                       static_cast<double>(ring_.latest().clockMs));
}

void CTrendWnd::redraw() {
    drawnCount_ = ring_.added();
    ++drawings_;
    const TimeRange range = shownTime();
    timeAxis_->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(range.startMs))),
                        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(range.endMs))));
    // Seconds are enough for a stretch of more than 10 s; a narrower one shows tenths.
    timeAxis_->setFormat(range.widthMs() >= 10 * kMsPerSecond ? QStringLiteral("HH:mm:ss")
                                                              : QStringLiteral("HH:mm:ss.zzz"));
    live_->setEnabled(!view_.following());

    // The scales first, fitted to the curves that are shown: they decide the plot's width.
    Extent positions;
    Extent speeds;
    speeds.take(0);
    const bool positionsShown = curves_[0]->isVisible() || curves_[1]->isVisible();
    const bool speedsShown = curves_[2]->isVisible() || curves_[3]->isVisible();
    const auto shown = [&range](const TrendSample& sample) {
        const auto t = static_cast<double>(sample.clockMs);
        return t >= range.startMs && t <= range.endMs;
    };
    for (std::size_t i = 0; i < ring_.size(); ++i) {
        const TrendSample& sample = ring_.at(i);
        if (!shown(sample)) {
            continue;
        }
        const std::size_t y = axisIndex(sample.axis);
        if (curves_[y]->isVisible() || !positionsShown) {
            positions.take(sample.position);
        }
        if (curves_[y + 2]->isVisible() || !speedsShown) {
            speeds.take(sample.speed);
        }
    }
    if (autoscale_->isChecked()) {
        const auto [low, high] = positions.padded();
        fitAxis(*positionAxis_, low, high);
        fitAxis(*speedAxis_, 0, speeds.padded().second);
    }
    // Laid out now, the new scales and the curves reach the screen in one painting (not one for the
    // curves and one more once the layout request has come round), and the plot's width is known.
    if (QGraphicsLayout* layout = chart_->layout(); layout != nullptr && isVisible()) {
        layout->activate();
    }

    // Thinned to the plot's width in pixels: more points than that would not show.
    const int plotWidth = static_cast<int>(chart_->plotArea().width());
    const int columns = plotWidth > 1 ? plotWidth : kColumnsUnlaidOut;
    std::array<CurveThinner, kTrendCurveCount> points{
        CurveThinner(range.widthMs(), columns), CurveThinner(range.widthMs(), columns),
        CurveThinner(range.widthMs(), columns), CurveThinner(range.widthMs(), columns)};
    for (std::size_t i = 0; i < ring_.size(); ++i) {
        const TrendSample& sample = ring_.at(i);
        if (!shown(sample)) {
            continue;
        }
        const std::size_t y = axisIndex(sample.axis);
        const auto t = static_cast<double>(sample.clockMs);
        points[y].add(t, sample.position);
        points[y + 2].add(t, sample.speed);
    }
    // Half a pixel of the plot's height on each scale: what a straight stretch may stray and still
    // be drawn as one line.
    const double plotHeight = chart_->plotArea().height();
    const auto halfPixel = [plotHeight](const QValueAxis& axis) {
        return plotHeight > 1 ? (axis.max() - axis.min()) / plotHeight / 2 : 0.0;
    };
    const std::array<double, kTrendCurveCount> tolerances{
        halfPixel(*positionAxis_), halfPixel(*positionAxis_), halfPixel(*speedAxis_), halfPixel(*speedAxis_)};
    for (std::size_t i = 0; i < kTrendCurveCount; ++i) {
        // A curve that is drawn as it was is left alone: the chart redraws only what changed.
        QList<QPointF> thinned = pointsOf(straightened(points[i].take(), tolerances[i]));
        if (thinned != curves_[i]->points()) {
            curves_[i]->replace(std::move(thinned));
        }
    }

    // The marks sit on the time axis, at the foot of the position scale.
    const double foot = positionAxis_->min();
    QList<QPointF> mCodes;
    QList<QPointF> errors;
    for (const TrendMark& mark : ring_.marks()) {
        const auto t = static_cast<double>(mark.clockMs);
        if (t >= range.startMs && t <= range.endMs) {
            (mark.kind == TrendMarkKind::MCode ? mCodes : errors).append(QPointF(t, foot));
        }
    }
    if (mCodes != mCodeMarks_->points()) {
        mCodeMarks_->replace(mCodes);
    }
    if (errors != errorMarks_->points()) {
        errorMarks_->replace(errors);
    }
    drawCursor();
}

void CTrendWnd::zoomTime(double factor, std::optional<double> anchorMs) {
    const TimeRange range = shownTime();
    view_.zoom(range, factor, anchorMs.value_or((range.startMs + range.endMs) / 2));
    redraw();
}

void CTrendWnd::panTime(double fraction) {
    view_.pan(shownTime(), fraction);
    redraw();
}

void CTrendWnd::followLatest() {
    view_.follow();
    redraw();
}

void CTrendWnd::setSeriesShown(QAbstractSeries* series, bool shown) {
    series->setVisible(shown);
    // A hidden series hides its legend entry too: the entry stays, faint, to bring it back.
    for (QLegendMarker* marker : chart_->legend()->markers(series)) {
        marker->setVisible(true);
        const double alpha = shown ? 1.0 : kHiddenAlpha;
        marker->setLabelBrush(withAlpha(marker->labelBrush().color(), alpha));
        QPen pen = marker->pen();
        pen.setColor(withAlpha(pen.color(), alpha));
        marker->setPen(pen);
        marker->setBrush(withAlpha(marker->brush().color(), alpha));
    }
    redraw();
}

bool CTrendWnd::seriesShown(QAbstractSeries* series) const {
    return series->isVisible();
}

QLegendMarker* CTrendWnd::legendMarker(QAbstractSeries* series) const {
    const QList<QLegendMarker*> markers = chart_->legend()->markers(series);
    return markers.isEmpty() ? nullptr : markers.front();
}

void CTrendWnd::setPaused(bool paused) {
    paused_ = paused;
    pause_->setText(qtText(paused ? TextId::TrendResume : TextId::TrendPause));
    if (!paused_) {
        redraw();
    }
}

int CTrendWnd::spanSeconds() const {
    return span_->value();
}

void CTrendWnd::setSpanSeconds(int seconds) {
    // The spin box holds the value within its range and signals only a real change, which then
    // triggers the redraw.
    span_->setValue(seconds);
}

bool CTrendWnd::autoscale() const {
    return autoscale_->isChecked();
}

void CTrendWnd::setAutoscale(bool on) {
    autoscale_->setChecked(on);
}

void CTrendWnd::setCursorTime(double clockMs) {
    cursorMs_ = clockMs;
    drawCursor();
}

void CTrendWnd::drawCursor() {
    if (!cursorMs_) {
        cursorLine_->clear();
        readout_->setText(ring_.empty() ? qtText(TextId::TrendNoSamples) : QString());
        return;
    }
    cursorLine_->replace(
        QList<QPointF>{QPointF(*cursorMs_, positionAxis_->min()), QPointF(*cursorMs_, positionAxis_->max())});
    readout_->setText(cursorText());
}

QString CTrendWnd::cursorText() const {
    if (!cursorMs_) {
        return {};
    }
    if (ring_.empty()) {
        return qtText(TextId::TrendNoSamples);
    }
    const auto ms = static_cast<std::int64_t>(std::llround(*cursorMs_));
    QStringList parts{qtFillText(TextId::TrendCursorTime, timeOfDay(*cursorMs_, true))};
    for (const Axis axis : kAxes) {
        if (const std::optional<TrendSample> sample = ring_.nearest(axis, ms)) {
            parts << QString::fromStdString(fillTexts(
                TextId::TrendCursorAxis, {std::string(1, axisLetter(axis)), std::to_string(sample->position),
                                          std::to_string(sample->speed), std::to_string(sample->mCode),
                                          std::to_string(sample->errorCode)}));
        }
    }
    // The marks within half a monitor tick of the cursor.
    for (const TrendMark& mark : ring_.marks()) {
        if (std::abs(mark.clockMs - ms) <= 100) {
            const TextId kind =
                mark.kind == TrendMarkKind::MCode ? TextId::TrendMCodeMarks : TextId::TrendErrorMarks;
            parts << QString::fromStdString(
                fillTexts(TextId::TrendCursorMark,
                          {std::string(1, axisLetter(mark.axis)), text(kind), std::to_string(mark.code)}));
        }
    }
    return parts.join(QStringLiteral("   "));
}

}  // namespace axiora
