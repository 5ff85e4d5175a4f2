"""Reading a benchmark's results folder: hyperfine's JSON exports, peak
memory files and one-line notes, for the summarize-* scripts."""
import glob
import json
import os


def runs(paths: list) -> dict:
    """Per command, from hyperfine JSON exports: every run's wall time, and
    the CPU time (user + system) of each export, which hyperfine records only
    as a mean."""
    found = {}
    for path in sorted(paths):
        with open(path) as f:
            for result in json.load(f)["results"]:
                command = found.setdefault(result["command"], {"times": [], "cpu": []})
                command["times"].extend(result["times"])
                command["cpu"].append(result["user"] + result["system"])
    return found


def rounds(folder: str, pattern: str) -> list:
    """Per export matching pattern (one per round, in order): its runs()."""
    return [runs([path]) for path in sorted(glob.glob(os.path.join(folder, pattern)), key=_round_number)]


def _round_number(path: str) -> int:
    digits = "".join(c for c in os.path.basename(path) if c.isdigit())
    return int(digits or 0)


def text(folder: str, name: str) -> str:
    """A one-line note of the run, or "?" where it is missing."""
    path = os.path.join(folder, name)
    return open(path).read().strip() if os.path.exists(path) else "?"


def peak_mib(folder: str, name: str) -> float | None:
    """Peak memory from a GNU time -f %M file (KiB), in MiB."""
    note = text(folder, name)
    return int(note.split()[-1]) / 1024 if note != "?" else None
