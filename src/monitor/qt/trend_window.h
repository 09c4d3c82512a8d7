// The trend window: position and speed of the X and Y axes against the time of day, drawn from the
// samples the main window's trend ring takes of every monitoring reading, with the changes of each
// axis's M code and error code marked on the time axis. Like a scope it follows the newest readings
// with a span of 60 s by default (10 s to 10 min) until the time is zoomed (wheel, + and -) or moved
// along (a drag with the right or middle button, Left and Right), then holds what it shows until Live
// (or Home) follows again. It can be paused to read values off with the cursor (a click or a drag on
// the chart), scales itself to what it shows unless told not to, shows or hides each curve from its
// legend entry (positions drawn solid, speeds dashed), exports the samples as CSV and the chart as
// PNG, and records the readings to a CSV file as they come.
//
// Drawing never delays a monitor tick: the ring only takes the samples, and the window looks for new
// ones on a timer of its own, drawing at most once a period whatever the number of readings.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "interfaces/user_messages.h"
#include "monitor/trend_ring.h"
#include "monitor/trend_time_view.h"

class QAbstractSeries;
class QCheckBox;
class QChart;
class QChartView;
class QDateTimeAxis;
class QLabel;
class QLegendMarker;
class QLineSeries;
class QPushButton;
class QScatterSeries;
class QSpinBox;
class QTimer;
class QValueAxis;

namespace axiora {

namespace trend_window {
inline constexpr int kDefaultSpanSeconds = 60;
inline constexpr int kShortestSpanSeconds = 10;
inline constexpr int kLongestSpanSeconds = 600;
inline constexpr int kRedrawPeriodMs = 1000;
// A wheel notch or a key press narrows the time shown by this, or widens it by its inverse; a key
// moves along it by kPanStep of the width shown.
inline constexpr double kZoomStep = 0.8;
inline constexpr double kPanStep = 0.1;
}  // namespace trend_window

enum class TrendCurve { XPosition, YPosition, XSpeed, YSpeed };
inline constexpr std::size_t kTrendCurveCount = 4;

class TrendRecording;

class CTrendWnd : public QWidget {
    Q_OBJECT

  public:
    // `recording`, when given, is the recording to a file that this window starts and stops; it
    // takes the samples from the recorder, whether the window is open or not.
    CTrendWnd(const TrendRing& ring, UserMessages& messages, QWidget* parent = nullptr,
              TrendRecording* recording = nullptr);
    ~CTrendWnd() override;

    // Draws the samples of the span anew when the ring took any since the last drawing (the redraw
    // timer calls it); a paused window keeps what it shows.
    void redrawIfChanged();
    // Draws now, whatever the ring holds.
    void redraw();

    bool paused() const { return paused_; }
    void setPaused(bool paused);
    int spanSeconds() const;
    void setSpanSeconds(int seconds);
    bool autoscale() const;
    void setAutoscale(bool on);

    // The stretch of time shown (calendar ms); whether it follows the newest readings.
    TimeRange shownTime() const;
    bool following() const { return view_.following(); }
    // Zooms the time about `anchorMs` (the middle of what is shown when none), moves along it by a
    // share of the width shown, or follows the newest readings again.
    void zoomTime(double factor, std::optional<double> anchorMs = std::nullopt);
    void panTime(double fraction);
    void followLatest();

    // A curve or a row of marks shown or hidden, as a click on its legend entry does.
    void setSeriesShown(QAbstractSeries* series, bool shown);
    bool seriesShown(QAbstractSeries* series) const;
    QLegendMarker* legendMarker(QAbstractSeries* series) const;

    // The cursor at a calendar time (ms); its readout names the time of day, the values of both
    // axes' samples nearest to it and the marks there.
    void setCursorTime(double clockMs);
    std::optional<double> cursorTime() const { return cursorMs_; }
    QString cursorText() const;

    // Recording to a CSV file while monitoring runs: false (and a message) when the file cannot be
    // written. Without a recording given to the window, nothing is recorded.
    bool startRecording(const QString& path);
    void stopRecording();
    bool recording() const;
    // What the window tells of the recording ("Recording to ...", or why it stopped).
    QString recordingText() const;

    // The samples of the ring as CSV, and the chart as a PNG image, each written whole or not at all.
    // A file that cannot be written says so and leaves any file of that name as it was.
    bool exportCsv(const QString& path);
    bool exportPng(const QString& path);

    QChart* chart() const { return chart_; }
    QLineSeries* curve(TrendCurve curve) const { return curves_[static_cast<std::size_t>(curve)]; }
    QScatterSeries* mCodeMarks() const { return mCodeMarks_; }
    QScatterSeries* errorMarks() const { return errorMarks_; }
    QDateTimeAxis* timeAxis() const { return timeAxis_; }
    QValueAxis* positionAxis() const { return positionAxis_; }
    QValueAxis* speedAxis() const { return speedAxis_; }
    // How often the chart was drawn.
    int drawings() const { return drawings_; }

    // What the redraw timer does for the recording: once the readings have paused for a period, the
    // file catches up with them.
    void keepRecording();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void buildChart();
    void buildControls();
    void chooseCsvFile();
    void choosePngFile();
    void chooseRecordingFile();
    void drawCursor();
    void showRecordingState();
    bool timeKey(int key);
    double timeAt(const QPointF& viewportPoint) const;
    bool saveBytes(const QString& path, const QByteArray& bytes);

    const TrendRing& ring_;
    UserMessages& messages_;
    TrendRecording* recording_;
    TrendTimeView view_;
    QChart* chart_ = nullptr;
    QChartView* chartView_ = nullptr;
    std::array<QLineSeries*, kTrendCurveCount> curves_{};
    QScatterSeries* mCodeMarks_ = nullptr;
    QScatterSeries* errorMarks_ = nullptr;
    QLineSeries* cursorLine_ = nullptr;
    QDateTimeAxis* timeAxis_ = nullptr;
    QValueAxis* positionAxis_ = nullptr;
    QValueAxis* speedAxis_ = nullptr;
    QSpinBox* span_ = nullptr;
    QPushButton* pause_ = nullptr;
    QCheckBox* autoscale_ = nullptr;
    QPushButton* live_ = nullptr;
    QPushButton* record_ = nullptr;
    QLabel* recordStatus_ = nullptr;
    QLabel* readout_ = nullptr;
    QTimer* redrawTimer_ = nullptr;
    std::optional<std::uint64_t> drawnCount_;
    std::uint64_t seenByRecording_ = 0;
    std::optional<double> cursorMs_;
    // A drag that moves along the time: where the pointer was pressed, and what was shown then.
    std::optional<std::pair<double, TimeRange>> drag_;
    bool paused_ = false;
    int drawings_ = 0;
};

}  // namespace axiora
