/*
 * Sets TCP_QUICKACK as a best effort: the result of setsockopt is dropped, so the caller never
 * learns of a failure.
 */
#include "platform/tcp_acknowledgement.h"

#if defined(__linux__)
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace axiora {

void acknowledgeAtOnce(std::intptr_t socket) {
#if defined(__linux__)
    const int on = 1;
    ::setsockopt(static_cast<int>(socket), IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
#else
    static_cast<void>(socket);
#endif
}

}  // namespace axiora
