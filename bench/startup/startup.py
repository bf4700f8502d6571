#!/usr/bin/env python3
"""Cold start of zenthar against the same-menu baseline program, until the main window is shown.

Each program is started N times, the two taking turns, with the start-up probe plugin loaded into it: the
probe writes the monotonic clock when the first top-level window has been exposed and painted and ends the
program. The time of one start is that clock less the clock just before the process was created. Reported:
the median of each program, the ratio of the medians and the ratio of the fastest starts (on a machine
shared with other work, the fastest starts are those least disturbed), on every platform asked for
(offscreen; a bare Xvfb server; Xvfb with openbox as window manager) whose programs this machine has.

    bench/startup/startup.py --build build [--runs 40] [--platforms offscreen,xvfb,xvfb-wm] [--zenthar PROGRAM]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time


def start_once(program, env):
    before = time.monotonic_ns()
    done = subprocess.run([program], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=60,
                          check=False)
    text = done.stdout.decode().strip()
    if not text:
        raise RuntimeError(f"{program} ended (status {done.returncode}) without showing a window")
    return (int(text.splitlines()[-1]) - before) / 1e6


def free_display():
    for number in range(90, 200):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}") and not os.path.exists(f"/tmp/.X{number}-lock"):
            return number
    raise RuntimeError("no free X display number")


class XServer:
    """An Xvfb server of its own (and openbox on it, if asked), ended on exit."""

    def __init__(self, window_manager):
        self.number = free_display()
        self.processes = [subprocess.Popen(["Xvfb", f":{self.number}", "-screen", "0", "1280x1024x24", "-nolisten",
                                            "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]
        deadline = time.monotonic() + 10
        while not os.path.exists(f"/tmp/.X11-unix/X{self.number}"):
            if time.monotonic() > deadline:
                self.close()
                raise RuntimeError("Xvfb did not start")
            time.sleep(0.05)
        if window_manager:
            env = dict(os.environ, DISPLAY=f":{self.number}")
            self.processes.append(subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                                                   stderr=subprocess.DEVNULL))
            time.sleep(1)

    def close(self):
        for process in reversed(self.processes):
            process.terminate()
            process.wait()


def measure(programs, env, runs):
    times = {name: [] for name in programs}
    for name, program in programs.items():  # one start each first, not counted: the page cache is warm after
        start_once(program, env)
    for _ in range(runs):
        for name, program in programs.items():
            times[name].append(start_once(program, env))
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build", help="the build folder (default: build)")
    parser.add_argument("--runs", type=int, default=40, help="starts of each program per platform (default: 40)")
    parser.add_argument("--platforms", default="offscreen,xvfb,xvfb-wm")
    parser.add_argument("--zenthar", help="the zenthar program to time (default: the build folder's)")
    args = parser.parse_args()

    programs = {"zenthar": args.zenthar or os.path.join(args.build, "src", "app", "zenthar"),
                "baseline": os.path.join(args.build, "bench", "startup_baseline")}
    env = dict(os.environ, QT_PLUGIN_PATH=os.path.abspath(os.path.join(args.build, "bench", "plugins")),
               QT_QPA_GENERIC_PLUGINS="startupprobe")
    env.pop("QT_QPA_PLATFORM", None)
    programs = {name: os.path.abspath(path) for name, path in programs.items()}

    print(f"{'platform':<10} {'zenthar ms':>11} {'baseline ms':>12} {'ratio':>6} {'fastest':>8}")
    for platform in args.platforms.split(","):
        server = None
        if platform == "offscreen":
            run_env = dict(env, QT_QPA_PLATFORM="offscreen")
        elif platform in ("xvfb", "xvfb-wm"):
            if not shutil.which("Xvfb") or (platform == "xvfb-wm" and not shutil.which("openbox")):
                print(f"{platform:<10} skipped: not installed")
                continue
            server = XServer(platform == "xvfb-wm")
            run_env = dict(env, QT_QPA_PLATFORM="xcb", DISPLAY=f":{server.number}")
        else:
            sys.exit(f"unknown platform {platform}")
        try:
            times = measure(programs, run_env, args.runs)
        finally:
            if server:
                server.close()
        zenthar, baseline = statistics.median(times["zenthar"]), statistics.median(times["baseline"])
        fastest = min(times["zenthar"]) / min(times["baseline"])
        print(f"{platform:<10} {zenthar:>11.1f} {baseline:>12.1f} {zenthar / baseline:>6.2f} {fastest:>8.2f}")


if __name__ == "__main__":
    main()
