#!/usr/bin/env python3
"""Start-up cost of the IDE beside Geany's, on an X display of its own.

    bench/startup.py [--runs N] [--display :N] [--vantrel build/shell/vantrel]

For each run, on a fresh HOME: the time from exec until the main window is
mapped (Geany: its window), the time until the start page's navigation
column is painted, the summed PSS of the program and every process it
started, and with the start page switched off in the settings: the map
time, whether any browser process started, and the PSS. Geany is measured
in the same run when it is installed (it is not a dependency).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time


def pss_kib(root):
    """PSS of the process and all its descendants, in KiB."""
    pids = [root]
    try:
        out = subprocess.run(["ps", "-e", "-o", "pid=,ppid="], capture_output=True, text=True).stdout
    except OSError:
        out = ""
    children = {}
    pairs = [l.split() for l in out.splitlines() if l.strip()]
    for pid, ppid in pairs:
        children.setdefault(int(ppid), []).append(int(pid))
    i = 0
    while i < len(pids):
        pids.extend(children.get(pids[i], []))
        i += 1
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/smaps_rollup") as f:
                for line in f:
                    if line.startswith("Pss:"):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total, pids


def browser_processes(pids):
    count = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                if b"QtWebEngineProcess" in f.read():
                    count += 1
        except OSError:
            pass
    return count


def window_of(pid, display, name):
    env = dict(os.environ, DISPLAY=display)
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", name],
                         capture_output=True, text=True, env=env).stdout.split()
    return out[0] if out else None


def geometry(window, display):
    env = dict(os.environ, DISPLAY=display)
    out = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True, env=env).stdout
    values = {}
    for line in out.splitlines():
        line = line.strip()
        for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
            if line.startswith(key + ":"):
                values[key] = int(line.split(":")[1])
    return values


def pixel(display, x, y):
    env = dict(os.environ, DISPLAY=display)
    out = subprocess.run(["import", "-window", "root", "-crop", f"1x1+{x}+{y}", "txt:-"],
                         capture_output=True, text=True, env=env).stdout
    for line in out.splitlines():
        if line.startswith("0,0:") and "srgb(" in line:
            return line.split("srgb(")[1].split(")")[0]
    return ""


def run_once(command, display, name, home, watch_nav=False, settle=3.0):
    env = dict(os.environ, DISPLAY=display, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"))
    start = time.monotonic()
    proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = painted = None
    window = None
    deadline = start + 20
    while time.monotonic() < deadline and mapped is None:
        window = window_of(proc.pid, display, name)
        if window:
            mapped = time.monotonic() - start
        else:
            time.sleep(0.002)
    if watch_nav and window:
        g = geometry(window, display)
        # The navigation column sits below the toolbar and the tab strip.
        x = g.get("Absolute upper-left X", 0) + 40
        y = g.get("Absolute upper-left Y", 0) + g.get("Height", 400) // 2
        while time.monotonic() < deadline and painted is None:
            colour = pixel(display, x, y)
            if colour.replace(" ", "").startswith("238,238,238"):
                painted = time.monotonic() - start
    time.sleep(settle)
    pss, pids = pss_kib(proc.pid)
    browsers = browser_processes(pids)
    proc.terminate()
    try:
        proc.wait(10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    return mapped, painted, pss, browsers


def settings_without_start_page(vantrel, display, home):
    """Runs the IDE once so it writes its settings, then turns showStartPage off."""
    env = dict(os.environ, DISPLAY=display, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"))
    proc = subprocess.Popen([vantrel], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(2000):
        w = window_of(proc.pid, display, "^Vantrel$")
        if w:
            break
        time.sleep(0.01)
    time.sleep(1.5)
    subprocess.run(["xdotool", "key", "--window", w, "alt+F4"], env=env, stderr=subprocess.DEVNULL)
    proc.wait(20)
    path = os.path.join(home, "config", "Orlimar", "Vantrel", "vtr.sconf")
    data = bytearray(open(path, "rb").read())
    data[18] = 0  # version, theme, two layout numbers, two flags, then showStartPage
    open(path, "wb").write(bytes(data))


def summary(values):
    values = [v for v in values if v is not None]
    if not values:
        return "n/a"
    return f"median {statistics.median(values) * 1000:.0f} ms (min {min(values) * 1000:.0f}, max {max(values) * 1000:.0f})"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--display", default=":177")
    parser.add_argument("--vantrel", default="build/shell/vantrel")
    args = parser.parse_args()

    xvfb = None
    if not os.path.exists(f"/tmp/.X11-unix/X{args.display[1:]}"):
        xvfb = subprocess.Popen(["Xvfb", args.display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
    try:
        rows = {"vantrel": [], "vantrel-no-start-page": [], "geany": []}
        for _ in range(args.runs):
            with tempfile.TemporaryDirectory() as home:
                rows["vantrel"].append(run_once([args.vantrel], args.display, "^Vantrel$", home, watch_nav=True))
            with tempfile.TemporaryDirectory() as home:
                settings_without_start_page(args.vantrel, args.display, home)
                rows["vantrel-no-start-page"].append(run_once([args.vantrel], args.display, "^Vantrel$", home))
            if shutil.which("geany"):
                with tempfile.TemporaryDirectory() as home:
                    rows["geany"].append(run_once(["geany", "--new-instance"], args.display, "Geany", home))
        for name, results in rows.items():
            if not results:
                continue
            print(f"{name}:")
            print(f"  window mapped:       {summary([r[0] for r in results])}")
            if name == "vantrel":
                print(f"  start page painted:  {summary([r[1] for r in results])}")
            print(f"  PSS, all processes:  median {statistics.median([r[2] for r in results]) / 1024:.0f} MiB")
            print(f"  browser processes:   {max(r[3] for r in results)}")
    finally:
        if xvfb:
            xvfb.terminate()


if __name__ == "__main__":
    main()
