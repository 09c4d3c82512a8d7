#include "monitor/qt/trend_window.h"

#include <QBuffer>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "data/file_output.h"
#include "data/qt/pls_file_dialogs.h"
#include "data/qt/save_file_dialog.h"
#include "monitor/trend_csv.h"
#include "resources/qt/qt_text.h"

namespace axiora {
namespace {

constexpr double kMsPerSecond = 1000.0;
const QColor kXColour(0x1f, 0x5f, 0xbf);
const QColor kYColour(0xc0, 0x39, 0x2b);

double secondsOf(std::uint32_t ms) {
    return ms / kMsPerSecond;
}

// The lowest and highest value seen, widened a little so that no curve runs along the frame.
struct Extent {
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
        const double margin =
            highest > lowest ? (highest - lowest) * 0.05 : std::max(1.0, std::abs(highest) * 0.05);
        return {lowest - margin, highest + margin};
    }
};

// A curve keeps at most two points (the lowest and the highest, in their order) for each of
// kCurveBuckets slices of the span: a long span costs no more to draw than a short one, and no peak
// is lost. A span of a minute or less keeps every reading.
constexpr int kCurveBuckets = 300;

class CurveBuilder {
  public:
    CurveBuilder(double start, double span) : start_(start), bucketWidth_(span / kCurveBuckets) {}

    void add(double t, double value) {
        const auto bucket = static_cast<long>((t - start_) / bucketWidth_);
        if (bucket != bucket_) {
            flush();
            bucket_ = bucket;
        }
        const QPointF point(t, value);
        if (!low_ || value < low_->y()) {
            low_ = point;
        }
        if (!high_ || value > high_->y()) {
            high_ = point;
        }
    }

    QList<QPointF> take() {
        flush();
        return std::move(points_);
    }

  private:
    void flush() {
        if (low_ && high_) {
            if (low_->x() == high_->x()) {
                points_.append(*low_);
            } else if (low_->x() < high_->x()) {
                points_ << *low_ << *high_;
            } else {
                points_ << *high_ << *low_;
            }
        }
        low_.reset();
        high_.reset();
    }

    double start_;
    double bucketWidth_;
    long bucket_ = -1;
    std::optional<QPointF> low_;
    std::optional<QPointF> high_;
    QList<QPointF> points_;
};

QString number(double value) {
    return QString::number(value, 'f', 1);
}

}  // namespace

CTrendWnd::CTrendWnd(const TrendRing& ring, UserMessages& messages, QWidget* parent)
    : QWidget(parent, Qt::Window), ring_(ring), messages_(messages) {
    setObjectName(QStringLiteral("CTrendWnd"));
    setWindowTitle(qtText(TextId::TrendCaption));
    buildChart();
    buildControls();
    redrawTimer_ = new QTimer(this);
    redrawTimer_->setInterval(trend_window::kRedrawPeriodMs);
    connect(redrawTimer_, &QTimer::timeout, this, &CTrendWnd::redrawIfChanged);
    redrawTimer_->start();
    resize(760, 480);
    redraw();
}

CTrendWnd::~CTrendWnd() = default;

void CTrendWnd::buildChart() {
    chart_ = new QChart();
    chart_->setObjectName(QStringLiteral("chart"));
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chart_->setAnimationOptions(QChart::NoAnimation);

    timeAxis_ = new QValueAxis(chart_);
    timeAxis_->setTitleText(qtText(TextId::TrendTimeAxis));
    timeAxis_->setLabelFormat(QStringLiteral("%.0f"));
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

    view_ = new QChartView(chart_, this);
    view_->setObjectName(QStringLiteral("chartView"));
    view_->setRenderHint(QPainter::Antialiasing, false);
    view_->setMouseTracking(true);
    view_->viewport()->setMouseTracking(true);
    view_->viewport()->installEventFilter(this);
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

    readout_ = new QLabel(this);
    readout_->setObjectName(QStringLiteral("readout"));
    readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* controls = new QHBoxLayout;
    auto* spanLabel = new QLabel(qtText(TextId::TrendSpan), this);
    spanLabel->setBuddy(span_);
    controls->addWidget(spanLabel);
    controls->addWidget(span_);
    controls->addWidget(pause_);
    controls->addWidget(autoscale_);
    controls->addStretch(1);
    controls->addWidget(exportCsvButton);
    controls->addWidget(exportPngButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(view_, 1);
    layout->addWidget(readout_);
}

void CTrendWnd::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    redrawIfChanged();
}

void CTrendWnd::redrawIfChanged() {
    if (paused_ || !isVisible() || drawnCount_ == ring_.added()) {
        return;
    }
    redraw();
}

void CTrendWnd::redraw() {
    drawnCount_ = ring_.added();
    ++drawings_;
    const double span = span_->value();
    const double end = ring_.empty() ? span : std::max(span, secondsOf(ring_.latest().timeMs));
    const double start = end - span;
    timeAxis_->setRange(start, end);

    std::array<CurveBuilder, kTrendCurveCount> points{CurveBuilder(start, span), CurveBuilder(start, span),
                                                      CurveBuilder(start, span), CurveBuilder(start, span)};
    Extent positions;
    Extent speeds;
    speeds.take(0);
    for (std::size_t i = 0; i < ring_.size(); ++i) {
        const TrendSample& sample = ring_.at(i);
        const double t = secondsOf(sample.timeMs);
        if (t < start) {
            continue;
        }
        const bool y = sample.axis == 'Y';
        points[y ? 1 : 0].add(t, sample.position);
        points[y ? 3 : 2].add(t, sample.speed);
        positions.take(sample.position);
        speeds.take(sample.speed);
    }
    for (std::size_t i = 0; i < kTrendCurveCount; ++i) {
        curves_[i]->replace(points[i].take());
    }
    if (autoscale_->isChecked()) {
        const auto [low, high] = positions.padded();
        positionAxis_->setRange(low, high);
        positionAxis_->applyNiceNumbers();
        speedAxis_->setRange(0, speeds.padded().second);
        speedAxis_->applyNiceNumbers();
    }

    // The marks sit on the time axis, at the foot of the position scale.
    const double foot = positionAxis_->min();
    QList<QPointF> mCodes;
    QList<QPointF> errors;
    for (const TrendMark& mark : ring_.marks()) {
        const double t = secondsOf(mark.timeMs);
        if (t >= start) {
            (mark.kind == TrendMarkKind::MCode ? mCodes : errors).append(QPointF(t, foot));
        }
    }
    mCodeMarks_->replace(mCodes);
    errorMarks_->replace(errors);
    drawCursor();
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
    span_->setValue(seconds);
}

bool CTrendWnd::autoscale() const {
    return autoscale_->isChecked();
}

void CTrendWnd::setAutoscale(bool on) {
    autoscale_->setChecked(on);
}

void CTrendWnd::setCursorTime(double seconds) {
    cursorSeconds_ = seconds;
    drawCursor();
}

void CTrendWnd::drawCursor() {
    if (!cursorSeconds_) {
        cursorLine_->clear();
        readout_->setText(ring_.empty() ? qtText(TextId::TrendNoSamples) : QString());
        return;
    }
    cursorLine_->replace(QList<QPointF>{QPointF(*cursorSeconds_, positionAxis_->min()),
                                        QPointF(*cursorSeconds_, positionAxis_->max())});
    readout_->setText(cursorText());
}

QString CTrendWnd::cursorText() const {
    if (!cursorSeconds_) {
        return {};
    }
    if (ring_.empty()) {
        return qtText(TextId::TrendNoSamples);
    }
    const double seconds = std::max(0.0, *cursorSeconds_);
    const auto ms = static_cast<std::uint32_t>(seconds * kMsPerSecond + 0.5);
    QStringList parts{qtFillText(TextId::TrendCursorTime, number(seconds))};
    for (const char axis : {'X', 'Y'}) {
        if (const std::optional<TrendSample> sample = ring_.nearest(axis, ms)) {
            parts << QString::fromStdString(fillTexts(
                TextId::TrendCursorAxis,
                {std::string(1, axis), std::to_string(sample->position), std::to_string(sample->speed),
                 std::to_string(sample->mCode), std::to_string(sample->errorCode)}));
        }
    }
    // The marks within half a monitor tick of the cursor.
    for (const TrendMark& mark : ring_.marks()) {
        const std::uint32_t apart = mark.timeMs > ms ? mark.timeMs - ms : ms - mark.timeMs;
        if (apart <= 100) {
            const TextId kind =
                mark.kind == TrendMarkKind::MCode ? TextId::TrendMCodeMarks : TextId::TrendErrorMarks;
            parts << QString::fromStdString(fillTexts(
                TextId::TrendCursorMark, {std::string(1, mark.axis), text(kind), std::to_string(mark.code)}));
        }
    }
    return parts.join(QStringLiteral("   "));
}

bool CTrendWnd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport() &&
        (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress)) {
        const QPointF scenePoint = view_->mapToScene(static_cast<QMouseEvent*>(event)->position().toPoint());
        const QPointF chartPoint = chart_->mapFromScene(scenePoint);
        if (chart_->plotArea().contains(chartPoint)) {
            setCursorTime(chart_->mapToValue(chartPoint, curves_[0]).x());
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Written whole or not at all, by the program's one file-writing routine.
bool CTrendWnd::saveBytes(const QString& path, const QByteArray& bytes) {
    FileFailure why;
    const FileResult result = saveFileAtomically(
        pathFromQt(path), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), why);
    if (result != FileResult::Done) {
        messages_.showMessage(fileMessage(result, why));
        return false;
    }
    return true;
}

bool CTrendWnd::exportCsv(const QString& path) {
    const std::string csv = trendCsv(ring_.samples());
    return saveBytes(path, QByteArray(csv.data(), static_cast<qsizetype>(csv.size())));
}

bool CTrendWnd::exportPng(const QString& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!view_->grab().save(&buffer, "PNG")) {
        messages_.showMessage(fillText(TextId::TrendExportFailed, path.toStdString()));
        return false;
    }
    return saveBytes(path, bytes);
}

void CTrendWnd::chooseCsvFile() {
    const QString path = chooseFileToSave(this, qtText(TextId::TrendExportCsv),
                                          qtText(TextId::TrendCsvFilter), QStringLiteral("csv"));
    if (!path.isEmpty()) {
        exportCsv(path);
    }
}

void CTrendWnd::choosePngFile() {
    const QString path = chooseFileToSave(this, qtText(TextId::TrendExportPng),
                                          qtText(TextId::TrendPngFilter), QStringLiteral("png"));
    if (!path.isEmpty()) {
        exportPng(path);
    }
}

}  // namespace axiora
