# Shared by the README's commands: package set-up, the build, private X servers.
# Sourced, not run.

zam_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
zam_build=${ZAM_BUILD_DIR:-$zam_root/build}

zam_log() { printf '== %s\n' "$*" >&2; }

zam_as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the packages of tools/packages.txt that are not there yet.
zam_install_packages() {
  local wanted missing=()
  wanted=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$zam_root/tools/packages.txt" | awk '{print $1}')
  for pkg in $wanted; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  zam_log "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  zam_as_root apt-get update -qq
  zam_as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The test programs are compiled with a precompiled header, which the
# compiler cache takes only when told that the header's macros and the
# time of day do not change what it compiles.
export CCACHE_SLOPPINESS=pch_defines,time_macros

# The two build trees: the plain one, which tools/run uses too, and the
# sanitizer one beside it.  The sanitizer tree is made with clang when it is
# installed, and then holds the fuzzers as well.
zam_sanitize_build=$zam_build-sanitize
zam_sanitizer_compilers() {
  if command -v clang++ >/dev/null 2>&1; then echo "clang clang++"; else echo "cc c++"; fi
}

# zam_configure DIR CC CXX [CMAKE ARGS...]: configures the tree in DIR, made
# with those compilers, with Ninja and ccache when they are installed.  A
# tree made earlier with other compilers or another generator is made again
# from nothing: CMake cannot change either in place.
zam_configure() {
  local dir=$1 cc=$2 cxx=$3; shift 3
  local generator="Unix Makefiles" launcher=()
  command -v ninja >/dev/null 2>&1 && generator=Ninja
  command -v ccache >/dev/null 2>&1 &&
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  if [ -f "$dir/CMakeCache.txt" ]; then
    local had_cxx had_generator
    had_cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$dir/CMakeCache.txt")
    had_generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$dir/CMakeCache.txt")
    if [ "$had_cxx" != "$(command -v "$cxx")" ] || [ "$had_generator" != "$generator" ]; then
      zam_log "making $dir again with $cxx and $generator"
      rm -rf "$dir"
    fi
  fi
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    CC=$cc CXX=$cxx cmake -S "$zam_root" -B "$dir" -G "$generator" "${launcher[@]}" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  else
    cmake "$dir" "$@" >/dev/null
  fi
}

# Warnings are errors under CI, in both trees.
zam_werror() { if [ -n "${CI:-}" ]; then echo ON; else echo OFF; fi; }

# Configures and builds the plain tree; arguments go to cmake --build.
zam_build_plain() {
  zam_configure "$zam_build" cc c++ -DZAM_WERROR="$(zam_werror)" &&
    cmake --build "$zam_build" -j "$(zam_jobs)" "$@"
}

# Configures and builds the sanitizer tree; arguments go to cmake --build.
zam_build_sanitizer() {
  # shellcheck disable=SC2046
  zam_configure "$zam_sanitize_build" $(zam_sanitizer_compilers) -DZAM_SANITIZE=ON \
      -DZAM_WERROR="$(zam_werror)" -DZAM_FUZZ_SECONDS="${ZAM_FUZZ_SECONDS:-20}" &&
    cmake --build "$zam_sanitize_build" -j "$(zam_jobs)" "$@"
}

# Parallel jobs for builds: ZAM_JOBS when set, else every core.
zam_jobs() { echo "${ZAM_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

# Parallel test programs: ZAM_TEST_JOBS when set, else two a core.  A test
# program spends most of its time waiting (for its X server, for a program
# it started, for a window to be drawn), so twice as many as the cores keep
# them busy.
zam_test_jobs() { echo "${ZAM_TEST_JOBS:-$((2 * $(zam_jobs)))}"; }

# Prints the leak suppressions of the sanitizer build: every leaks.supp kept
# beside the tests that meet an outside library's leak, one after another.
zam_sanitizer_suppressions() {
  find "$zam_root/tests" -name leaks.supp -type f -print0 | sort -z | xargs -0 -r cat
}

# Runs the command with the sanitizer build's run-time settings: leak checks
# on, with those suppressions written into the build folder, and UBSan's
# stack traces.  The GL driver's shader cache and its rasteriser run
# threads of their own, which the leak check's stop of the world at exit
# can catch half gone (its tracer then dies of a SIGSEGV after the test
# passed); with no cache and the rasteriser in the drawing thread a test
# process has that one thread, and the tests draw the same.  The tracer's
# walk of the driver's dynamic thread-local storage kills it too, so the
# check leaves thread-local storage out.
zam_sanitizer_env() {
  local dir=$1; shift
  zam_sanitizer_suppressions >"$dir/leaks.supp" || return 1
  MESA_SHADER_CACHE_DISABLE=true \
  LP_NUM_THREADS=0 \
  ASAN_OPTIONS=detect_leaks=1 \
  UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS=suppressions="$dir/leaks.supp":use_tls=0 \
  "$@"
}

# zam_contained COMMAND...: runs the command in a PID namespace of its own,
# with a /proc of its own, where the system allows it: a test that signals
# a wrong process then reaches, at worst, the command's own processes
# (kill(-1) as root would reach every process of the machine).  Root makes
# the namespace directly, another user inside a user namespace that maps
# only that user; where neither may be made, the command runs beside the
# user's other processes.  X servers started outside are reached through
# their sockets all the same.  A command that ends (or whose unshare is
# killed) takes every process of its namespace with it.
zam_contained() {
  local contained=(unshare --pid --fork --mount-proc --kill-child)
  [ "$(id -u)" = 0 ] || contained=(unshare --user --map-current-user --pid --fork --mount-proc --kill-child)
  if "${contained[@]}" true 2>/dev/null; then
    # A shell stays the namespace's first process, which takes no signal
    # it has no handler for, so that the command itself still ends on an
    # interrupt from the terminal.
    "${contained[@]}" -- sh -c '"$@"; exit $?' sh "$@"
  else
    zam_log "no PID namespace may be made here: the tests run beside every process of $(id -un)"
    "$@"
  fi
}

# Starts an Xvfb and prints its display name (":N"); the server's pid goes to
# the file given as first argument.  Further arguments describe the screen.
zam_start_xvfb() {
  local pidfile=$1; shift
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  # -noreset: a server that resets when its last client leaves refuses the
  # connections that arrive meanwhile, which tests opening displays one
  # after another would meet at random.
  Xvfb -displayfd 3 -nolisten tcp -noreset "$@" 3>"$fifo" >/dev/null 2>&1 &
  echo $! >"$pidfile"
  local n
  read -r -t 20 n <"$fifo" || { rm -f "$fifo"; echo "Xvfb did not start" >&2; return 1; }
  rm -f "$fifo"
  echo ":$n"
}

zam_stop_pidfile() {
  [ -f "$1" ] && kill "$(cat "$1")" 2>/dev/null
  rm -f "$1"
}
