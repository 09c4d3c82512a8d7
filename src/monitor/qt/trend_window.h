// The trend window: position and speed of the X and Y axes against time, drawn from the samples the
// main window's trend ring takes of every monitoring reading, with the changes of each axis's M code
// and error code marked on the time axis. It shows the last 60 s by default (10 s to 10 min), can be
// paused to read values off with the cursor (a click or a drag on the chart), scales itself to what it
// shows unless told not to, and exports the samples as CSV and the chart as PNG.
//
// Drawing never delays a monitor tick: the ring only takes the samples, and the window looks for new
// ones on a timer of its own, drawing at most once a period whatever the number of readings.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

#include "interfaces/user_messages.h"
#include "monitor/trend_ring.h"

class QCheckBox;
class QChart;
class QChartView;
class QLabel;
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
}  // namespace trend_window

enum class TrendCurve { XPosition, YPosition, XSpeed, YSpeed };
inline constexpr std::size_t kTrendCurveCount = 4;

class CTrendWnd : public QWidget {
    Q_OBJECT

  public:
    CTrendWnd(const TrendRing& ring, UserMessages& messages, QWidget* parent = nullptr);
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

    // The cursor at a time of the time axis (seconds); its readout names the values of both axes'
    // samples nearest to it and the marks there.
    void setCursorTime(double seconds);
    std::optional<double> cursorTime() const { return cursorSeconds_; }
    QString cursorText() const;

    // The samples of the ring as CSV, and the chart as a PNG image, each written whole or not at all.
    // A file that cannot be written says so and leaves any file of that name as it was.
    bool exportCsv(const QString& path);
    bool exportPng(const QString& path);

    QChart* chart() const { return chart_; }
    QLineSeries* curve(TrendCurve curve) const { return curves_[static_cast<std::size_t>(curve)]; }
    QScatterSeries* mCodeMarks() const { return mCodeMarks_; }
    QScatterSeries* errorMarks() const { return errorMarks_; }
    QValueAxis* timeAxis() const { return timeAxis_; }
    QValueAxis* positionAxis() const { return positionAxis_; }
    QValueAxis* speedAxis() const { return speedAxis_; }
    // How often the chart was drawn.
    int drawings() const { return drawings_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void buildChart();
    void buildControls();
    void chooseCsvFile();
    void choosePngFile();
    void drawCursor();
    bool saveBytes(const QString& path, const QByteArray& bytes);

    const TrendRing& ring_;
    UserMessages& messages_;
    QChart* chart_ = nullptr;
    QChartView* view_ = nullptr;
    std::array<QLineSeries*, kTrendCurveCount> curves_{};
    QScatterSeries* mCodeMarks_ = nullptr;
    QScatterSeries* errorMarks_ = nullptr;
    QLineSeries* cursorLine_ = nullptr;
    QValueAxis* timeAxis_ = nullptr;
    QValueAxis* positionAxis_ = nullptr;
    QValueAxis* speedAxis_ = nullptr;
    QSpinBox* span_ = nullptr;
    QPushButton* pause_ = nullptr;
    QCheckBox* autoscale_ = nullptr;
    QLabel* readout_ = nullptr;
    QTimer* redrawTimer_ = nullptr;
    std::optional<std::uint64_t> drawnCount_;
    std::optional<double> cursorSeconds_;
    bool paused_ = false;
    int drawings_ = 0;
};

}  // namespace axiora
