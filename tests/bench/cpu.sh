#!/bin/bash
# CPU use of the game against a bare SDL2 loop (bare_loop.c, built here) under one Xvfb: CPU seconds per wall
# second at the title, in play (stage 1, standing still) and in the editor, and the frame-due error (how late
# each frame wait ends against its due time: median, 99th percentile and worst over the frames measured).
# Every program is started afresh for every scene and measure, and the runs are interleaved round by round so
# that a busy machine disturbs them alike; medians (min..max) over the rounds are printed, then the ratios.
# The editor's window is 800 x 600, and presenting it costs more than presenting 640 x 480 whatever is drawn:
# in the editor the bare loop is also run at that size ("bare 800x600"), and the game's ratio to it follows
# the ratio to the 640 x 480 loop.
#
#   tests/bench/cpu.sh [BUILD_DIR ...]      (default: build; each must hold pelvoro and data.bin)
#   RUNS=2 (rounds)  MEASURE=10 (seconds measured per run: 600 frames)  SHOTS=DIR (a screenshot of each scene
#   of the first round goes there, to see that the keys reached it)
#
# The game is reached at its scenes with xdotool keys, as a player would: Return at the title opens the main
# menu, Return again the stage select, Return there plays stage 1; Down twice and Return on the main menu open
# the editor. Frame marks come from PELVORO_FRAME_MARKS ("frame <kind> <ns past due> <ns>" on stderr); a
# build that writes none shows "-" for the frame-due error. Sound goes to SDL's dummy driver.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=(build)
tmp=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT

cc -O2 "$here/bare_loop.c" -o "$tmp/bare" $(pkg-config --cflags --libs sdl2)

# One working folder (and home) per game build: its data.bin beside a save.dat of its own.
games=()
for dir in "${builds[@]}"; do
  dir=$(cd "$dir" && pwd)
  [ -x "$dir/pelvoro" ] && [ -f "$dir/data.bin" ] || { echo "$dir: no pelvoro or data.bin" >&2; exit 1; }
  work="$tmp/work$(( ${#games[@]} ))"
  mkdir "$work"
  ln -s "$dir/data.bin" "$work/data.bin"
  games+=("$dir/pelvoro=$work")
done

fifo="$tmp/displayfd"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
xvfb_pid=$!
read -r -t 30 number <"$fifo"
kill -0 "$xvfb_pid" || { echo "Xvfb did not start" >&2; exit 1; }

RUNS=${RUNS:-2} MEASURE=${MEASURE:-10} SHOTS=${SHOTS:-} DISPLAY_NAME=":$number" BARE="$tmp/bare" \
  python3 - "${games[@]}" <<'EOF'
import os, signal, statistics, subprocess, sys, threading, time

runs, measure_s = int(os.environ["RUNS"]), float(os.environ["MEASURE"])
display, shots = os.environ["DISPLAY_NAME"], os.environ["SHOTS"]
tick = os.sysconf("SC_CLK_TCK")
games = []
for i, spec in enumerate(sys.argv[1:]):
    exe, work = spec.split("=", 1)
    label = "game" if len(sys.argv) == 2 else "game%d %s" % (i + 1, os.path.basename(os.path.dirname(exe)))
    games.append((label, [exe], work))
scenes = {
    "title": [],
    "play": [("Return", 0.8), ("Return", 0.8), ("Return", 3.5)],
    "editor": [("Return", 0.8), ("Down", 0.3), ("Down", 0.3), ("Return", 3.5)],
}

def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / tick  # utime, stime

def key(name):
    env = dict(os.environ, DISPLAY=display)
    subprocess.run(["xdotool", "keydown", name], env=env, check=True)
    time.sleep(0.12)
    subprocess.run(["xdotool", "keyup", name], env=env, check=True)

def run(label, argv, work, scene, shot):
    env = dict(os.environ)
    env.pop("SDL_VIDEODRIVER", None)
    env.update({"DISPLAY": display, "SDL_AUDIODRIVER": "dummy", "PELVORO_FRAME_MARKS": "1",
                "PELVORO_STARTUP_MARKS": "1", "PELVORO_NO_MESSAGEBOX": "1", "HOME": work,
                "XDG_DATA_HOME": os.path.join(work, "xdg")})
    child = subprocess.Popen(argv, cwd=work, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, text=True)
    frames, shown = [], threading.Event()
    def read():
        for line in child.stderr:
            words = line.split()
            if len(words) == 4 and words[0] == "frame":
                frames.append((int(words[3]), int(words[2])))
            elif words[:2] == ["startup", "title"]:
                shown.set()
    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    try:
        if label.startswith("bare"):
            time.sleep(1.5)  # the bare loop has one scene: it is measured alongside each of the game's
        else:
            if not shown.wait(60):
                sys.exit("%s did not reach the title" % argv[0])
            time.sleep(1.0)
            for name, pause in scenes[scene]:
                key(name)
                time.sleep(pause)
        start_ns, cpu0 = time.monotonic_ns(), cpu_seconds(child.pid)
        time.sleep(measure_s)
        end_ns, cpu1 = time.monotonic_ns(), cpu_seconds(child.pid)
        if shot:
            os.makedirs(shots, exist_ok=True)
            subprocess.run(["import", "-display", display, "-window", "root",
                            os.path.join(shots, "%s-%s.png" % (scene, label.replace(" ", "_")))], check=False)
    finally:
        child.send_signal(signal.SIGTERM)
        try:
            child.wait(timeout=5)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()
    late = [ns / 1e6 for at, ns in list(frames) if start_ns <= at <= end_ns]
    return (cpu1 - cpu0) / ((end_ns - start_ns) / 1e9), late

bare_dir = os.path.dirname(os.environ["BARE"])
programs = [("bare", [os.environ["BARE"]], bare_dir), ("bare 800x600", [os.environ["BARE"], "800", "600"], bare_dir)]
programs += games
only_in = {"bare 800x600": "editor"}
for label, argv, work in games:  # one run each to warm the file cache and write save.dat
    run(label, argv, work, "title", False)
cpu = {(s, p[0]): [] for s in scenes for p in programs}
late = {(s, p[0]): [] for s in scenes for p in programs}
for round_ in range(runs):
    order = programs[round_ % len(programs):] + programs[:round_ % len(programs)]
    for scene in scenes:
        for label, argv, work in order:
            if only_in.get(label, scene) != scene:
                continue
            c, l = run(label, argv, work, scene, bool(shots) and round_ == 0 and not label.startswith("bare"))
            cpu[(scene, label)].append(c)
            late[(scene, label)].append(l)

def errors(lists):
    if not any(lists):
        return "-"
    worst = []
    for values in lists:  # per run: median, 99th percentile and worst; the median run of each is shown
        if values:
            values = sorted(values)
            worst.append((statistics.median(values), values[min(len(values) - 1, int(len(values) * 0.99))],
                          values[-1], len(values)))
    pick = lambda i: statistics.median(w[i] for w in worst)
    return "%6.3f %6.3f %6.3f ms (%d frames)" % (pick(0), pick(1), pick(2), int(pick(3)))

print("%d rounds, %.0f s measured per run, interleaved; CPU seconds per wall second: median (min..max)" %
      (runs, measure_s))
print("frame-due error: how late each frame wait ends, median / 99th percentile / worst of a run (median over"
      " runs)")
print("ratio: to the bare loop (in the editor: to the 640 x 480 loop / to the 800 x 600 loop)")
print("%-7s %-22s %-24s %-13s %s" % ("scene", "program", "CPU per wall second", "ratio", "frame-due error"))
for scene in scenes:
    bare = statistics.median(cpu[(scene, "bare")])
    big = cpu[(scene, "bare 800x600")]
    for label, *_ in programs:
        c = cpu[(scene, label)]
        if not c:
            continue
        ratio = "-" if label == "bare" else "%.2fx" % (statistics.median(c) / bare)
        if big and not label.startswith("bare"):
            ratio += " / %.2fx" % (statistics.median(c) / statistics.median(big))
        print("%-7s %-22s %5.3f (%5.3f..%5.3f)     %-13s %s" % (scene, label, statistics.median(c), min(c), max(c),
                                                            ratio, errors(late[(scene, label)])))
EOF
