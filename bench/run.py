#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""Runs the benchmark drivers built in BUILD/bench and prints one table.

Every figure is a median over repeated runs, with the smallest and largest run beside it.
Every goal is a ratio of two figures measured side by side in this same run: program and
floor runs alternate (and swap order every round), so that a machine that slows down or
speeds up part way reaches both alike. Nothing here fails on a number.

With --target-root ROOT the drivers are another architecture's programs (bench/run.sh
--arch arm64 builds them): they are started through the kernel's binfmt_misc and qemu-user,
which finds their libraries in ROOT, the target root they were built against. Every ratio
then compares emulated code with emulated code; absolute times mean nothing.

usage: bench/run.py BUILD_DIR [--quick] [--markdown FILE] [--only SECTIONS]
                    [--target-root ROOT]
"""

import argparse
import glob
import json
import math
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BODY_DIR = os.path.join(SOURCE, "assets", "bodies")

# The bodies' names in the program's order (assets/bodies.list): body n has the button
# Command(n + 1), the page Form(n + 2) and the text file NAME.txt.
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))
from harness import read_bodies  # noqa: E402

BODIES = [name for name, _ in read_bodies()]
MARS = BODIES.index("Mars")


# ---------------------------------------------------------------------------- running

class Runner:
    def __init__(self, build, display, target_root=None):
        self.bin = os.path.join(build, "bench")
        self.display = display
        self.target_env = {}
        if target_root:
            # qemu-user looks for the drivers' libraries in the root first. It does not
            # redirect every file access there (faccessat), so Qt is told where its plugins
            # are. The body text floor starts `cat`: the root's own, emulated like the
            # reader it is compared with, when the root has one.
            plugins = glob.glob(os.path.join(target_root, "usr", "lib", "*", "qt6", "plugins"))
            if len(plugins) != 1:
                sys.exit(f"no single Qt plugin folder in the target root {target_root}")
            self.target_env = {"QEMU_LD_PREFIX": target_root, "QT_PLUGIN_PATH": plugins[0]}
            # usr/lib/TRIPLET/qt6/plugins: aarch64-linux-gnu or arm-linux-gnueabihf.
            self.qemu = "qemu-" + plugins[0].split(os.sep)[-3].split("-")[0] + "-static"
            # (An extracted root has no merged /usr: coreutils' cat is in bin.)
            bins = [os.path.join(target_root, d) for d in ("usr/bin", "bin")]
            self.target_cat = any(os.path.exists(os.path.join(d, "cat")) for d in bins)
            self.target_env["PATH"] = os.pathsep.join([*bins, os.environ.get("PATH", "")])

    @property
    def emulated(self):
        return bool(self.target_env)

    def env(self, platform):
        env = dict(os.environ)
        env.update(self.target_env)
        env["QT_QPA_PLATFORM"] = platform
        env.setdefault("XDG_RUNTIME_DIR", "/tmp/runtime-" + str(os.getuid()))
        if platform == "xcb":
            env["DISPLAY"] = self.display
        return env

    def run(self, exe, args=(), platform="offscreen", extra_env=None):
        """Runs one driver; returns its start and end times and its records."""
        env = self.env(platform)
        env.update(extra_env or {})
        started = time.monotonic_ns()
        proc = subprocess.Popen([os.path.join(self.bin, exe), *map(str, args)],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
        out, err = proc.communicate()
        ended = time.monotonic_ns()
        if proc.returncode != 0:
            sys.exit(f"{exe} {' '.join(map(str, args))} failed ({proc.returncode}):\n"
                     f"{err.decode(errors='replace')}")
        records = [json.loads(line) for line in out.decode().splitlines()
                   if line.startswith("{")]
        return started, ended, records

    def run_usage(self, exe, args=(), platform="offscreen"):
        """Like run(), but also returns CPU time and peak resident memory from wait4."""
        started = time.monotonic_ns()
        proc = subprocess.Popen([os.path.join(self.bin, exe), *map(str, args)],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                env=self.env(platform))
        out = proc.stdout.read()
        _, status, usage = os.wait4(proc.pid, 0)
        ended = time.monotonic_ns()
        proc.returncode = os.waitstatus_to_exitcode(status)
        if proc.returncode != 0:
            sys.exit(f"{exe} {' '.join(map(str, args))} failed ({proc.returncode})")
        records = [json.loads(line) for line in out.decode().splitlines()
                   if line.startswith("{")]
        return {
            "started": started, "ended": ended, "records": records,
            "cpu_ns": int((usage.ru_utime + usage.ru_stime) * 1e9),
            "maxrss_kb": usage.ru_maxrss, "minflt": usage.ru_minflt,
        }


def start_xvfb():
    """Starts a private Xvfb; returns (process, display)."""
    if not shutil.which("Xvfb"):
        return None, None
    read_fd, write_fd = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
                             "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                            pass_fds=(write_fd,), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_fd, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_fd)
    if not number.strip():
        proc.kill()
        return None, None
    return proc, ":" + number.decode().strip()


# ---------------------------------------------------------------------------- figures

class Figure:
    def __init__(self, samples, unit):
        self.samples = list(samples)
        self.unit = unit

    @property
    def median(self):
        return statistics.median(self.samples)

    def text(self):
        s = self.samples
        if self.unit == "ms":
            f = lambda v: fmt(v / 1e6)
        elif self.unit == "us":
            f = lambda v: fmt(v / 1e3)
        elif self.unit == "MB":
            f = lambda v: f"{v / 1024:.1f}"
        elif self.unit == "MB/s":
            f = lambda v: fmt(v)
        else:
            f = fmt
        return f"{f(statistics.median(s))} [{f(min(s))}–{f(max(s))}] {self.unit}"


def fmt(v):
    if v >= 100:
        return f"{v:.0f}"
    if v >= 10:
        return f"{v:.1f}"
    if v >= 1:
        return f"{v:.2f}"
    return f"{v:.3f}"


class Table:
    def __init__(self):
        self.rows = []
        self.notes = []

    def section(self, title):
        self.rows.append(("section", title))

    def row(self, what, program, floor, ratio=None, goal=None, met=None, n=None, cpu=None):
        self.rows.append(("row", what, program, floor, ratio, goal, met, n, cpu))

    def goal(self, what, program, floor, limit, kind="le", n=None, extra=0.0, cpu=None):
        """Judges one goal on the medians; the ratio shown is always program / floor.
        kind "le": program <= limit * floor + extra (times, memory);
        kind "ge": program >= limit * floor (throughputs);
        kind "faster": floor >= limit * program (the program's speed-up over the floor)."""
        p, f = program.median, floor.median
        if kind == "le":
            met = p <= f * limit + extra
            goal = f"≤ {limit:g}×" + (f" + {extra / 1024:g} MB" if extra else "")
            ratio = f"{p / f:.2f}"
        elif kind == "ge":
            met = p >= f * limit
            goal = f"≥ {limit:g}×" if limit >= 1 else f"≥ 1/{1 / limit:g}"
            ratio = f"{p / f:.2f}"
        else:
            met = f >= p * limit
            goal = f"{limit:g}× faster"
            ratio = f"{p / f:.2f} ({f / p:.1f}× faster)"
        cpu_ratio = None
        if cpu:
            cpu_ratio = f"{cpu[0].median / cpu[1].median:.2f}"
        self.row(what, program.text(), floor.text(), ratio, goal,
                 "met" if met else "**missed**", n, cpu_ratio)
        return met

    def markdown(self):
        lines = ["| Measure | Program | Floor | Ratio | Ratio of CPU times | Goal | Result "
                 "| Runs |",
                 "|---|---|---|---|---|---|---|---|"]
        for r in self.rows:
            if r[0] == "section":
                lines.append(f"| **{r[1]}** | | | | | | | |")
            else:
                _, what, program, floor, ratio, goal, met, n, cpu = r
                lines.append(f"| {what} | {program} | {floor} | {ratio or ''} | {cpu or ''} "
                             f"| {goal or ''} | {met or ''} | {n or ''} |")
        return "\n".join(lines)


def alternate(rounds, *jobs):
    """Runs the jobs once per round, in turn, swapping the order every round."""
    results = [[] for _ in jobs]
    for r in range(rounds):
        order = list(range(len(jobs)))
        if r % 2:
            order.reverse()
        for i in order:
            results[i].append(jobs[i]())
    return results


def progress(text):
    print(f"  ... {text}", file=sys.stderr, flush=True)


# ---------------------------------------------------------------------------- start-up

def bench_startup(runner, table, platforms, rounds):
    table.section("Start-up: process start to the main window painted")
    for platform in platforms:
        progress(f"start-up, {platform}, {rounds} rounds")
        exes = ["skyvane_bench_startup", "skyvane_bench_startup_floor",
                "skyvane_bench_startup_floor_icon"]
        app, floor, icon = alternate(rounds, *[
            (lambda exe=exe: runner.run_usage(exe, platform=platform)) for exe in exes])

        def figures(runs):
            wall = Figure([r["records"][0]["painted_ns"] - r["started"] for r in runs], "ms")
            cpu = Figure([r["cpu_ns"] for r in runs], "ms")
            rss = Figure([r["maxrss_kb"] for r in runs], "MB")
            flt = Figure([r["minflt"] for r in runs], "")
            return wall, cpu, rss, flt

        aw, ac, ar, af = figures(app)
        fw, fc, fr, ff = figures(floor)
        iw, ic, _, _ = figures(icon)
        table.goal(f"{platform}: wall time to first paint", aw, fw, 1.15, n=rounds)
        table.goal(f"{platform}: CPU time (user+sys, whole run)", ac, fc, 1.15, n=rounds)
        table.row(f"{platform}: peak resident memory", ar.text(), fr.text(),
                  f"{ar.median / fr.median:.2f}", n=rounds)
        table.row(f"{platform}: minor page faults", af.text(), ff.text(),
                  f"{af.median / ff.median:.2f}", n=rounds)
        table.row("… wall; CPU time vs the floor given the program's window icon",
                  f"{aw.text()}; {ac.text()}", f"{iw.text()}; {ic.text()}",
                  f"{aw.median / iw.median:.2f}; {ac.median / ic.median:.2f}", n=rounds)


def instructions(runner, exe, args=(), platform="offscreen", inside=None):
    """Instructions executed by one run of a driver under callgrind (deterministic); with
    `inside`, only those executed within calls of that function."""
    out_dir = tempfile.mkdtemp(prefix="skyvane-callgrind-")
    try:
        env = runner.env(platform)
        toggle = [f"--toggle-collect={inside}"] if inside else []
        proc = subprocess.run(["valgrind", "--tool=callgrind", *toggle,
                               f"--callgrind-out-file={out_dir}/out.%p",
                               os.path.join(runner.bin, exe), *map(str, args)],
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
        if proc.returncode != 0:
            sys.exit(f"callgrind {exe} failed:\n{proc.stderr.decode(errors='replace')}")
        # The largest count is the driver itself; a child it forks has its own file.
        totals = []
        for name in os.listdir(out_dir):
            with open(os.path.join(out_dir, name)) as f:
                for line in f:
                    if line.startswith("totals:") or line.startswith("summary:"):
                        totals.append(int(line.split()[1]))
                        break
        return max(totals)
    finally:
        shutil.rmtree(out_dir, ignore_errors=True)


def bench_instructions(runner, table, platforms):
    if runner.emulated:
        table.notes.append("No instruction counts: valgrind (callgrind) cannot run another "
                           "architecture's code, and qemu-user does not count instructions.")
        return
    if not shutil.which("valgrind"):
        table.notes.append("valgrind not found: no instruction counts.")
        return
    table.section("Start-up, instructions executed (callgrind, one run each: repeatable "
                  "where times are not)")
    for platform in platforms:
        progress(f"start-up under callgrind, {platform}")
        app = instructions(runner, "skyvane_bench_startup", platform=platform)
        floor = instructions(runner, "skyvane_bench_startup_floor", platform=platform)
        icon = instructions(runner, "skyvane_bench_startup_floor_icon", platform=platform)
        table.row(f"{platform}: program vs floor", f"{app / 1e6:.1f} M", f"{floor / 1e6:.1f} M",
                  f"{app / floor:.2f}", "(≤ 1.15×)", "met" if app <= 1.15 * floor else "missed")
        table.row(f"{platform}: program vs the floor given the program's window icon",
                  f"{app / 1e6:.1f} M", f"{icon / 1e6:.1f} M", f"{app / icon:.2f}")

    text_body, _ = largest_text_body()
    table.section("Page open, instructions executed inside the button's click() (callgrind, "
                  "offscreen, one run each): the page's build, its picture and its text; "
                  "painting follows in the event loop and is not counted. The program clicks "
                  "once its idle-time preparation has finished")
    for body in dict.fromkeys([MARS, text_body]):
        progress(f"page open under callgrind, {BODIES[body]}")
        counts = {}
        for mode in ["app", "floor", "floor+all"]:
            for later in (0, 4):
                counts[(mode, later)] = instructions(
                    runner, "skyvane_bench_pageopen", (mode, body, BODY_DIR, later),
                    inside="QAbstractButton::click()")
        unprepared = instructions(runner, "skyvane_bench_pageopen",
                                  ("app-unprepared", body, BODY_DIR, 0),
                                  inside="QAbstractButton::click()")
        table.row(f"{BODIES[body]} page, first visit: program after its idle-time preparation "
                  "vs without it", f"{counts[('app', 0)] / 1e6:.2f} M",
                  f"{unprepared / 1e6:.2f} M", f"{counts[('app', 0)] / unprepared:.2f}")
        first = {m: counts[(m, 0)] for m in ["app", "floor", "floor+all"]}
        later = {m: (counts[(m, 4)] - counts[(m, 0)]) / 4 for m in first}
        for visit, c in (("first visit", first), ("later visit (with the Back before it)",
                                                  later)):
            table.row(f"{BODIES[body]} page, {visit}: program vs floor",
                      f"{c['app'] / 1e6:.2f} M", f"{c['floor'] / 1e6:.2f} M",
                      f"{c['app'] / c['floor']:.2f}")
            table.row(f"… vs the page given its picture and text in advance",
                      f"{c['app'] / 1e6:.2f} M", f"{c['floor+all'] / 1e6:.2f} M",
                      f"{c['app'] / c['floor+all']:.3f}")

    progress("pictures under callgrind")
    runs = {m: instructions(runner, "skyvane_bench_pictures", ["--once", m])
            for m in ["none", "program", "libjpeg", "libjpeg+scale"]}
    cost = {m: runs[m] - runs["none"] for m in runs}
    table.section("Pictures, instructions executed to decode all ten once (callgrind, whole "
                  "runs less a run that decodes nothing; Qt's scaling threads included)")
    table.row("decodePicture vs libjpeg's reduced decode", f"{cost['program'] / 1e6:.1f} M",
              f"{cost['libjpeg'] / 1e6:.1f} M", f"{cost['program'] / cost['libjpeg']:.2f}",
              "(≤ 1.1×)", "met" if cost["program"] <= 1.1 * cost["libjpeg"] else "missed")
    table.row("decodePicture vs libjpeg's reduced decode + smooth scale to the box",
              f"{cost['program'] / 1e6:.1f} M", f"{cost['libjpeg+scale'] / 1e6:.1f} M",
              f"{cost['program'] / cost['libjpeg+scale']:.2f}")


# ---------------------------------------------------------------------------- body text

SIZES = [10 * 1024, 100 * 1024, 1024 * 1024, 10 * 1024 * 1024]
SIZE_NAMES = {10 * 1024: "10 KiB", 100 * 1024: "100 KiB", 1024 * 1024: "1 MiB",
              10 * 1024 * 1024: "10 MiB"}


def bodytext_samples(records):
    samples, faults, sizes, cpus = {}, {}, {}, {}
    for r in records:
        key = (r["shape"], int(r["size"]))
        samples.setdefault(key, {}).setdefault(r["method"], []).append(r["ns"])
        cpus.setdefault(key, {}).setdefault(r["method"], []).append(r["cpu_ns"])
        faults.setdefault(key, {}).setdefault(r["method"], []).append(r["faults"])
        sizes[key] = r["bytes"]
    return samples, faults, sizes, cpus


def exponent(samples, sizes, shape, method):
    t1 = statistics.median(samples[(shape, SIZES[2])][method])
    t10 = statistics.median(samples[(shape, SIZES[3])][method])
    return math.log(t10 / t1) / math.log(sizes[(shape, SIZES[3])] / sizes[(shape, SIZES[2])])


def bench_bodytext(runner, table, reps):
    progress(f"body text, repetitions {reps} for " + ", ".join(SIZE_NAMES.values()))
    _, _, records = runner.run("skyvane_bench_bodytext", [BODY_DIR, *reps])
    samples, faults, sizes, cpus = bodytext_samples(records)

    shapes = {"paragraphs": "shipped shape (quoted paragraphs)",
              "items": "one run-together paragraph (plain items)"}
    for shape, title in shapes.items():
        table.section(f"Body text, {title}: read + split + show vs the text box alone")
        for size in SIZES:
            m = samples[(shape, size)]
            n = len(m["show"])
            c = cpus[(shape, size)]
            table.goal(f"{SIZE_NAMES[size]}: show vs setPlainText of the final text",
                       Figure(m["show"], "ms"), Figure(m["widget"], "ms"), 1.1, n=n,
                       cpu=(Figure(c["show"], "ms"), Figure(c["widget"], "ms")))
        e = exponent(samples, sizes, shape, "show")
        table.row("growth exponent 1 MiB → 10 MiB, log(t10/t1)/log(10)", f"{e:.2f}",
                  f"{exponent(samples, sizes, shape, 'widget'):.2f} (text box alone)", "",
                  "≤ 1.1", "met" if e <= 1.1 else "**missed**")

        table.section(f"Body text, {title}: reader (readBodyFile + bodyText) throughput")
        for size in SIZES:
            m = samples[(shape, size)]
            n = len(m["reader"])
            b = sizes[(shape, size)]
            mbps = lambda ns: [b / 1e6 / (t / 1e9) for t in ns]
            reader = Figure(mbps(m["reader"]), "MB/s")
            c = cpus[(shape, size)]
            table.goal(f"{SIZE_NAMES[size]}: reader vs `cat FILE > /dev/null`", reader,
                       Figure(mbps(m["cat"]), "MB/s"), 1 / 3, kind="ge", n=n,
                       cpu=(Figure(mbps(c["reader"]), "MB/s"), Figure(mbps(c["cat"]), "MB/s")))
            read = Figure(mbps(m["read"]), "MB/s")
            table.row(f"{SIZE_NAMES[size]}: reader vs read() loop (no process)",
                      reader.text(), read.text(), f"{reader.median / read.median:.2f}",
                      "(≥ 1/3)", "met" if reader.median * 3 >= read.median else "missed",
                      n)
            if "touch" in m:
                least = Figure(mbps([a + b for a, b in zip(m["read"], m["touch"])]), "MB/s")
                table.row(f"{SIZE_NAMES[size]}: reader vs read() loop + first touch of a new "
                          "buffer for the shown text", reader.text(), least.text(),
                          f"{reader.median / least.median:.2f}", n=n)

    table.section("Body text, shipped shape: minor page faults (memory touched for the first "
                  "time) of show vs text box alone, and of the reader")
    for size in SIZES:
        f = faults[("paragraphs", size)]
        table.row(f"{SIZE_NAMES[size]}: faults of show vs text box; reader",
                  f"{statistics.median(f['show']):.0f}",
                  f"{statistics.median(f['widget']):.0f}; reader "
                  f"{statistics.median(f['reader']):.0f}, read() loop "
                  f"{statistics.median(f['read']):.0f}")

    big = ("paragraphs", SIZES[3])
    if "touch" in samples[big]:
        fresh = [(t, f) for t, f in zip(samples[big]["touch"], faults[big]["touch"]) if f > 0]
        if fresh:
            ms = statistics.median(t for t, _ in fresh) / 1e6
            pages = statistics.median(f for _, f in fresh)
            per_page = statistics.median(t / f for t, f in fresh) / 1e3
            table.notes.append(
                "First touch of fresh memory on this machine: in the runs where the buffer "
                f"for the 10 MiB text was new ({len(fresh)} of {len(samples[big]['touch'])}), "
                f"filling it took {fmt(ms)} ms for {pages:.0f} page faults: {per_page:.1f} µs "
                "per 4 KiB page.")
    spawn = [t for key in samples for t in samples[key]["spawn"]]
    table.notes.append("`cat` includes starting the process: `cat /dev/null` alone took "
                       f"{Figure(spawn, 'ms').text()} over all runs.")

    # The same, with freed memory kept by malloc for reuse instead of handed back to the
    # system: what is left of the difference is the work itself, not the first touch of
    # fresh pages. A diagnosis only; the program runs with malloc's defaults.
    kept = {"GLIBC_TUNABLES": "glibc.malloc.mmap_threshold=33554432:"
                              "glibc.malloc.trim_threshold=1073741824"}
    few = [min(r, 9) for r in reps]
    progress(f"body text with freed memory kept, shipped shape, repetitions {few}")
    _, _, records = runner.run("skyvane_bench_bodytext", [BODY_DIR, *few, "paragraphs"],
                               extra_env=kept)
    samples, faults, sizes, cpus = bodytext_samples(records)
    table.section("Diagnosis, shipped shape, malloc keeping freed memory "
                  "(GLIBC_TUNABLES mmap_threshold=32 MiB, trim_threshold=1 GiB)")
    for size in SIZES:
        m = samples[("paragraphs", size)]
        n = len(m["show"])
        table.goal(f"{SIZE_NAMES[size]}: show vs setPlainText of the final text",
                   Figure(m["show"], "ms"), Figure(m["widget"], "ms"), 1.1, n=n)
    for size in SIZES:
        m = samples[("paragraphs", size)]
        b = sizes[("paragraphs", size)]
        mbps = lambda ns: [b / 1e6 / (t / 1e9) for t in ns]
        table.goal(f"{SIZE_NAMES[size]}: reader vs `cat FILE > /dev/null`",
                   Figure(mbps(m["reader"]), "MB/s"), Figure(mbps(m["cat"]), "MB/s"), 1 / 3,
                   kind="ge", n=len(m["reader"]))
    e = exponent(samples, sizes, "paragraphs", "show")
    table.row("growth exponent 1 MiB → 10 MiB", f"{e:.2f}",
              f"{exponent(samples, sizes, 'paragraphs', 'widget'):.2f} (text box alone)", "",
              "≤ 1.1", "met" if e <= 1.1 else "**missed**")


# ---------------------------------------------------------------------------- page open

def largest_text_body():
    sizes = [os.path.getsize(os.path.join(BODY_DIR, name + ".txt")) for name in BODIES]
    return sizes.index(max(sizes)), max(sizes)


FRAME_NS = 16.7e6  # one frame at 60 Hz


def bench_first_visits(runner, table, platforms, rounds):
    """Every page's first visit in a fresh process, once the program's idle-time preparation
    has finished; and a click made during the preparation against none at all."""
    text_body, _ = largest_text_body()
    table.section("Page open, every page's first visit: click() to the page painted, in a "
                  "fresh process once the idle-time preparation after the main window's first "
                  "paint has finished (goal: within one frame, 16.7 ms, under xcb)")
    for platform in platforms:
        progress(f"first visits, {platform}, ten pages, {rounds} rounds")
        runs = alternate(rounds, *[
            (lambda body=body: runner.run("skyvane_bench_pageopen",
                                          ("app", body, BODY_DIR, 0), platform)[2])
            for body in range(len(BODIES))])
        longest, longest_cpu, total, total_cpu = [], [], [], []
        for body, per_body in enumerate(runs):
            first = [r for records in per_body for r in records
                     if r["case"] == "pageopen" and r["visit"] == "first"]
            wall = Figure([r["ns"] for r in first], "ms")
            cpu = Figure([r["cpu_ns"] for r in first], "ms")
            met = wall.median <= FRAME_NS
            if runner.emulated:
                # A frame is a real machine's time; under emulation only ratios count.
                goal, result = "", ""
            elif platform == "xcb":
                goal, result = "≤ 16.7 ms", "met" if met else "**missed**"
            else:
                goal, result = "(≤ 16.7 ms)", "met" if met else "missed"
            table.row(f"{platform}: {BODIES[body]}, first visit (wall; CPU)",
                      f"{wall.text()}; {cpu.text()}", "", "", goal, result, rounds)
            for records in per_body:
                for r in records:
                    if r["case"] == "preparation":
                        longest.append(r["longest_step_ns"])
                        longest_cpu.append(r["longest_step_cpu_ns"])
                        total.append(r["total_ns"])
                        total_cpu.append(r["total_cpu_ns"])
        table.row(f"{platform}: the preparation, first paint to its last step (wall; CPU)",
                  f"{Figure(total, 'ms').text()}; {Figure(total_cpu, 'ms').text()}", "", "", "",
                  "", len(total))
        table.row(f"{platform}: its longest step, the most a click or key waits (wall; CPU)",
                  f"{Figure(longest, 'ms').text()}; {Figure(longest_cpu, 'ms').text()}", "",
                  "", "", "", len(longest))

        for body in dict.fromkeys([MARS, text_body]):
            progress(f"click during the preparation, {platform}, {BODIES[body]}, "
                     f"{rounds} rounds")
            during, cold = alternate(rounds, *[
                (lambda mode=mode: runner.run("skyvane_bench_pageopen",
                                              (mode, body, BODY_DIR, 0), platform)[2])
                for mode in ("app-during", "app-unprepared")])

            def pick(runs, key):
                return Figure([r[key] for records in runs for r in records
                               if r["case"] == "pageopen" and r["visit"] == "first"], "ms")

            d, c = pick(during, "ns"), pick(cold, "ns")
            table.row(f"{platform}: {BODIES[body]}, a click posted during the preparation "
                      "(from the posting) vs the first visit of a program that prepares nothing",
                      d.text(), c.text(), f"{d.median / c.median:.2f}", "", "", rounds,
                      f"{pick(during, 'cpu_ns').median / pick(cold, 'cpu_ns').median:.2f}")


def bench_pageopen(runner, table, platforms, rounds, later):
    text_body, text_bytes = largest_text_body()
    pages = [(MARS, "Mars page (largest picture)")]
    if text_body != MARS:
        pages.append((text_body, f"{BODIES[text_body]} page (largest text, "
                                 f"{text_bytes} bytes)"))
    table.section("Page open: click() on the body button to the page painted")
    for platform in platforms:
        for body, title in pages:
            progress(f"page open, {platform}, {BODIES[body]}, {rounds} rounds")
            args = (body, BODY_DIR, later)
            modes = ["app", "floor", "floor+picture", "floor+text", "floor+all"]
            runs = alternate(rounds, *[
                (lambda mode=mode: runner.run("skyvane_bench_pageopen", (mode, *args),
                                              platform)[2])
                for mode in modes])
            runs = dict(zip(modes, runs))

            def pick(mode, visit, key="ns"):
                return Figure([r[key] for records in runs[mode] for r in records
                               if r.get("visit") == visit], "ms")

            def cpu(mode, visit):
                return pick(mode, visit, "cpu_ns")

            first = pick("app", "first")
            floor_first, decode = pick("floor", "first"), pick("floor", "decode")
            # Per process: the floor's page and libjpeg's decode of the same picture.
            floor_plus = Figure([a + b for a, b in zip(floor_first.samples, decode.samples)],
                                "ms")
            floor_plus_cpu = Figure([a + b for a, b in zip(cpu("floor", "first").samples,
                                                           cpu("floor", "decode").samples)], "ms")
            table.goal(f"{platform}: {title}, first visit vs floor + libjpeg reduced decode",
                       first, floor_plus, 1.3, n=rounds,
                       cpu=(cpu("app", "first"), floor_plus_cpu))
            table.row("… floor alone; libjpeg reduced decode", "",
                      f"{floor_first.text()}; {decode.text()}")
            table.row("… floor with the picture (decodePicture); with the text (read in "
                      "advance)", "",
                      f"{pick('floor+picture', 'first').text()}; "
                      f"{pick('floor+text', 'first').text()}")
            everything = pick("floor+all", "first")
            table.row("… first visit vs the page with picture and text given in advance",
                      first.text(), everything.text(), f"{first.median / everything.median:.2f}",
                      n=rounds, cpu=f"{cpu('app', 'first').median / cpu('floor+all', 'first').median:.2f}")

            later_app = pick("app", "later")
            table.goal(f"{platform}: {title}, later visit", later_app, pick("floor", "later"),
                       1.1, n=f"{rounds}×{later}", cpu=(cpu("app", "later"), cpu("floor", "later")))
            later_all = pick("floor+all", "later")
            table.row("… later visit vs the page with picture and text given in advance",
                      later_app.text(), later_all.text(),
                      f"{later_app.median / later_all.median:.2f}", n=f"{rounds}×{later}",
                      cpu=f"{cpu('app', 'later').median / cpu('floor+all', 'later').median:.2f}")


# ---------------------------------------------------------------------------- pictures

def bench_pictures(runner, table, reps):
    progress(f"pictures, {reps} repetitions")
    _, _, records = runner.run("skyvane_bench_pictures", [reps])
    samples, cpus, info = {}, {}, {}
    for r in records:
        samples.setdefault(r["picture"], {}).setdefault(r["method"], []).append(r["ns"])
        cpus.setdefault(r["picture"], {}).setdefault(r["method"], []).append(r["cpu_ns"])
        info[r["picture"]] = r
    table.section("Pictures: decodePicture to the box vs libjpeg's own reduced decode")
    for picture, m in samples.items():
        i = info[picture]
        name = picture.rsplit("/", 1)[-1]
        what = (f"{name} {i['width']}×{i['height']} → {i['box_width']}×{i['box_height']} "
                f"(libjpeg at {i['eighths']}/8)")
        c = cpus[picture]
        table.goal(what, Figure(m["program"], "us"), Figure(m["libjpeg"], "us"), 1.1, n=reps,
                   cpu=(Figure(c["program"], "us"), Figure(c["libjpeg"], "us")))
    table.section("Pictures: decodePicture vs full-size decode + smooth scale")
    for picture, m in samples.items():
        name = picture.rsplit("/", 1)[-1]
        program, full = Figure(m["program"], "us"), Figure(m["full"], "us")
        c = cpus[picture]
        cpu = (Figure(c["program"], "us"), Figure(c["full"], "us"))
        if name.startswith("mars"):
            table.goal(name, program, full, 2, kind="faster", n=reps, cpu=cpu)
        else:
            table.row(name, program.text(), full.text(),
                      f"{program.median / full.median:.2f} "
                      f"({full.median / program.median:.1f}× faster)", n=reps,
                      cpu=f"{cpu[0].median / cpu[1].median:.2f}")
    table.section("Pictures, where the rest goes: libjpeg's reduced decode + smooth scale "
                  "to the box")
    for picture, m in samples.items():
        name = picture.rsplit("/", 1)[-1]
        program, floor = Figure(m["program"], "us"), Figure(m["libjpeg+scale"], "us")
        c = cpus[picture]
        table.row(name, program.text(), floor.text(), f"{program.median / floor.median:.2f}",
                  n=reps, cpu=f"{statistics.median(c['program']) / statistics.median(c['libjpeg+scale']):.2f}")


# ---------------------------------------------------------------------------- memory

def bench_memory(runner, table, platforms, rounds):
    table.section("Memory: peak resident after visiting all ten pages")
    for platform in platforms:
        progress(f"memory, {platform}, {rounds} rounds")
        app, floor = alternate(rounds,
                               lambda: runner.run_usage("skyvane_bench_memory",
                                                        ("app", BODY_DIR), platform),
                               lambda: runner.run_usage("skyvane_bench_memory",
                                                        ("floor", BODY_DIR), platform))
        table.goal(f"{platform}: peak resident memory (ru_maxrss)",
                   Figure([r["maxrss_kb"] for r in app], "MB"),
                   Figure([r["maxrss_kb"] for r in floor], "MB"), 1.1, extra=2048, n=rounds)


# ---------------------------------------------------------------------------- main

SECTIONS = ["startup", "instructions", "pageopen", "pictures", "bodytext", "memory"]


def qemu_version(qemu):
    """The name and version of the qemu-user that binfmt_misc hands the drivers to."""
    try:
        out = subprocess.run([qemu, "--version"], capture_output=True,
                             text=True, check=True).stdout
        return out.splitlines()[0].replace(" version", "")
    except (OSError, subprocess.CalledProcessError, IndexError):
        return "qemu-user"


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--quick", action="store_true", help="few repetitions, for trying out")
    parser.add_argument("--markdown", help="also write the table to this file")
    parser.add_argument("--only", help="comma-separated sections: " + ",".join(SECTIONS))
    parser.add_argument("--target-root", metavar="ROOT",
                        help="the drivers are another architecture's, run under qemu-user "
                             "with their libraries from ROOT (bench/run.sh --arch arm64)")
    args = parser.parse_args()
    sections = set(args.only.split(",")) if args.only else set(SECTIONS)

    xvfb, display = start_xvfb()
    platforms = ["xcb", "offscreen"] if display else ["offscreen"]
    if not display:
        print("Xvfb not found: measuring on the offscreen platform only", file=sys.stderr)
    runner = Runner(args.build, display, args.target_root)
    table = Table()
    if runner.emulated:
        table.notes.append(
            "The drivers and their floors were built for another architecture and ran under "
            f"{qemu_version(runner.qemu)}, through binfmt_misc. Absolute times under "
            "emulation mean nothing; the ratios, arm code against arm code in the same run, "
            "do. CPU times include "
            "qemu's translation of code the first time it runs, and memory and page faults "
            "include qemu itself and its translated code.")
        if not runner.target_cat and "bodytext" in sections:
            table.notes.append("The target root has no `cat`: the `cat` floor ran natively, "
                               "so the reader's ratios against it mean nothing.")
    began = time.monotonic()
    load_before = os.getloadavg()
    try:
        if "startup" in sections:
            bench_startup(runner, table, platforms, 5 if args.quick else 21)
        if "instructions" in sections:
            bench_instructions(runner, table, platforms)
        if "pageopen" in sections:
            bench_first_visits(runner, table, platforms, 3 if args.quick else 9)
            bench_pageopen(runner, table, platforms, 3 if args.quick else 9,
                           2 if args.quick else 5)
        if "pictures" in sections:
            bench_pictures(runner, table, 5 if args.quick else 31)
        if "bodytext" in sections:
            bench_bodytext(runner, table, [3, 2, 1, 1] if args.quick else [21, 15, 7, 3])
        if "memory" in sections:
            bench_memory(runner, table, platforms, 3 if args.quick else 7)
    finally:
        if xvfb:
            xvfb.send_signal(signal.SIGTERM)
            xvfb.wait()

    text = table.markdown()
    if table.notes:
        text += "\n\n" + "\n".join(f"- {n}" for n in table.notes)
    load_after = os.getloadavg()
    text += (f"\n\nMeasured in {time.monotonic() - began:.0f} s; load average (1, 5, 15 min) "
             f"{' '.join(f'{v:.2f}' for v in load_before)} before, "
             f"{' '.join(f'{v:.2f}' for v in load_after)} after.\n")
    print(text)
    if args.markdown:
        with open(args.markdown, "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
