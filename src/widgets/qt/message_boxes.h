// The user's messages as modal message boxes with an OK button, captioned with the application
// title "Motara"; error boxes carry their own caption and the error icon; questions show one button
// per answer, each with a mnemonic (Alt and its underlined letter), Escape and the close box giving
// the safe one.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "interfaces/user_messages.h"

namespace axiora {

// The answers' captions with a mnemonic each: the first letter that no answer before it has taken
// ("&Save", "&Discard", "&Cancel"); an answer with no letter left gets none.
QStringList withMnemonics(const std::vector<std::string>& answers);

class QtUserMessages final : public UserMessages {
  public:
    // The boxes are modal to `owner` (the main window), or to the application when it is gone.
    explicit QtUserMessages(QWidget* owner);

    void showMessage(const std::string& text) override;
    void showError(const std::string& caption, const std::string& text) override;
    std::size_t ask(const UserQuestion& question) override;

    // The same boxes opened without a nested event loop (application-modal): `closed` runs on the
    // window's thread once the user has closed the box, with the answer chosen.
    void openMessage(const std::string& text, std::function<void()> closed);
    void openError(const std::string& caption, const std::string& text, std::function<void()> closed);
    void openQuestion(const UserQuestion& question, std::function<void(std::size_t)> closed);

  private:
    QPointer<QWidget> owner_;
};

}  // namespace axiora
