# Shared by the tests that play the level solutions the build made (through replay_lib.bash):
# test_lib.bash (WORK, SOLUTIONS, fresh_data, run_headless) with the headless program required.
# Sourced, not run.
# shellcheck source=test_lib.bash
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.bash"
built HEADLESS
