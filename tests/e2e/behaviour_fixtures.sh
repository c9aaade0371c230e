#!/usr/bin/env bash
# The recorded sessions of tests/fixtures/sessions replay to the events they gave when they were
# recorded, and their screenshots are pixel for pixel the same (fixtures.py). Re-record them with
# tools/record_fixtures.
set -u
source "$(dirname "$0")/lib.bash" "$@"

python3 "$here/fixtures.py" check "$bin" "$out" || fail "the recorded sessions replay otherwise"
finish behaviour_fixtures
