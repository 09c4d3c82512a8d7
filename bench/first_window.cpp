// Start-up to the first window, as the X server sees it: connects to a display, asks the server to
// report every window mapped on its root (the top-level windows, with no window manager), starts the
// program, and takes the moment the server's first MapNotify arrives. Then waits a second, reads the
// program's resident memory, and ends it.
//
//   first_window PROGRAM [ARGUMENTS...]     (DISPLAY names the server)
//   prints: "<ms to the first mapped window> <resident KiB one second later> <the window's title>"
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

extern char** environ;

namespace {

using Steady = std::chrono::steady_clock;

// xcb allocates replies and events with malloc and leaves them to the caller, so they have to go
// back through free, not delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// Asks the server for the atom's number and waits for the answer. The 0 (only_if_exists) lets the
// server create the atom if no client has used the name yet.
xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Takes the property whatever its type. The length limit counts 32-bit units, so 1024 allows 4096
// bytes. The value has no terminating null, which is why its length is passed on; a window without
// the property gives an empty string.
std::string textProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr));
    if (!reply) {
        return {};
    }
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

// Finds the line that begins with "VmRSS:" and converts what follows; atol skips the blanks and
// stops at the unit, so "VmRSS:  5120 kB" gives 5120. The result is -1 when the process is gone or
// has no such line.
long residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_window PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "first_window: cannot connect to the display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Has to be in force before the program starts, or its first window could be mapped
    // unreported.
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    // Fetched before the clock starts, to keep this round trip out of the measured time. The
    // server handles a client's requests in order, so its reply also means the event mask above
    // has been dealt with.
    const xcb_atom_t netName = atomNamed(connection, "_NET_WM_NAME");
    xcb_flush(connection);

    const Steady::time_point start = Steady::now();
    pid_t pid = -1;
    // No search through PATH takes place, so argv[1] must be a usable path. The child's own
    // argument list starts at that same entry.
    if (posix_spawn(&pid, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
        std::fprintf(stderr, "first_window: cannot start %s\n", argv[1]);
        return 1;
    }
    double shownMs = -1;
    std::string title;
    const int fd = xcb_get_file_descriptor(connection);
    while (shownMs < 0 && std::chrono::duration<double>(Steady::now() - start).count() < 20.0) {
        // Waits at most 100 ms at a time, so that the 20 s limit and the program's early end are
        // noticed without any event.
        pollfd events{fd, POLLIN, 0};
        ::poll(&events, 1, 100);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            // Frees the event on each way out of this pass, the continue included.
            const Reply<xcb_generic_event_t> owned(event);
            const Steady::time_point at = Steady::now();
            // The top bit only marks events that another client sent, so it is masked off before
            // the comparison.
            if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY) {
                continue;
            }
            const auto* mapped = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            // Uses the time taken before the title is asked for, so that request does not count.
            shownMs = std::chrono::duration<double, std::milli>(at - start).count();
            title = textProperty(connection, mapped->window, netName);
            break;
        }
        if (xcb_connection_has_error(connection) != 0 || waitpid(pid, nullptr, WNOHANG) == pid) {
            break;
        }
    }
    long rss = -1;
    if (shownMs >= 0) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        rss = residentKiB(pid);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(connection);
    if (shownMs < 0) {
        std::fprintf(stderr, "first_window: no window mapped within 20 s\n");
        return 1;
    }
    std::printf("%.1f %ld %s\n", shownMs, rss, title.c_str());
    return 0;
}
