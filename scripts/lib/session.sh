# Sourced by scripts/test and scripts/run: starts what the client and the tests
# need on a machine without a desktop (an X server, a D-Bus session bus, a
# PulseAudio daemon with null sinks) and stops it again on exit.

morkalin_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
morkalin_cleanup_pids=()
morkalin_cleanup_dirs=()

# Every process a run starts carries the run's id in its environment, and so
# does whatever that process starts in turn (a server's own children, a
# client's new copy of itself): the clean-up finds them all by it, also those
# whose start a Ctrl-C cut short before their process id was known. A run
# that starts the servers is their session; a run that joins it (scripts/run
# --second) carries the session's id beside its own.
export MORKALIN_RUN_ID="$$.${EPOCHREALTIME/[.,]/}"
export MORKALIN_RUN_SESSION=$MORKALIN_RUN_ID

# The processes whose environment holds the line ENTRY, but this shell and
# those already gone.
morkalin_processes_with() {
  local file pid
  for file in $(grep -lszxF -- "$1" /proc/[0-9]*/environ); do
    pid=${file#/proc/}
    pid=${pid%/environ}
    if [ "$pid" != "$$" ] && [ "$pid" != "$BASHPID" ] && [ -e "/proc/$pid" ]; then echo "$pid"; fi
  done
}

# The clients among the processes whose environment holds ENTRY.
morkalin_clients_with() {
  local pid comm
  for pid in $(morkalin_processes_with "$1"); do
    read -r comm 2>/dev/null <"/proc/$pid/comm" || continue
    if [ "$comm" = morkalin-voice ]; then echo "$pid"; fi
  done
}

# The clients this run has to end before what they run on: its own and, in
# the run that started the session's servers, those that joined it.
morkalin_own_clients() {
  if [ "$MORKALIN_RUN_SESSION" = "$MORKALIN_RUN_ID" ]; then
    morkalin_clients_with "MORKALIN_RUN_SESSION=$MORKALIN_RUN_SESSION"
  else
    morkalin_clients_with "MORKALIN_RUN_ID=$MORKALIN_RUN_ID"
  fi
}

# Sends PIDS... a TERM and waits up to 5 s for them to end.
morkalin_end() {
  local pid i left
  [ $# -gt 0 ] || return 0
  kill "$@" 2>/dev/null || true
  for i in $(seq 1 50); do
    left=0
    for pid in "$@"; do
      if kill -0 "$pid" 2>/dev/null && [ "$(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null)" != Z ]; then left=1; fi
    done
    [ "$left" = 1 ] || return 0
    sleep 0.1
  done
  return 1
}

morkalin_cleanup() {
  local pid
  # A second Ctrl-C does not cut the clean-up short: it lasts seconds.
  trap '' INT
  # No second client joins a session that ends, and one whose client ends
  # now learns that the session is ending (scripts/run).
  if [ -n "${morkalin_session_file:-}" ]; then rm -f "$morkalin_session_file"; fi
  morkalin_unmark_starting
  # The clients go first, and are given a few seconds to quit, the clients
  # that joined this run's session with them: a client that loses its X
  # server or its service midway ends without saving its state.
  # shellcheck disable=SC2046
  morkalin_end $(morkalin_own_clients) || true
  for pid in "${morkalin_cleanup_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${morkalin_cleanup_pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  # Then whatever else of this run is left: the servers, and what they started.
  local left
  left=$(morkalin_processes_with "MORKALIN_RUN_ID=$MORKALIN_RUN_ID")
  # shellcheck disable=SC2086
  if [ -n "$left" ] && ! morkalin_end $left; then
    # shellcheck disable=SC2086
    kill -KILL $left 2>/dev/null || true
  fi
  local dir
  for dir in "${morkalin_cleanup_dirs[@]}"; do
    rm -rf "$dir"
  done
}
trap morkalin_cleanup EXIT

# The normal build folder, configured one way for scripts/run and
# scripts/test alike, so that neither undoes the other (a reconfigure with
# other flags recompiles the whole tree): RelWithDebInfo with line tables
# only, kept beside the objects (-gsplit-dwarf, which gdb reads) rather than
# in each of its programs; a new compiler warning in the project's own code
# an error; the stand-in's signing key trusted beside the release key, so
# that the stand-in's update installs (a build for release does not).
morkalin_build_options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORKALIN_WERROR=ON
  -DMORKALIN_TRUST_STANDIN_KEY=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -gsplit-dwarf -DNDEBUG")

# Whether the build folder BUILD is configured with those options.
morkalin_build_configured() {
  local cache=$1/CMakeCache.txt option name value
  [ -f "$1/build.ninja" ] && [ -f "$cache" ] || return 1
  for option in "${morkalin_build_options[@]}"; do
    case $option in -D*) ;; *) continue ;; esac
    name=${option#-D}
    value=${name#*=}
    name=${name%%=*}
    awk -v name="$name" -v value="$value" '
      { at = index($0, "="); key = substr($0, 1, at - 1); sub(/:.*/, "", key) }
      key == name { found = substr($0, at + 1) == value }
      END { exit !found }' "$cache" || return 1
  done
}

# While a run starts (the loops below that wait for its servers), it reads
# files with read and counts in the shell itself, with no command
# substitution: bash takes an INT that comes as it collects a substitution's
# child ($(...)) as seen, and neither runs the INT trap nor ends, so a Ctrl-C
# then was lost and the run went on starting its servers and its client.

# Whether the X server of display N is the one started as PID: the one whose
# number its lock file holds (setsid may have started it as a child). A
# server of another run on the same number answers through the socket file
# in /tmp even from another network namespace, and this one's, which lost
# the lock to it, is still on its way out.
morkalin_x_server_is() {
  local owner='' stat=''
  read -r owner 2>/dev/null <"/tmp/.X$1-lock" || true
  [[ $owner =~ ^[0-9]+$ ]] && kill -0 "$2" 2>/dev/null || return 1
  [ "$owner" = "$2" ] && return 0
  # The parent's id, the field after the name and the state.
  read -r stat 2>/dev/null <"/proc/$owner/stat" || true
  stat=${stat##*) }
  stat=${stat#* }
  [ "${stat%% *}" = "$2" ]
}

morkalin_start_x() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    return 0
  fi
  # The first display number with neither a socket nor a lock. Two runs that
  # start at once may pick the same; the server's lock file lets one of them
  # have it, and the other takes the next. (A server that picks its own number
  # looks only at the sockets of its own network namespace.)
  local n=99 pid i
  while [ "$n" -lt 200 ]; do
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    # In a session of its own, so that a Ctrl-C in the terminal reaches the
    # client and not the server it draws on. Wide enough for two clients'
    # windows (1280 wide) side by side.
    setsid Xvfb ":$n" -screen 0 2580x1080x24 -nolisten tcp +extension GLX +extension RANDR >/dev/null 2>&1 &
    pid=$!
    # Up to 30 s, as the bus and the sound server below: on a loaded machine
    # a server's start takes seconds (the X server compiles its keymap).
    for ((i = 1; i <= 300; i++)); do
      if morkalin_x_server_is "$n" "$pid" && DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
        morkalin_x_started=1
        export DISPLAY=":$n"
        return 0
      fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    n=$((n + 1))
  done
  echo "Xvfb did not start" >&2
  return 1
}

morkalin_start_runtime_dir() {
  if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -w "${XDG_RUNTIME_DIR}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d /tmp/morkalin-runtime.XXXXXX)
    chmod 700 "$XDG_RUNTIME_DIR"
    morkalin_cleanup_dirs+=("$XDG_RUNTIME_DIR")
    export XDG_RUNTIME_DIR
  fi
}

morkalin_start_dbus() {
  if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    return 0
  fi
  # At an address of the run's own, so nothing has to be read back from a
  # daemon that forked away; in a session of its own, like the X server.
  # It starts none of the machine's services (scripts/lib/session-bus.conf):
  # a desktop's keyring started on it showed a password dialog over the
  # client. MORKALIN_BUS_SERVICES names a folder of service files of the
  # run's own (a test's fake keyring), the only ones it may start.
  local dir i pid
  dir=$(mktemp -d /tmp/morkalin-bus.XXXXXX)
  morkalin_cleanup_dirs+=("$dir")
  {
    printf '<busconfig>\n  <include>%s</include>\n' "$morkalin_root/scripts/lib/session-bus.conf"
    if [ -n "${MORKALIN_BUS_SERVICES:-}" ]; then printf '  <servicedir>%s</servicedir>\n' "$MORKALIN_BUS_SERVICES"; fi
    printf '</busconfig>\n'
  } >"$dir/bus.conf"
  setsid dbus-daemon --config-file="$dir/bus.conf" --nofork --nopidfile --address="unix:path=$dir/bus" >"$dir/log" 2>&1 &
  pid=$!
  # A run does not go on without its bus: with none, the client and the
  # sound server each had libdbus start a bus of its own through the X
  # display (dbus-launch), and hung there (no window, no sound server).
  for ((i = 1; i <= 600; i++)); do
    if [ -S "$dir/bus" ]; then
      export DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/bus"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "the session bus did not start:" >&2
  cat "$dir/log" >&2
  return 1
}

# A PulseAudio daemon for this user with two null sinks: "morkalin_mic" whose
# monitor stands in for the microphone, and "morkalin_out" that the client
# plays into. No sound card is needed. It does not fork away: the run's
# clean-up ends it with the rest.
morkalin_start_pulse() {
  if pactl info >/dev/null 2>&1; then
    return 0
  fi
  setsid pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit -n \
    --load="module-native-protocol-unix" \
    --load="module-null-sink sink_name=morkalin_out" \
    --load="module-null-sink sink_name=morkalin_mic" \
    --load="module-always-sink" >/dev/null 2>&1 &
  local pid=$! i
  for ((i = 1; i <= 300; i++)); do
    pactl info >/dev/null 2>&1 && break
    if ! kill -0 "$pid" 2>/dev/null || [ "$i" = 300 ]; then
      echo "the sound server did not start: the client runs without sound" >&2
      return 0
    fi
    sleep 0.1
  done
  pactl set-default-sink morkalin_out >/dev/null 2>&1 || true
  pactl set-default-source morkalin_mic.monitor >/dev/null 2>&1 || true
}

# Whether something on this machine already listens on the loopback port.
morkalin_port_busy() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# Waits until the stand-in process PID answers at SITE; fails as soon as it
# has ended, or after 10 s.
morkalin_wait_for_standin() {
  local pid=$1 site=$2 i
  for ((i = 1; i <= 100; i++)); do
    kill -0 "$pid" 2>/dev/null || return 1
    curl -fs -o /dev/null "$site/api/status" && return 0
    sleep 0.1
  done
  return 1
}

# The processes of the client running with the configuration folder DIR:
# the one a run started, and a copy that one started of itself (an installed
# update, a change of renderer), which runs in a session of its own. Found by
# name and by the folder in their environment.
morkalin_clients_of() {
  morkalin_clients_with "MORKALIN_CONFIG_DIR=$1"
}

# The clients of the configuration folder DIR that this run started, and the
# copies they started of themselves.
morkalin_run_clients_of() {
  local pid
  for pid in $(morkalin_clients_of "$1"); do
    if grep -qszxF -- "MORKALIN_RUN_ID=$MORKALIN_RUN_ID" "/proc/$pid/environ"; then echo "$pid"; fi
  done
}

# Waits while a client of the configuration folder DIR that this run started
# runs; the clean-up ends those still running.
morkalin_follow_clients() {
  while [ -n "$(morkalin_run_clients_of "$1")" ]; do
    sleep 0.5
  done
}

# Says that this run is starting the session of FILE, until it writes FILE
# (or ends): FILE.starting holds the process id of its shell, so that a
# second client started meanwhile waits for the session instead of finding
# none. A run started beside one that is starting leaves that one's mark
# (it stops at the busy port).
morkalin_mark_starting() {
  local starter
  starter=$(cat "$1.starting" 2>/dev/null) || true
  if [ -n "$starter" ] && kill -0 "$starter" 2>/dev/null; then return 0; fi
  morkalin_starting_file=$1.starting
  echo "$$" >"$morkalin_starting_file.$$"
  mv "$morkalin_starting_file.$$" "$morkalin_starting_file"
}
morkalin_unmark_starting() {
  if [ -n "${morkalin_starting_file:-}" ] && [ "$(cat "$morkalin_starting_file" 2>/dev/null)" = "$$" ]; then
    rm -f "$morkalin_starting_file"
  fi
  morkalin_starting_file=
}

# Waits while a run that is still running starts the session of FILE; fails
# when no run starts it (none, or the one that did has ended).
morkalin_wait_for_session() {
  local file=$1 starter said=0
  while [ ! -r "$file" ]; do
    starter=
    read -r starter 2>/dev/null <"$file.starting" || [ -e "$file.starting" ] || return 1
    [ -n "$starter" ] && kill -0 "$starter" 2>/dev/null || return 1
    if [ "$said" = 0 ]; then
      echo "scripts/run --second: the first scripts/run is still starting; waiting for it"
      said=1
    fi
    sleep 0.2
  done
}

# Writes what a second client needs to join this session (display, runtime
# folder, session bus, the session's id) to FILE, which goes again at the
# clean-up.
morkalin_write_session() {
  local file=$1 name
  : >"$file.new"
  for name in DISPLAY XDG_RUNTIME_DIR DBUS_SESSION_BUS_ADDRESS PULSE_SERVER MORKALIN_RUN_SESSION; do
    if [ -n "${!name:-}" ]; then printf 'export %s=%q\n' "$name" "${!name}" >>"$file.new"; fi
  done
  mv "$file.new" "$file"
  morkalin_session_file=$file
  morkalin_unmark_starting
}
