#!/usr/bin/env bash
# check.sh BIN: each test program in BIN that starts a program of the suite,
# run with that program made unexecutable (/dev/null bound over it in a
# mount namespace of the check's own) beside a bystander process: the
# checks that start the program fail with a message naming it, and the
# bystander lives.  A test that signals a pid it never got (kill() with -1,
# which as root reaches every process) ends the bystander.
#
# Each case runs in a PID namespace of its own as well, so that such a test
# reaches nothing outside it.  Where no mount namespace may be made (a user
# other than root without user namespaces), or without an X server to run
# the checks on, the check is skipped (status 77) and says why.
set -uo pipefail

bin=$(cd "${1:?usage: check.sh BIN}" && pwd) || exit 1

# A test program, the program it starts, the checks that start it.
cases=(
  "orvex_app_tests irix_device_sim RecorderWindow.FramesGoToEachRecorderAndComeBack"
  "orvex_app_tests orvex OrvexProgram.OpensItsWindow"
  "orvex_app_tests orvex_command ScriptCommand.RunsACommandWithoutAWindow"
  "orvex_devices_tests irix_device_sim AccomScsi.AGotoWritesTheCommandBlockAndAFrameReadsItsWindow"
  "orvex_devices_tests scsivideo_simulator SvVtr.AProcessWaitingOnTheSemaphoreWakesAtTheEditStart"
  "orvex_devices_tests orvex_command DevicePaths.AnOrdinaryFileIsRefusedByEveryDevice"
  "platform_irix_tests scsivideo_simulator RecordDevice.RecordsKeepTheirSizeAndRewindsReachTheDevice"
  "examples_tests zamdemo Zamdemo.QOrEscapeEndsItWhereverThePointerRestsInItsWindow"
  "editor_shell_tests brondel LaunchedProgram.OutlivesAnInterruptOfTheEditorsProcessGroup"
  "spots_tests tavspots Spots.ProgramShowsItsWindowAndEndsWithStatusZeroWhenClosed"
  "revo_tests tavrevo RevoProgram.*"
  "ray_tests tavray RayProgram.PanelMissingOrWithoutSceneEndsWithTheMessagesAndStatusZero"
  "roller_tests tavroller RollerProgram.PanelWithoutSceneIsToldAndEndsWithStatusZero"
  "atc_tests atc AtcRun.ClosingAnyWindowEndsWithStatusZero"
  "vrml_tests tavvrml Viewer.CancellingTheFirstFileDialogEndsTheProgram"
  "terrain_tests varnokdemo Varnokdemo.WithoutADisplayEndsWith255AndSaysSo"
  "chemscope_app_tests chemscope ChemscopeProgram.WithoutDisplayReportsItAndEnds255"
  "whole_run_tests whole_run WholeRun.ProgramEndsWithTheRunner"
)

if [ -z "${DISPLAY:-}" ]; then
  echo "skipped: no DISPLAY to run the checks on"
  exit 77
fi
namespace=(unshare --mount --pid --fork --mount-proc --kill-child)
[ "$(id -u)" = 0 ] || namespace=(unshare --user --map-root-user --mount --pid --fork --mount-proc --kill-child)
probe=$(mktemp)
trap 'rm -f "$probe"' EXIT
if ! "${namespace[@]}" mount --bind /dev/null "$probe" 2>/dev/null; then
  echo "skipped: no mount namespace may be made here (${namespace[*]} was refused)"
  exit 77
fi

# The checks' own reports and runner mark are not this test's.
unset GTEST_OUTPUT TEST_PREMATURE_EXIT_FILE

# One case, inside its namespaces: its verdict on standard output.
run_case() {
  local tests=$1 program=$2 filter=$3 log=$4
  mount --bind /dev/null "$program" || { echo "cannot make $program unexecutable"; return 1; }
  sleep 600 &
  local bystander=$!
  "$tests" --gtest_filter="$filter" >"$log" 2>&1
  local status=$?
  local verdict=()
  [ "$status" != 0 ] || verdict+=("its checks passed")
  grep -qF "cannot start $program" "$log" || verdict+=("no message names $program")
  kill -0 "$bystander" 2>/dev/null || verdict+=("the bystander was ended")
  kill "$bystander" 2>/dev/null
  [ ${#verdict[@]} = 0 ] && return 0
  local joined
  printf -v joined '%s; ' "${verdict[@]}"
  echo "${joined%; }"
  return 1
}

failed=0
ran=0
log=$(mktemp)
for entry in "${cases[@]}"; do
  read -r tests program filter <<<"$entry"
  [ -x "$bin/$tests" ] && [ -e "$bin/$program" ] || continue
  ran=$((ran + 1))
  if said=$("${namespace[@]}" bash -c "$(declare -f run_case); run_case \"\$@\"" run_case \
      "$bin/$tests" "$bin/$program" "$filter" "$log"); then
    echo "ok: $tests without $program: $filter fails, naming it; the bystander lives"
  else
    failed=$((failed + 1))
    echo "FAILED: $tests without $program ($filter): $said"
    tail -n 30 "$log" | sed 's/^/    /'
  fi
done
rm -f "$log"
echo "$ran cases, $failed failed"
[ "$ran" -gt 0 ] && [ "$failed" = 0 ]
