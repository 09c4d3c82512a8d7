#!/usr/bin/env bash
# The thread sanitizer over the tests where threads meet: every Qt test (the windows with their
# exchanges on the line's own thread), the real adapter on pseudo-terminals and the line's owner.
# Only those programs are built (tsan preset), so the step takes minutes, not a whole build.
#   scripts/tsan.sh            build and run them
#   scripts/tsan.sh -R Line    extra arguments go to ctest
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset tsan >/dev/null

targets=(line_owner_test pty_link_test unplug_test)
for test in tests/*/qt/*_qtest.cpp; do
  targets+=("$(basename "$test" .cpp)")
done
cmake --build --preset tsan --target "${targets[@]}"

# The test names ctest knows them by: the Qt test programs, and the cases of the others.
pattern="_qtest|LineOwnerTest|PtyLinkTest|UnplugMonitoringTest|UnplugTransferTest"
ctest --preset tsan -R "$pattern" "$@"
