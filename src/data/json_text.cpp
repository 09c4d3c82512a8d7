/*
 * Builds the quoted string in one pass over the bytes, with short escapes for the common cases and
 * a hexadecimal one for the remaining control characters.
 */
#include "data/json_text.h"

#include <array>

namespace axiora {

std::string jsonQuoted(std::string_view text) {
    constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                        '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass as below 0x20
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0x0F];
                } else {
                    out += c;
                }
                break;
        }
    }
    out += '"';
    return out;
}

}  // namespace axiora
