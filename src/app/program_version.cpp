/*
 * The version comes from the AXIORA_VERSION macro, without which compilation stops; versionLine
 * puts one space before it.
 */
#include "app/program_version.h"

#ifndef AXIORA_VERSION
#error "AXIORA_VERSION is the project's version, set by the build"
#endif

namespace axiora {

std::string_view programVersion() {
    return AXIORA_VERSION;
}

std::string versionLine(std::string_view program) {
    return std::string(program) + " " + std::string(programVersion());
}

}  // namespace axiora
