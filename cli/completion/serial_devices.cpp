/*
 * Returns a fixed bash function that gathers device names, keeps those starting with the typed
 * word, and falls back to path completion.
 */
#include "completion/serial_devices.h"

namespace axiora::cli {

std::string serialDevicesFunction() {
    // Bash leaves a glob without matches as literal text, so each name is tested with -e, or by
    // reading its type file, before it is added. The path fallback needs a non-empty word, so an
    // empty one with no devices offers nothing.
    return "_axiora_serial_devices() {  # the serial devices there are, for the word typed\n"
           "    local dev=${_axiora_dev:-/dev} sys=${_axiora_sys:-/sys} device found=()\n"
           "    for device in \"$dev\"/ttyUSB* \"$dev\"/ttyACM*; do\n"
           "        [[ -e $device ]] && found+=(\"$device\")\n"
           "    done\n"
           "    for device in \"$sys\"/class/tty/ttyS*; do\n"
           "        [[ -r $device/type && $(<\"$device/type\") != 0 ]] && found+=(\"$dev/${device##*/}\")\n"
           "    done\n"
           "    if [[ $cur == \"$dev\"/pts/* ]]; then\n"
           "        for device in \"$dev\"/pts/[0-9]*; do\n"
           "            [[ -e $device ]] && found+=(\"$device\")\n"
           "        done\n"
           "    fi\n"
           "    COMPREPLY=()\n"
           "    for device in \"${found[@]}\"; do\n"
           "        [[ $device == \"$cur\"* ]] && COMPREPLY+=(\"$device\")\n"
           "    done\n"
           "    if ((${#COMPREPLY[@]} == 0)) && [[ -n $cur ]]; then\n"
           "        local IFS=$'\\n'\n"
           "        compopt -o filenames 2>/dev/null\n"
           "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
           "    fi\n"
           "}\n";
}

}  // namespace axiora::cli
