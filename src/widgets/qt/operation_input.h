// While a long operation runs on the line (a transfer, a batch), the window stays alive and takes
// exactly one kind of input: a click or key on the operation's Cancel button. Every other click,
// key, wheel turn and close request is dropped, so that nothing can start a second exchange or close
// a window under the running one. A modal window the operation itself opens (its message box) takes
// its input as always: it has to be answered and closed for the operation to go on.
#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

namespace axiora {

class OperationInput final : public QObject {
  public:
    // `allowed`: the widgets that still take input (the Cancel button).
    explicit OperationInput(std::vector<QWidget*> allowed);
    ~OperationInput() override;
    OperationInput(const OperationInput&) = delete;
    OperationInput& operator=(const OperationInput&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool allowed(const QObject* watched) const;

    std::vector<QPointer<QWidget>> allowed_;
    // The modal window that was up when the operation started (the operation's own dialog, or none).
    QPointer<QWidget> modalAtStart_;
};

}  // namespace axiora
