#!/usr/bin/env python3
"""Runs every benchmark program of a Release build once, one after the other on one core, and
prints the pairs of bench/README.md's table (path, floor, target) with this run's CPU-time
medians and ratios, as table rows to paste.

    bench/pair_table.py build/rel [core] [repetitions] > /tmp/pairs.md

The pairs come from the table in bench/README.md (its first four columns), so the table is the
one list of what is compared with what. The repetitions of a program's benchmarks run in random
order, interleaved, so a path and its floor see the shared machine over the same minutes.
"""
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def table_pairs():
    """(program, path, floor, target) for each row of the README's pair table."""
    pairs = []
    for line in open(os.path.join(HERE, "README.md"), encoding="utf-8"):
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 4 or not line.startswith("| ") or cells[0] in ("bench", "---"):
            continue
        path = re.match(r"`([^`]+)`", cells[1])
        floor = re.match(r"`([^`]+)`", cells[2])
        if not path or not floor or not re.fullmatch(r"[a-z_]+", cells[0]):
            continue
        if (cells[0], path.group(1), floor.group(1), cells[3]) not in pairs:
            pairs.append((cells[0], path.group(1), floor.group(1), cells[3]))
    return pairs


def plain_name(run_name):
    """A benchmark's name without the options Google Benchmark appends."""
    return re.sub(r"/(iterations|repeats|min_time|real_time|threads)(:[^/]*)?", "", run_name)


def medians(program, core, repetitions):
    out = subprocess.run(
        ["taskset", "-c", str(core), program, "--benchmark_format=json",
         f"--benchmark_repetitions={repetitions}", "--benchmark_report_aggregates_only=true",
         "--benchmark_enable_random_interleaving=true"],
        check=True, capture_output=True, text=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
    result = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name", "median") != "median":
            continue
        scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
        result[plain_name(b.get("run_name", b["name"]).removesuffix("_median"))] = b["cpu_time"] * scale
    return result


def shown(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("µs", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.3g} {unit}"
    return f"{ns:.3g} ns"


def main():
    build = sys.argv[1]
    core = sys.argv[2] if len(sys.argv) > 2 else "7"
    repetitions = sys.argv[3] if len(sys.argv) > 3 else "5"
    pairs = table_pairs()
    measured = {}
    for program in dict.fromkeys(p[0] for p in pairs):
        print(f"running bench_{program}", file=sys.stderr)
        measured[program] = medians(os.path.join(build, "bench", f"bench_{program}"), core, repetitions)
    print("| bench | path | floor | target | path / floor = ratio |")
    print("|---|---|---|---|---|")
    for program, path, floor, target in pairs:
        times = measured[program]
        if path not in times or floor not in times:
            print(f"| {program} | `{path}` | `{floor}` | {target} | not measured |")
            continue
        ratio = times[path] / times[floor]
        print(f"| {program} | `{path}` | `{floor}` | {target} | "
              f"{shown(times[path])} / {shown(times[floor])} = **{ratio:.2f}×** |")


if __name__ == "__main__":
    main()
