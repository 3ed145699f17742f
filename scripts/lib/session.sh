# Sourced by scripts/test and scripts/run: starts what the client and the tests
# need on a machine without a desktop (an X server, a D-Bus session bus, a
# PulseAudio daemon with null sinks) and stops it again on exit.

morkalin_cleanup_pids=()
morkalin_cleanup_dirs=()
morkalin_followed_configs=()

morkalin_cleanup() {
  local pid config
  # The clients go first, and are given a few seconds to quit: a client that
  # loses its X server or its service midway ends without saving its state.
  for config in "${morkalin_followed_configs[@]}"; do
    for pid in $(morkalin_clients_of "$config"); do
      kill "$pid" 2>/dev/null || true
    done
  done
  local i
  for i in $(seq 1 50); do
    morkalin_any_client_left || break
    sleep 0.1
  done
  for pid in "${morkalin_cleanup_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${morkalin_cleanup_pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  if [ -n "${morkalin_pulse_started:-}" ]; then
    pulseaudio --kill 2>/dev/null || true
  fi
  local dir
  for dir in "${morkalin_cleanup_dirs[@]}"; do
    rm -rf "$dir"
  done
}
trap morkalin_cleanup EXIT

morkalin_start_x() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    return 0
  fi
  local n=99
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  # In a session of its own, so that a Ctrl-C in the terminal reaches the
  # client and not the server it draws on; the clean-up stops it last.
  setsid Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp +extension GLX +extension RANDR >/dev/null 2>&1 &
  morkalin_cleanup_pids+=("$!")
  morkalin_x_started=1
  export DISPLAY=":$n"
  local i
  for i in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb did not start on $DISPLAY" >&2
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
  local out
  out=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || return 0
  export DBUS_SESSION_BUS_ADDRESS=$(echo "$out" | sed -n 1p)
  morkalin_cleanup_pids+=("$(echo "$out" | sed -n 2p)")
}

# A PulseAudio daemon for this user with two null sinks: "morkalin_mic" whose
# monitor stands in for the microphone, and "morkalin_out" that the client
# plays into. No sound card is needed.
morkalin_start_pulse() {
  if pactl info >/dev/null 2>&1; then
    return 0
  fi
  pulseaudio --daemonize=yes --exit-idle-time=-1 --disallow-exit -n \
    --load="module-native-protocol-unix" \
    --load="module-null-sink sink_name=morkalin_out" \
    --load="module-null-sink sink_name=morkalin_mic" \
    --load="module-always-sink" >/dev/null 2>&1 || return 0
  morkalin_pulse_started=1
  local i
  for i in $(seq 1 50); do
    pactl info >/dev/null 2>&1 && break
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
  for i in $(seq 1 100); do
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
  local proc comm
  for proc in /proc/[0-9]*; do
    read -r comm 2>/dev/null <"$proc/comm" || continue
    [ "$comm" = morkalin-voice ] || continue
    if tr '\0' '\n' 2>/dev/null <"$proc/environ" | grep -qxF "MORKALIN_CONFIG_DIR=$1"; then
      echo "${proc#/proc/}"
    fi
  done
}

# Whether a client of a followed configuration folder still runs.
morkalin_any_client_left() {
  local config
  for config in "${morkalin_followed_configs[@]}"; do
    [ -z "$(morkalin_clients_of "$config")" ] || return 0
  done
  return 1
}

# Waits while a client of the configuration folder DIR runs; the clean-up
# ends those still running.
morkalin_follow_clients() {
  morkalin_followed_configs+=("$1")
  while [ -n "$(morkalin_clients_of "$1")" ]; do
    sleep 0.5
  done
}

# Writes what a second client needs to join this session (display, runtime
# folder, session bus) to FILE, which goes again at the clean-up.
morkalin_write_session() {
  local file=$1 name
  : >"$file.new"
  for name in DISPLAY XDG_RUNTIME_DIR DBUS_SESSION_BUS_ADDRESS PULSE_SERVER; do
    if [ -n "${!name:-}" ]; then printf 'export %s=%q\n' "$name" "${!name}" >>"$file.new"; fi
  done
  mv "$file.new" "$file"
  morkalin_cleanup_dirs+=("$file")
}
