// A progress line is drawn only on an interactive terminal: never into a file, a pipe or the null
// device (which the Windows C runtime calls a terminal, being a character device).
#include "platform/terminal.h"

#include <gtest/gtest.h>

#include <cstdio>

#ifndef _WIN32
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#endif

namespace axiora {
namespace {

#ifdef _WIN32
constexpr const char* kNullDevice = "NUL";
#else
constexpr const char* kNullDevice = "/dev/null";
#endif

TEST(Terminal, AFileIsNot) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(isTerminal(file));
    std::fclose(file);
}

TEST(Terminal, TheNullDeviceIsNot) {
    std::FILE* device = std::fopen(kNullDevice, "w");
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(isTerminal(device));
    std::fclose(device);
}

#ifndef _WIN32
TEST(Terminal, APseudoTerminalIs) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    std::FILE* terminal = std::fopen(ptsname(master), "w");
    ASSERT_NE(terminal, nullptr);
    EXPECT_TRUE(isTerminal(terminal));
    std::fclose(terminal);
    close(master);
}
#endif

}  // namespace
}  // namespace axiora
