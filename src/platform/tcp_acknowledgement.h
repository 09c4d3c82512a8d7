// Acknowledging received TCP data at once. A device server that holds back a small packet until the
// last one is acknowledged (Nagle's rule, the default of most) would otherwise wait for this side's
// delayed acknowledgement, some 40 ms, between the pieces of one reply. Where the system offers no
// such switch, nothing happens.
#pragma once

#include <cstdint>

namespace axiora {

// `socket` is the system's descriptor of a connected TCP socket. The system may fall back to delayed
// acknowledgements after a while, so it is asked again before each wait for data.
void acknowledgeAtOnce(std::intptr_t socket);

}  // namespace axiora
