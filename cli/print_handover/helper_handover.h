// Handing a run of the tool over to one of its helper programs (axiora-cli-print, axiora-cli-qt),
// found beside the tool or where the package keeps helpers, with the arguments exactly as given.
#pragma once

#include "console.h"
#include "resources/strings.h"

namespace axiora::cli {

// Runs helper `name` (without a system's program suffix) with `argv`'s arguments after its name. On
// POSIX it takes this process's place and this returns only when it could not start; elsewhere it
// returns the helper's exit status. A helper that is missing or does not start is named in the text
// `missing`; one that crashed is reported as a crash. The status to exit with is returned.
int handOverToHelper(const char* name, char** argv, Console& console, TextId missing);

}  // namespace axiora::cli
