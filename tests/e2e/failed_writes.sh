#!/usr/bin/env bash
# No write the game fails at destroys what stood at its path: a screenshot, a dump, a recording and
# the events file onto a full file system, past a limit on file sizes and onto /dev/full each fail
# naming the reason, and leave the earlier file (or the device) as it was, with nothing beside it.
set -u
source "$(dirname "$0")/lib.bash" "$@"
opts=(--headless --wall-clock 1700000000 --data-dir "$out/data" --promo-server http://127.0.0.1:9)
printf 'wait 50\n' >"$out/wait.txt"

# attempt KIND TARGET REASON [LAUNCHER...]: the game writes KIND (screenshot, dump, recording or
# events) to TARGET, started through LAUNCHER; it must fail saying REASON and change nothing there.
attempt() {
  local kind=$1 target=$2 reason=$3
  shift 3
  local dir listing content="" args want said rc
  dir=$(dirname "$target")
  listing=$(ls -A "$dir" 2>/dev/null)
  [ -f "$target" ] && content=$(cat "$target")
  case $kind in
    screenshot | dump)
      printf 'wait 50\n%s %s\n' "$kind" "$target" >"$out/$kind.txt"
      args=(--script "$out/$kind.txt") want=1
      said="could not $([ "$kind" = dump ] && echo write || echo save) $target: $reason" ;;
    recording)
      args=(--script "$out/wait.txt" --record "$target") want=2 said="cannot write the recording $target ($reason)" ;;
    events)
      args=(--script "$out/wait.txt" --events "$target") want=2 said="cannot write the events file $target ($reason)" ;;
  esac
  # Console lines go through a pipe: a limit on file sizes holds for the game's stderr too.
  "$@" "$bin" "${opts[@]}" "${args[@]}" 2>&1 >/dev/null | cat >"$out/$kind.err"
  rc=${PIPESTATUS[0]}
  [ "$rc" -eq "$want" ] || fail "$kind onto $target exited $rc, not $want"
  grep -qF -- "$said" "$out/$kind.err" || { fail "$kind onto $target did not say: $said"; cat "$out/$kind.err"; }
  if [ "$dir" != /dev ]; then
    [ "$(ls -A "$dir" 2>/dev/null)" = "$listing" ] || fail "$kind onto $target changed its folder: $(ls -A "$dir")"
  fi
  if [ -f "$target" ]; then
    [ "$(cat "$target")" = "$content" ] || fail "$kind onto $target changed what it held"
  fi
}
kinds=(screenshot dump recording events)

# Past a limit on file sizes (ulimit -f): every write fails as on a full disk.
mkdir -p "$out/limit"
for kind in "${kinds[@]}"; do
  echo "an earlier $kind" >"$out/limit/$kind.out"
  attempt "$kind" "$out/limit/$kind.out" "File too large" prlimit --fsize=0
done

# A device that refuses every write stays the device.
for kind in "${kinds[@]}"; do
  attempt "$kind" /dev/full "No space left on device"
  if [ ! -c /dev/full ]; then
    fail "$kind onto /dev/full replaced the device"
    # Put it back, so that nothing else on this machine finds a file there.
    [ "$(id -u)" -eq 0 ] && rm -f /dev/full && mknod -m 666 /dev/full c 1 7
  fi
done

# A full file system: a 64 KiB tmpfs, filled, in a mount namespace of this test's own.
full_disk() {
  mount -t tmpfs -o size=64k tmpfs "$out/full" || exit 77
  for kind in "${kinds[@]}"; do echo "an earlier $kind" >"$out/full/$kind.out"; done
  head -c 1M /dev/zero >"$out/full/filler" 2>/dev/null
  for kind in "${kinds[@]}"; do attempt "$kind" "$out/full/$kind.out" "No space left on device"; done
  exit "$failures"
}
mkdir -p "$out/full"
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped the full file system: mounting one needs root"
else
  export bin out failures
  export -f full_disk attempt fail
  unshare -m bash -c "$(declare -p kinds opts); full_disk"
  rc=$?
  if [ $rc -eq 77 ]; then
    echo "skipped the full file system: no tmpfs could be mounted here"
  else
    failures=$rc
  fi
fi
finish failed_writes
