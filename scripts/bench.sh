#!/usr/bin/env bash
# Side-by-side benchmark: OrvelIRC (the real program under Xvfb, channel window shown), irssi
# (under tmux, no logging), weechat-headless, and the desktop clients HexChat and
# Konversation (under Xvfb with the openbox window manager, run as an ordinary user, set up
# by config files written here: no logging, sounds, notifications, spell check or outgoing
# throttle), each against its own scripted loopback server (bench/flood_server.cpp) with
# the same seeded traffic. Every measurement runs in
# rounds; each round measures every client once, one after the other, so a change in the
# machine's load touches all of them alike. It prints the load average at the start and the
# end, min / median / max over the rounds for each client, and OrvelIRC's ratio to each
# other client taken within each round.
#
# Usage: scripts/bench.sh [--program PATH] [--base PATH] [--rounds N] [--lines N] [--nicks N]
#                         [--join-nicks N] [--big-join-nicks N] [--idle S] [--long-lines N]
#                         [--quick]
#   --program     the orvelirc binary to measure (default: this tree's build)
#   --base        another orvelirc binary measured beside it in the same rounds (an
#                 earlier commit's build), shown as "OrvelIRC base"
#   --big-join-nicks  names in the big join runs (default 200000; 0: none)
#   --rounds      rounds of every measurement (default 3, at least 3)
#   --lines       flood lines of the side-by-side runs (default 100000)
#   --nicks       names in the flooded channel (default 200)
#   --join-nicks  names in the join runs (default 10000)
#   --idle        seconds of the idle runs (default 60)
#   --long-lines  lines of OrvelIRC's memory run (default 1000000; 0: none)
#   --quick       OrvelIRC alone, 10 s idle, no memory run (a smoke test, not figures)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
program="$here/build/bin/orvelirc"
base=""
big_join_nicks=200000
rounds=3
lines=100000
nicks=200
join_nicks=10000
idle=60
long_lines=1000000
quick=no
while [ $# -gt 0 ]; do
  case "$1" in
    --program) program="$(realpath "$2")"; shift 2 ;;
    --base) base="$(realpath "$2")"; shift 2 ;;
    --big-join-nicks) big_join_nicks="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    --lines) lines="$2"; shift 2 ;;
    --nicks) nicks="$2"; shift 2 ;;
    --join-nicks) join_nicks="$2"; shift 2 ;;
    --idle) idle="$2"; shift 2 ;;
    --long-lines) long_lines="$2"; shift 2 ;;
    --quick) quick=yes; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
if [ "$quick" = yes ]; then
  idle=10
else
  [ "$rounds" -ge 3 ] || { echo "--rounds: at least 3" >&2; exit 2; }
fi

bash "$here/scripts/setup.sh" irssi weechat-headless tmux xdotool hexchat konversation openbox at-spi2-core \
  libatk-adaptor dbus >/dev/null
server_bin="$here/build/bench_flood_server"
window_bin="$here/build/bench_first_window"

work="$(mktemp -d /tmp/orvelbench.XXXXXX)"
chmod 755 "$work"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# No desktop session: every client starts the same way, with no session bus to talk to,
# except where a run gives it one (the desktop idle run; the desktop clients, which need one).
unset DBUS_SESSION_BUS_ADDRESS
pids=()
tmux_socket="orvelbench$$"
# The desktop clients run as an ordinary user (HexChat stops at a dialog when run as root).
bench_user=orvelbench
id "$bench_user" >/dev/null 2>&1 || useradd --create-home --shell /bin/sh "$bench_user"
bench_uid="$(id -u "$bench_user")"
bench_gid="$(id -g "$bench_user")"
# A command word, not a function: a client started in the background is then the process
# whose id is taken.
as_user=(setpriv --reuid="$bench_uid" --regid="$bench_gid" --init-groups)
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  tmux -L "$tmux_socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
export DISPLAY=":$display"
# A window manager, as on a desktop; stopped only for the start-up measurement.
wm_pid=""
start_wm() {
  [ -n "$wm_pid" ] && return
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  pids+=("$wm_pid")
  sleep 0.5
}
stop_wm() {
  [ -z "$wm_pid" ] && return
  kill "$wm_pid" 2>/dev/null || true
  wait "$wm_pid" 2>/dev/null || true
  wm_pid=""
}

# session_bus RUN USER A11Y: a D-Bus session bus of the run's own, started as that user
# (root or the bench user), its address in $work/RUN.bus; with A11Y "yes" the accessibility
# bus is switched on, as on a desktop whose user has a screen reader.
session_bus() {
  local run="$1" user="$2" a11y="$3"
  local wrap=()
  [ "$user" = "$bench_user" ] && wrap=("${as_user[@]}")
  local rt="$work/$run.runtime"
  mkdir -p "$rt"
  chmod 700 "$rt"
  [ "$user" = "$bench_user" ] && chown "$bench_uid:$bench_gid" "$rt"
  "${wrap[@]}" env XDG_RUNTIME_DIR="$rt" dbus-daemon --session --fork --print-address=1 --print-pid=1 \
    >"$work/$run.busout" 2>/dev/null
  head -1 "$work/$run.busout" >"$work/$run.bus"
  pids+=("$(sed -n 2p "$work/$run.busout")")
  if [ "$a11y" = yes ]; then
    "${wrap[@]}" env XDG_RUNTIME_DIR="$rt" DBUS_SESSION_BUS_ADDRESS="$(cat "$work/$run.bus")" dbus-send --session \
      --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
      string:IsEnabled variant:boolean:true >/dev/null 2>&1 || true
  fi
}
# The environment a run's client starts in, a NAME=VALUE a line: its bus when it has one,
# and the toolkits' accessibility on when the run is a desktop one.
client_env() {
  local run="$1"
  if [ -s "$work/$run.bus" ]; then
    echo "DBUS_SESSION_BUS_ADDRESS=$(cat "$work/$run.bus")"
    echo "XDG_RUNTIME_DIR=$work/$run.runtime"
  fi
  if [ -e "$work/$run.desktop" ]; then
    echo QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    echo GTK_MODULES=gail:atk-bridge
  fi
  return 0
}

# Waits until the file holds a line starting with the text; fails after the seconds given.
wait_for() {
  local file="$1" text="$2" seconds="$3"
  local end=$((SECONDS + seconds))
  while ! grep -q "^$text" "$file" 2>/dev/null; do
    [ $SECONDS -ge $end ] && return 1
    sleep 0.02
  done
}
value() { grep "^$2 " "$1" 2>/dev/null | tail -1 | cut -d' ' -f2; }

# start_server RUN ARGS...: a scripted server for one run; its output goes to $work/RUN.out
# and the client's process id is to be written to $work/RUN.pid.
start_server() {
  local run="$1"
  shift
  "$server_bin" --port 0 --pidfile "$work/$run.pid" "$@" >"$work/$run.out" 2>&1 &
  pids+=($!)
  echo $! >"$work/$run.server"
  wait_for "$work/$run.out" listening 10 || { echo "the benchmark server did not start" >&2; exit 1; }
}
port_of() { value "$work/$1.out" listening; }

# OrvelIRC's working folder: the shipped files and the settings that connect at start.
orvel_folder() {
  local dir="$work/orvel-$1"
  mkdir -p "$dir"
  cp "$here"/data/* "$dir"/
  set_msg() { printf '%s\r\n' "$2" >"$dir/$1.msg"; }
  set_msg server 127.0.0.1
  set_msg port "$2"
  set_msg nick benchme
  set_msg altnick benchme_
  set_msg email bench@localhost
  set_msg realname "Bench Mark"
  set_msg cos "$3"
  set_msg splash no
  set_msg indata no
  set_msg auto no
  echo "$dir"
}

start_orvel() { start_orvel_build "$1" "$program"; }
start_orvelbase() { start_orvel_build "$1" "$base"; }
start_orvel_build() {
  local run="$1" binary="$2"
  local dir
  dir="$(orvel_folder "$run" "$(port_of "$run")" yes)"
  if [ -e "$work/$run.desktop" ]; then session_bus "$run" root yes; fi
  mapfile -t env_extra < <(client_env "$run")
  (cd "$dir" && exec env HOME="$dir" ORVELIRC_HOME="$dir" "${env_extra[@]}" "$binary") >"$work/$run.log" 2>&1 &
  pids+=($!)
  echo $! >"$work/$run.pid"
  wait_for "$work/$run.out" registered 20 || { echo "OrvelIRC did not register" >&2; cat "$work/$run.out" >&2; exit 1; }
  # The server window's command line has the focus at start: join as a user would. The
  # frame gets the keyboard first: activated where a window manager runs, focused where
  # none does. Another OrvelIRC may run beside it: its own window is the one.
  local win
  win="$(xdotool search --sync --onlyvisible --pid "$(cat "$work/$run.pid")" --name '^OrvelIRC$' | sed -n 1p)"
  # A window manager may still be taking the window on when it is first seen: the keyboard
  # is asked for again until the window has it, and the line typed again until it arrives.
  local try
  for try in 1 2 3; do
    for _ in $(seq 40); do
      if [ -n "$wm_pid" ]; then xdotool windowactivate "$win" 2>/dev/null || true
      else xdotool windowfocus "$win" 2>/dev/null || true; fi
      sleep 0.1
      [ "$(xdotool getwindowfocus 2>/dev/null)" = "$win" ] && break
    done
    xdotool type --delay 2 "/JOIN #bench"
    xdotool key Return
    # Joined before anything else starts and takes the keyboard.
    wait_for "$work/$run.out" '\(join_ms\|error\)' 30 && break
  done
  # A run whose join never came gets no figure; the others go on.
  return 0
}

start_irssi() {
  local run="$1"
  local dir="$work/irssi-$run"
  mkdir -p "$dir"
  cat >"$dir/config" <<EOF
servers = ( { address = "127.0.0.1"; chatnet = "bench"; port = "$(port_of "$run")"; autoconnect = "yes"; } );
chatnets = { bench = { type = "IRC"; }; };
channels = ( { name = "#bench"; chatnet = "bench"; autojoin = "yes"; } );
settings = {
  core = { real_name = "Bench Mark"; user_name = "bench"; nick = "benchme"; };
  "fe-common/core" = { autolog = "no"; };
};
EOF
  if [ -e "$work/$run.desktop" ]; then session_bus "$run" root yes; fi
  tmux -L "$tmux_socket" new-session -d -s "$run" -x 160 -y 48 "exec env $(client_env "$run" | tr '\n' ' ') irssi --home=$dir"
  tmux -L "$tmux_socket" list-panes -t "$run" -F '#{pane_pid}' | head -1 >"$work/$run.pid"
  pids+=("$(cat "$work/$run.pid")")
}

start_weechat() {
  local run="$1"
  local dir="$work/weechat-$run"
  mkdir -p "$dir"
  if [ -e "$work/$run.desktop" ]; then session_bus "$run" root yes; fi
  mapfile -t env_extra < <(client_env "$run")
  env "${env_extra[@]}" weechat-headless --dir "$dir" --run-command "/plugin unload logger;/server add bench 127.0.0.1/$(port_of "$run");/set irc.server.bench.nicks benchme;/set irc.server.bench.autojoin #bench;/set irc.server.bench.capabilities \"\";/connect bench" >"$work/$run.log" 2>&1 &
  pids+=($!)
  echo $! >"$work/$run.pid"
}

# HexChat: its config folder with the global user and the settings that keep it quiet; the
# server, port and channel come as an irc:// address, connected to at start.
start_hexchat() {
  local run="$1"
  local dir="$work/hexchat-$run"
  mkdir -p "$dir"
  cat >"$dir/hexchat.conf" <<EOF
version = 2.16.1
irc_nick1 = benchme
irc_nick2 = benchme_
irc_nick3 = benchme__
irc_user_name = bench
irc_real_name = Bench Mark
irc_logging = 0
irc_who_join = 0
net_throttle = 0
identd_server = 0
gui_slist_skip = 1
gui_join_dialog = 0
gui_quit_dialog = 0
gui_tray = 0
gui_tray_flags = 0
gui_input_spell = 0
input_beep_hilight = 0
input_beep_msg = 0
input_beep_chans = 0
input_balloon_chans = 0
input_balloon_hilight = 0
input_balloon_priv = 0
input_flash_chans = 0
input_flash_hilight = 0
input_flash_priv = 0
input_tray_chans = 0
input_tray_hilight = 0
input_tray_priv = 0
text_replay = 0
url_grabber = 0
EOF
  : >"$dir/sound.conf"
  chown -R "$bench_uid:$bench_gid" "$dir"
  session_bus "$run" "$bench_user" "$([ -e "$work/$run.desktop" ] && echo yes || echo no)"
  mapfile -t env_extra < <(client_env "$run")
  "${as_user[@]}" env HOME="$dir" XDG_CONFIG_HOME="$dir" "${env_extra[@]}" hexchat --no-plugins -a -d "$dir" \
    "irc://127.0.0.1:$(port_of "$run")/#bench" >"$work/$run.log" 2>&1 &
  pids+=($!)
  echo $! >"$work/$run.pid"
}

# Konversation: its settings file keeps it quiet and its send queues unthrottled; server,
# port, nick and channel come on its command line.
start_konversation() {
  local run="$1"
  local dir="$work/konversation-$run"
  mkdir -p "$dir/config"
  cat >"$dir/config/konversationrc" <<EOF
[General Options]
ShowTrayIcon=false
TrayNotify=false
TrayNotifyBlink=false
SpellChecking=false
Beep=false
UseOSD=false
Log=false
ShowServerList=false

[OSD]
UseOSD=false

[Notify List]
UseNotify=false

[Log]
Log=false

[QueueRates]
queueRate0=100000,1,0
queueRate1=100000,1,0
queueRate2=100000,1,0

[Identity 0]
Name=Default Identity
Nicknames=benchme,benchme_
Ident=bench
Realname=Bench Mark
EOF
  chown -R "$bench_uid:$bench_gid" "$dir"
  session_bus "$run" "$bench_user" "$([ -e "$work/$run.desktop" ] && echo yes || echo no)"
  mapfile -t env_extra < <(client_env "$run")
  "${as_user[@]}" env HOME="$dir" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" "${env_extra[@]}" \
    konversation --noautoconnect --server 127.0.0.1 --port "$(port_of "$run")" --nick benchme --channel '#bench' \
    >"$work/$run.log" 2>&1 &
  pids+=($!)
  echo $! >"$work/$run.pid"
}

# finish RUN SECONDS: waits for the run's result, then ends its server and client.
finish() {
  local run="$1" seconds="$2"
  if ! wait_for "$work/$run.out" '\(done\|error\)' "$seconds"; then
    echo "  $run: no result within $seconds s" >&2
    cat "$work/$run.out" >&2
  fi
  kill "$(cat "$work/$run.server")" 2>/dev/null || true
  # A client still busy (one that did not finish in time) may put its end off: it goes
  # before the next run starts.
  local pid
  pid="$(cat "$work/$run.pid" 2>/dev/null || true)"
  if [ -n "$pid" ] && kill "$pid" 2>/dev/null; then
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  fi
  if [ -s "$work/$run.busout" ]; then kill "$(sed -n 2p "$work/$run.busout")" 2>/dev/null || true; fi
  tmux -L "$tmux_socket" kill-session -t "$run" 2>/dev/null || true
}

# run CLIENT RUN SECONDS ARGS...: one client's run, start to finish; a client that has not
# finished within the seconds given gets no figure for it.
run() {
  local client="$1" name="$2" seconds="$3"
  shift 3
  start_server "$name" "$@"
  "start_$client" "$name"
  finish "$name" "$seconds"
}

clients=(orvel)
[ -n "$base" ] && clients+=(orvelbase)
[ "$quick" = no ] && clients+=(irssi weechat hexchat konversation)
label() {
  case "$1" in
    orvel) echo OrvelIRC ;; orvelbase) echo "OrvelIRC base" ;; irssi) echo irssi ;;
    weechat) echo weechat-headless ;; hexchat) echo HexChat ;; konversation) echo Konversation ;;
  esac
}
# The big join: weechat takes some ten seconds for 10,000 names and grows faster than the
# names do, so it sits this one out.
big_clients=()
for c in "${clients[@]}"; do [ "$c" != weechat ] && big_clients+=("$c"); done

# Figures are kept as "$work/fig.NAME.CLIENT", one value a line, a line a round.
keep() { [ -n "$3" ] && echo "$3" >>"$work/fig.$1.$2"; return 0; }
# min / median / max of the numbers on standard input, with the decimals given.
stats() {
  sort -g | awk -v d="$1" '{ v[NR] = $1 } END {
    if (NR == 0) { print "-"; exit }
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.*f / %.*f / %.*f\n", d, v[1], d, m, d, v[NR] }'
}
figure() { if [ -s "$work/fig.$1.$2" ]; then stats "$3" <"$work/fig.$1.$2"; else echo "-"; fi; }
load() { cut -d' ' -f1-3 /proc/loadavg; }
mib() { awk -v k="$1" 'BEGIN { if (k != "") printf "%.1f", k / 1024 }'; }

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo)"
echo "Program: $program"
echo "Clients: OrvelIRC $(git -C "$here" describe --always --dirty 2>/dev/null || echo '?'), $(irssi --version 2>/dev/null | head -1 || echo 'irssi ?'), weechat $(weechat-headless --version 2>/dev/null | head -1 || echo '?'), HexChat $(dpkg-query -W -f='${Version}' hexchat 2>/dev/null), Konversation $(dpkg-query -W -f='${Version}' konversation 2>/dev/null), Qt $(pkg-config --modversion Qt6Core 2>/dev/null || echo '?')"
[ -n "$base" ] && echo "OrvelIRC base: $base"
echo "Load average at start (1, 5, 15 min): $(load)"
echo "Rounds: $rounds"
echo
started=$SECONDS

for round in $(seq "$rounds"); do
  echo "Round $round of $rounds (load $(load))" >&2
  start_wm
  # Flood: lines per second and peak memory.
  for c in "${clients[@]}"; do
    r="flood-$c-$round"
    run "$c" "$r" 600 --lines "$lines" --nicks "$nicks"
    keep lps "$c" "$(value "$work/$r.out" lines_per_second)"
    keep rss "$c" "$(mib "$(value "$work/$r.out" peak_rss_kib)")"
  done
  # Join of a big channel: the names list, its end and two PINGs answered.
  for c in "${clients[@]}"; do
    r="join-$c-$round"
    run "$c" "$r" 300 --lines 0 --nicks "$join_nicks"
    keep join "$c" "$(value "$work/$r.out" join_ms)"
  done
  if [ "$big_join_nicks" -gt 0 ]; then
    for c in "${big_clients[@]}"; do
      r="bigjoin-$c-$round"
      run "$c" "$r" 60 --lines 0 --nicks "$big_join_nicks"
      keep bigjoin "$c" "$(value "$work/$r.out" join_ms)"
    done
  fi
  # Idle on a desktop, connected and joined: a window manager, the accessibility bus on, a
  # PING every 10 s that the clients answer (OrvelIRC asks for the names again, and gets
  # them), the keyboard in a command line. All clients at once, each on its own server; the
  # measurement starts 30 s after each join, when every client of the round has started.
  for c in "${clients[@]}"; do
    touch "$work/idle-$c-$round.desktop"
    start_server "idle-$c-$round" --lines 0 --nicks "$nicks" --idle "$idle" --idle-ping 10 --idle-settle 30
    "start_$c" "idle-$c-$round"
  done
  for c in "${clients[@]}"; do
    r="idle-$c-$round"
    finish "$r" $((idle + 120))
    keep idle "$c" "$(value "$work/$r.out" idle_cpu_percent)"
    keep wake "$c" "$(value "$work/$r.out" idle_wakeups_per_second)"
    echo "$(grep '^idle_wakeups_by_thread' "$work/$r.out" | cut -d' ' -f2-)" >>"$work/threads.$c"
  done
  # Start-up to the first shown window, not connecting: three starts a round.
  stop_wm
  dir="$(orvel_folder "startup-$round" 6667 no)"
  for _ in 1 2 3; do
    keep start orvel "$(cd "$dir" && HOME="$dir" ORVELIRC_HOME="$dir" "$window_bin" "$program" | awk '/^startup_ms/ { print $2 }')"
  done
  # Memory over a long flood.
  if [ "$quick" = no ] && [ "$long_lines" -gt 0 ]; then
    r="long-$round"
    run orvel "$r" 1200 --lines "$long_lines" --nicks "$nicks" --checkpoint $((long_lines / 10))
    keep longpeak orvel "$(mib "$(value "$work/$r.out" peak_rss_kib)")"
    echo "$(grep '^rss_kib_at' "$work/$r.out" | awk '{ printf "%s%.0f", (n++ ? " " : ""), $3 / 1024 }')" >>"$work/long.tenths"
    # The RSS from the 400,000th line on: how flat it stays.
    grep '^rss_kib_at' "$work/$r.out" | awk -v from=$((long_lines * 4 / 10)) '$2 >= from { printf "%.1f\n", $3 / 1024 }' >>"$work/fig.late.orvel"
  fi
  # OrvelIRC's ratios to the others, within this round.
  for c in "${clients[@]:1}"; do
    o="$(sed -n "${round}p" "$work/fig.lps.orvel" 2>/dev/null || true)"
    x="$(sed -n "${round}p" "$work/fig.lps.$c" 2>/dev/null || true)"
    [ -n "$o" ] && [ -n "$x" ] && awk -v a="$o" -v b="$x" 'BEGIN { if (b > 0) printf "%.2f\n", a / b }' >>"$work/fig.ratio.$c"
  done
done

echo "Load average at end (1, 5, 15 min): $(load)"
echo "Run time: $(( (SECONDS - started) / 60 )) min $(( (SECONDS - started) % 60 )) s"
echo
echo "min / median / max over $rounds rounds"
printf '%-34s' ""
for c in "${clients[@]}"; do printf '%-26s' "$(label "$c")"; done
echo
row() {
  printf '%-34s' "$1"
  for c in "${clients[@]}"; do printf '%-26s' "$(figure "$2" "$c" "$3")"; done
  echo
}
row "flood, lines/s" lps 0
row "flood, peak RSS MiB" rss 1
row "join of $join_nicks nicks, ms" join 1
[ "$big_join_nicks" -gt 0 ] && row "join of $big_join_nicks nicks, ms" bigjoin 1
row "idle ${idle} s desktop, % of a core" idle 3
row "idle ${idle} s desktop, wake-ups/s" wake 1
echo
echo "Idle wake-ups per second by thread (threads of one name added up), a round a line:"
for c in "${clients[@]}"; do
  echo "  $(label "$c"):"
  sed 's/^/    /' "$work/threads.$c" 2>/dev/null || true
done
if [ "$quick" = no ]; then
  echo
  for c in "${clients[@]:1}"; do
    echo "OrvelIRC's lines/s over $(label "$c")'s, within each round: $(figure ratio "$c" 2)" \
      "(rounds: $(paste -sd' ' "$work/fig.ratio.$c" 2>/dev/null))"
  done
fi
echo
echo "OrvelIRC start-up to its first shown window, ms ($((rounds * 3)) starts): $(figure start orvel 1)"
if [ "$quick" = no ] && [ "$long_lines" -gt 0 ]; then
  echo "OrvelIRC peak RSS over a $long_lines-line flood, MiB: $(figure longpeak orvel 1)"
  echo "OrvelIRC RSS from the $((long_lines * 4 / 10))th line on, MiB, over all rounds: $(figure late orvel 1)"
  echo "OrvelIRC RSS at each tenth of the long flood, MiB, a round a line:"
  sed 's/^/  /' "$work/long.tenths"
fi
cat <<EOF

What each figure counts:
- flood, lines/s: $lines seeded channel lines (messages, actions, joins, parts, quits, nick
  and mode changes, private messages, notices; $nicks nicks in the channel) written as fast as
  the client reads them, from the first line to the answer to a second PING sent after the
  first one's PONG, so work a client leaves for later is counted too.
- flood, peak RSS: the client's VmHWM at the end of that run.
- join: from the server's names list ($join_nicks names, or $big_join_nicks in the big
  join, then 366) to the client's answer to the second of two PINGs that follow it.
  weechat-headless does not take the big join.
- idle desktop: connected and joined (measured from 30 s after the join, once every
  client of the round has started), under the openbox window manager, each client with a
  D-Bus session bus of its own and the accessibility bus switched on (Qt and GTK
  accessibility enabled), the keyboard in its command line (OrvelIRC's dashboard shown); the
  server sends a PING every 10 s and answers a NAMES with the channel's $nicks names. The
  run time of the client's threads (by the scheduler) over $idle s, as a share of one core, and the context
  switches per second of its threads alive at the end (about as often as it wakes), also by
  thread name. For irssi, the irssi process alone, not tmux.
- start-up: from exec to the first top-level window mapped on the X server (Xvfb, no window
  manager, no D-Bus session bus), not connecting.
- HexChat and Konversation run as the user $bench_user with config files written for the
  run: no logging, sounds, notifications, spell check, tray or outgoing throttle.
- memory over a long flood: OrvelIRC's RSS when it answers a PING after each tenth of
  $long_lines lines, and its peak.
EOF
