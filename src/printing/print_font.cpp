#include "printing/print_font.h"

#include <cstddef>

namespace axiora {
namespace {

// The number of bytes of the UTF-8 sequence a byte starts; 1 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    return 1;
}

}  // namespace

int scaledLength(int length, int scale) {
    if (length <= 0 || scale <= 0) {
        return 0;
    }
    const long long scaled = static_cast<long long>(length) * scale;
    return static_cast<int>((scaled + kFullFontScale - 1) / kFullFontScale);
}

FixedPitchPrintFont::FixedPitchPrintFont(int advance, int height, int externalLeading)
    : advance_(advance), height_(height), externalLeading_(externalLeading) {}

int FixedPitchPrintFont::textWidth(std::string_view text) const {
    int width = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = sequenceLength(lead);
        if (at + length > text.size()) {
            length = 1;
        }
        // Two-byte sequences reach U+07FF: Latin, Greek, Cyrillic and the like are half-width; the
        // longer ones hold the wide scripts.
        width += length <= 2 ? advance_ : 2 * advance_;
        at += length;
    }
    return width;
}

}  // namespace axiora
