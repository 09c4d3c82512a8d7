// JSON text as the program writes it for other programs: strings quoted and escaped. The texts go
// out as they are held (UTF-8); only the quote, the backslash and control characters are escaped.
#pragma once

#include <string>
#include <string_view>

namespace axiora {

// `text` as a JSON string, quotes included.
std::string jsonQuoted(std::string_view text);

}  // namespace axiora
