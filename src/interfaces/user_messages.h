// How the core tells the user something: a plain message box with OK, or the error box with a
// caption and the error icon. The windows show real boxes; tests record what would have been shown.
#pragma once

#include <string>

namespace axiora {

class UserMessages {
  public:
    virtual ~UserMessages() = default;
    virtual void showMessage(const std::string& text) = 0;
    virtual void showError(const std::string& caption, const std::string& text) = 0;
};

}  // namespace axiora
