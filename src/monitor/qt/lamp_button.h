// One status lamp of a monitor view: a small square drawn from its flag every time it is painted,
// red centre when the flag is set, light grey when it is clear, inside a light grey and a black
// ring. It holds no state of its own: the flag lives in the axis's lamp states.
#pragma once

#include <QWidget>
#include <cstdint>

namespace axiora {

class LampButton : public QWidget {
    Q_OBJECT

  public:
    // Side of the lamp picture in logical pixels: two 1-pixel rings around a 10-pixel centre.
    static constexpr int kPictureSide = 14;

    LampButton(const bool& flag, QWidget* parent);

    bool isLit() const { return flag_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const bool& flag_;
};

}  // namespace axiora
