#include "platform/plain_profile.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/profile_names.h"
#include "platform/serial_devices.h"

namespace axiora {
namespace {

constexpr auto kPortCount = static_cast<std::size_t>(kComPortCount);
constexpr std::size_t kLongestNumber = 9;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

char lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowered(a[i]) != lowered(b[i])) {
            return false;
        }
    }
    return true;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (lowered(c) >= 'a' && lowered(c) <= 'f') {
        return lowered(c) - 'a' + 10;
    }
    return -1;
}

// A section or key as the file writes it: "%XX" and "%UXXXX" stand for other characters. A
// character beyond ASCII is none of the names looked for: it is kept as DEL. A name of several
// levels (a "\\" or "/" in it) is read by Qt alone.
std::optional<std::string> unescapedName(std::string_view raw) {
    std::string name;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' || raw[i] == '/') {
            return std::nullopt;
        }
        if (raw[i] != '%') {
            name += raw[i];
            continue;
        }
        const bool wide = i + 1 < raw.size() && raw[i + 1] == 'U';
        const std::size_t from = i + (wide ? 2 : 1);
        const std::size_t digits = wide ? 4 : 2;
        if (from + digits > raw.size()) {
            return std::nullopt;
        }
        int value = 0;
        for (std::size_t d = 0; d < digits; ++d) {
            const int digit = hexValue(raw[from + d]);
            if (digit < 0) {
                return std::nullopt;
            }
            value = value * 16 + digit;
        }
        name += value > 0 && value < 0x7F ? static_cast<char>(value) : '\x7F';
        i = from + digits - 1;
    }
    return name;
}

// One line of the file as its reader takes it: from its first character that is no space to its
// end, the "=" outside quotes that splits it, if any.
struct IniLine {
    std::string_view text;
    std::optional<std::size_t> equals;
};

// The lines of the file: a line ends at a line break outside quotes; a backslash takes the
// character after it, a line break too; a ";" starts a comment, to the end of its line where it
// opens the line, and ends the line where it comes later outside quotes.
std::vector<IniLine> iniLines(std::string_view data) {
    std::vector<IniLine> lines;
    std::size_t pos = 0;
    while (pos < data.size()) {
        while (pos < data.size() && isSpace(data[pos])) {
            ++pos;
        }
        if (pos == data.size()) {
            break;
        }
        const std::size_t start = pos;
        std::optional<std::size_t> equals;
        bool quoted = false;
        bool comment = false;
        std::size_t i = pos;
        while (i < data.size()) {
            const char c = data[i];
            if (c == '\n' || c == '\r') {
                if (!quoted) {
                    break;
                }
            } else if (c == '=') {
                if (!quoted && !equals) {
                    equals = i - start;
                }
            } else if (c == '\\') {
                i += i + 1 < data.size() ? 1 : 0;
            } else if (c == '"') {
                quoted = !quoted;
            } else if (c == ';') {
                if (i == start) {
                    comment = true;
                    while (i < data.size() && data[i] != '\n' && data[i] != '\r') {
                        ++i;
                    }
                    break;
                }
                if (!quoted) {
                    break;
                }
            }
            ++i;
        }
        if (!comment) {
            lines.push_back({data.substr(start, i - start), equals});
        }
        pos = i;
    }
    return lines;
}

// Which of the keys looked for a full key ("COMM/PORTNO", "COMM/COM1") is: 0 the number, 1..4 the
// ports; -1 none; -2 one of them in other letters (read by Qt alone).
int keySlot(std::string_view fullKey) {
    const std::string section = std::string(kCommSection) + "/";
    std::vector<std::string> names{section + kPortKey};
    for (std::size_t i = 1; i <= kPortCount; ++i) {
        names.push_back(section + "COM" + std::to_string(i));
    }
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
        if (fullKey == names[slot]) {
            return static_cast<int>(slot);
        }
        if (sameLetters(fullKey, names[slot])) {
            return -2;
        }
    }
    return -1;
}

bool plainDevice(std::string_view value) {
    for (const char c : value) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '.' || c == '_' || c == ':' || c == '+' || c == '-';
        if (!plain) {
            return false;
        }
    }
    return true;
}

std::optional<int> plainNumber(std::string_view value) {
    if (value.empty() || value.size() > kLongestNumber) {
        return std::nullopt;
    }
    int number = 0;
    for (const char c : value) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        number = number * 10 + (c - '0');
    }
    return number;
}

bool absolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

}  // namespace

std::optional<PlainProfilePort> plainProfilePort(std::string_view fileText,
                                                 std::optional<int> givenPortIndex) {
    // A byte-order mark, a zero byte, a line continued by a backslash: read by Qt alone.
    if (fileText.starts_with("\xEF\xBB\xBF") || fileText.find('\0') != std::string_view::npos ||
        fileText.find("\\\n") != std::string_view::npos || fileText.find("\\\r") != std::string_view::npos) {
        return std::nullopt;
    }
    std::optional<std::string> values[1 + kPortCount];
    std::string section;  // with its "/", empty for the top level
    for (const IniLine& line : iniLines(fileText)) {
        if (line.text.front() == '[') {
            const std::size_t close = line.text.find(']');
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            const std::string_view name = trimmed(line.text.substr(1, close - 1));
            if (sameLetters(name, "general")) {
                section.clear();
                continue;
            }
            std::optional<std::string> unescaped = sameLetters(name, "%general")
                                                       ? std::optional<std::string>(name.substr(1))
                                                       : unescapedName(name);
            if (!unescaped) {
                return std::nullopt;
            }
            section = *unescaped + "/";
            continue;
        }
        if (!line.equals) {
            return std::nullopt;  // neither a section nor a key: the reader's own judgement decides
        }
        const std::optional<std::string> key = unescapedName(trimmed(line.text.substr(0, *line.equals)));
        if (!key) {
            return std::nullopt;
        }
        const int slot = keySlot(section + *key);
        if (slot == -1) {
            continue;
        }
        const auto index = static_cast<std::size_t>(slot);
        if (slot < 0 || values[index]) {
            return std::nullopt;  // in other letters, or written twice
        }
        values[index] = std::string(trimmed(line.text.substr(*line.equals + 1)));
    }

    PlainProfilePort port;
    if (givenPortIndex) {
        port.portIndex = *givenPortIndex;
    } else {
        const std::optional<int> number = values[0] ? plainNumber(*values[0]) : std::nullopt;
        if (!number) {
            return std::nullopt;
        }
        port.portIndex = *number <= 3 ? *number : kDefaultPortIndex;
    }
    for (std::size_t i = 0; i < kPortCount; ++i) {
        const std::optional<std::string>& device = values[1 + i];
        if (!device || !plainDevice(*device)) {
            return std::nullopt;
        }
        port.devices[i] = device->empty() ? defaultSerialDevice(static_cast<int>(i)) : *device;
    }
    return port;
}

std::optional<std::string> plainProfileFile() {
    std::string folder;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome != nullptr && configHome[0] != '\0') {
        if (!absolute(configHome)) {
            return std::nullopt;
        }
        folder = configHome;
    } else {
        const char* home = std::getenv("HOME");
        if (!absolute(home)) {
            return std::nullopt;
        }
        folder = std::string(home) + "/.config";
    }
    return folder + "/" + kProfileOrganisation + "/" + kProfileApplication + ".conf";
}

std::optional<PlainProfilePort> readPlainProfilePort(std::optional<int> givenPortIndex) {
    const std::optional<std::string> path = plainProfileFile();
    if (!path) {
        return std::nullopt;
    }
    std::ifstream file(*path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        return std::nullopt;
    }
    return plainProfilePort(text, givenPortIndex);
}

}  // namespace axiora
