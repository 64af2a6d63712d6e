#!/usr/bin/env python3
"""The difficulty curve of the build, as the bot plays it: every level over seeds 1 to --seeds.

Each seed plays the whole build headless (`riposte --headless --autoplay`), level after level; a
lost level is played again until it is won, as a person would. From the event log and the bot's
notes on standard error it counts, per level: how often the first attempt wins, the attempts and
the game time to a win, the dashes and charges spent on the way, the fewest charges left in hand,
and the closest call (the least gap between a bullet that could hurt and the character's body).
At the other frame times (by default 1/30 and 1/144 s, as the tests play) it counts the first-try
wins too. It also plays each level once without any input, to tell how long an idle player lasts.

Writes a Markdown page (docs/levels.md) and a picture of the curve (docs/levels-curve.png, with
python3-matplotlib). A manual measurement, not part of CI: `make level-curve` runs it.

    bench/level-curve.py [--riposte build/riposte] [--seeds 64] [--jobs 3]
                         [--frame-time 0.016666668] [--other-frame-times "0.0333333 0.00694444"]
                         [--out docs/levels.md]

Every run keeps its record in a folder of its own under a temporary folder, removed at the end.
"""
import argparse
import concurrent.futures
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
IDEAS = os.path.join(SOURCE, "tests", "app", "level-ideas.json")
CLOSE_CALL = re.compile(r"^\[log\] autoplay: (won|lost), closest call (none|-?[0-9.]+)$")
# A level lost more often than this in a row on one seed is given up on (the run is named).
MOST_ATTEMPTS = 12
# Level ends a run asks for beyond the levels of the build, for the losses on the way.
SPARE_ENDS = 6


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--riposte", default=os.path.join(SOURCE, "build", "riposte"), help="the program (default: build/riposte)")
    parser.add_argument("--seeds", type=int, default=64, help="seeds 1 to N (default 64)")
    parser.add_argument("--jobs", type=int, default=3, help="runs at once (default 3)")
    parser.add_argument("--frame-time", default="0.016666668", help="seconds a headless frame covers (default 1/60)")
    parser.add_argument("--other-frame-times", default="0.0333333 0.00694444",
                        help="frame times at which the first-try rate is measured too (default: 1/30 and 1/144 s; \"\" for none)")
    parser.add_argument("--out", default=os.path.join(SOURCE, "docs", "levels.md"), help="the page to write (default docs/levels.md)")
    parser.add_argument("--plot", help="the picture (default: levels-curve.png beside the page)")
    arguments = parser.parse_args()
    if arguments.seeds < 1 or arguments.jobs < 1:
        parser.error("--seeds and --jobs take a whole number from 1 on")
    if not os.access(arguments.riposte, os.X_OK):
        parser.error("no program at %s (make game builds it)" % arguments.riposte)
    arguments.plot = arguments.plot or os.path.join(os.path.dirname(os.path.abspath(arguments.out)), "levels-curve.png")
    return arguments


def read_build_levels():
    """The scenes of the build in order; the levels are those the idea list names, and the tutorial."""
    with open(os.path.join(SOURCE, "content", "build.json")) as f:
        scenes = [os.path.splitext(os.path.basename(s))[0] for s in json.load(f)["scenes"]]
    with open(IDEAS) as f:
        ideas = json.load(f)
    return scenes, ideas


class Attempt:
    def __init__(self, scene, frame, time):
        self.scene, self.start_frame, self.start_time = scene, frame, time
        self.dashes = 0
        self.charges_spent = 0
        self.fewest_charges = None
        self.charges = None
        self.won = False
        self.game_time = 0.0
        self.frames = 0
        self.closest = None  # None: no bullet came near


def read_attempts(events_path, err_text):
    """The level attempts of one run, in order, from its event log and its standard error."""
    attempts = []
    current = None
    scene = None
    dash_frame = None
    with open(events_path) as f:
        for line in f:
            event = json.loads(line)
            kind = event["event"]
            if kind == "scene_loaded":
                scene = event["scene"]
                current = Attempt(scene, event["frame"], event["time"])
            elif current is None:
                continue
            elif kind == "dash_performed":
                current.dashes += 1
                dash_frame = event["frame"]
            elif kind == "charges":
                count = event["count"]
                # The count before the first change is not logged: a change in a dash's frame is a spend.
                if (current.charges is not None and count < current.charges) or (current.charges is None and event["frame"] == dash_frame):
                    current.charges_spent += 1 if current.charges is None else current.charges - count
                current.charges = count
                current.fewest_charges = count if current.fewest_charges is None else min(current.fewest_charges, count)
            elif kind == "level_ended":
                current.won = event["victory"]
                current.game_time = event["time"] - current.start_time
                current.frames = event["frame"] - current.start_frame
                attempts.append(current)
                current = None
    notes = [m for m in (CLOSE_CALL.match(l) for l in err_text.splitlines()) if m]
    # One note a level end, told in the same moment; trusted only when they pair up.
    if len(notes) == len(attempts):
        for attempt, note in zip(attempts, notes):
            attempt.closest = None if note.group(2) == "none" else float(note.group(2))
    return attempts


def play_seed(riposte, seed, frame_time, levels, work):
    """Every level of the build won once on this seed (or given up on): attempts by level, and
    the game and real time from the start to the last level's win."""
    data = os.path.join(work, "seed-%d" % seed)
    os.makedirs(data, exist_ok=True)
    by_level = {level: [] for level in levels}
    elapsed_game = 0.0
    elapsed_frames = 0
    problems = []
    for run in range(1, MOST_ATTEMPTS + 1):
        left = [l for l in levels if not any(a.won for a in by_level[l]) and len(by_level[l]) < MOST_ATTEMPTS]
        if not left:
            break
        log = os.path.join(data, "events-%d.jsonl" % run)
        # A run goes on from the level saved by the one before (a loss leaves it where it was).
        command = [riposte, "--headless", "--autoplay", "--seed", str(seed), "--frame-time", frame_time,
                   "--levels", str(len(left) + SPARE_ENDS), "--data-dir", data, "--event-log", log]
        done = subprocess.run(command, capture_output=True, text=True)
        if not os.path.exists(log):
            problems.append("seed %d: the run told no log (status %d): %s" % (seed, done.returncode, done.stderr.strip()[-300:]))
            break
        last_win = None
        for attempt in read_attempts(log, done.stderr):
            if attempt.scene not in by_level or any(a.won for a in by_level[attempt.scene]):
                continue  # a scene that is no level, or a level already won (the build played round again)
            by_level[attempt.scene].append(attempt)
            if attempt.won and attempt.scene == levels[-1] or all(any(a.won for a in by_level[l]) for l in levels):
                last_win = attempt
                break
        if last_win is not None:
            elapsed_game += last_win.start_time + last_win.game_time
            elapsed_frames += last_win.start_frame + last_win.frames
            break
        with open(log) as f:
            lines = f.read().splitlines()
        finished = [json.loads(l) for l in lines if '"event":"run_finished"' in l]
        if finished:
            elapsed_frames += finished[0]["frames"]
            elapsed_game += json.loads(lines[-2])["time"] if len(lines) > 1 else 0.0
    unfinished = [l for l in levels if not any(a.won for a in by_level[l])]
    if unfinished:
        problems.append("seed %d: not won within %d attempts: %s" % (seed, MOST_ATTEMPTS, ", ".join(unfinished)))
    return by_level, elapsed_game, elapsed_frames * float(frame_time), problems


def idle_lasts(riposte, level, work):
    """Game seconds until an idle player dies in the level, or None when it lasts the minute."""
    script = os.path.join(work, "idle.script")
    with open(script, "w") as f:
        f.write("# no input: the player stands where the level puts it\n")
    log = os.path.join(work, "idle-%s.jsonl" % level)
    scene = os.path.join(SOURCE, "content", "scenes", level + ".json")
    subprocess.run([riposte, "--headless", "--scene", scene, "--script", script, "--frames", "3600", "--event-log", log],
                   capture_output=True, text=True)
    with open(log) as f:
        for line in f:
            event = json.loads(line)
            if event["event"] == "level_ended":
                return None if event["victory"] else event["time"]
    return None


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def summarize(level, attempts_by_seed, idle):
    """One row of the table: the level's figures over the seeds that played it."""
    won = [a for a in attempts_by_seed if a and a[-1].won]
    first = sum(1 for a in attempts_by_seed if a and a[0].won)
    row = {"level": level, "seeds": len(attempts_by_seed), "first_try": first / max(1, len(attempts_by_seed)),
           "won": len(won), "idle": idle}
    if not won:
        return row
    times = [sum(x.game_time for x in a) for a in won]
    tries = [len(a) for a in won]
    closest = [a[-1].closest for a in won if a[-1].closest is not None]
    row.update({
        "attempts_mean": statistics.mean(tries), "attempts_max": max(tries),
        "time_median": statistics.median(times), "time_p10": percentile(times, 0.1), "time_p90": percentile(times, 0.9),
        "time_max": max(times),
        "dashes": statistics.mean(sum(x.dashes for x in a) for a in won),
        "charges": statistics.mean(sum(x.charges_spent for x in a) for a in won),
        "fewest": min((a[-1].fewest_charges for a in won if a[-1].fewest_charges is not None), default=None),
        "closest_median": statistics.median(closest) if closest else None,
        "closest_least": min(closest) if closest else None,
        "no_bullet_share": 1.0 - len(closest) / len(won),
    })
    return row


def fmt(value, pattern="%.1f", none="-"):
    return none if value is None else pattern % value


def write_plot(rows, numbers, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    shown = [(n, r) for n, r in zip(numbers, rows) if "time_median" in r]
    xs = [n for n, _ in shown]
    figure, time_axis = plt.subplots(figsize=(9, 4.5), dpi=100)
    time_axis.fill_between(xs, [r["time_p10"] for _, r in shown], [r["time_p90"] for _, r in shown], color="#8fb8de", alpha=0.5,
                           label="time to a win, 10th to 90th percentile")
    time_axis.plot(xs, [r["time_median"] for _, r in shown], "o-", color="#1f5f99", label="time to a win, median")
    time_axis.set_xlabel("level (build order; 0 is the tutorial)")
    time_axis.set_ylabel("game seconds to a win")
    time_axis.set_xticks(xs)
    time_axis.set_ylim(bottom=0)
    attempt_axis = time_axis.twinx()
    attempt_axis.plot(xs, [r["attempts_mean"] for _, r in shown], "s--", color="#c0392b", label="attempts to a win, mean")
    attempt_axis.set_ylabel("attempts")
    attempt_axis.set_ylim(0.9, max(2.0, max(r["attempts_mean"] for _, r in shown) * 1.2))
    lines = time_axis.get_legend_handles_labels()
    more = attempt_axis.get_legend_handles_labels()
    time_axis.legend(lines[0] + more[0], lines[1] + more[1], loc="upper left", fontsize="small")
    time_axis.set_title("The bot's difficulty curve")
    figure.tight_layout()
    figure.savefig(path)


def first_tries(row):
    shares = [row["first_try"]] + row.get("other_first_try", [])
    return " / ".join("%.0f%%" % (100 * share) for share in shares)


def write_page(arguments, scenes, ideas, rows, numbers, whole_game, whole_real, problems, plot_name):
    seeds = arguments.seeds
    lines = []
    lines.append("# The levels and their difficulty curve")
    lines.append("")
    lines.append("Written by `bench/level-curve.py` (`make level-curve`): the bot (`--autoplay`) plays the whole build")
    lines.append("headless on seeds 1 to %d, at %s s a frame, and plays each lost level again until it wins it." % (seeds, arguments.frame_time))
    lines.append("What each level teaches is listed in tests/app/level-ideas.json, and the level tests check that")
    lines.append("each level holds it. Run it again after changing a level.")
    lines.append("")
    lines.append("- **first try**: the share of seeds on which the first attempt wins, at %s s a frame (the other" % (
        " / ".join([arguments.frame_time] + arguments.other_frame_times.split())))
    lines.append("  columns at the first);")
    lines.append("- **attempts**: attempts to a win, the mean (and the most) over the seeds;")
    lines.append("- **time to a win**: game seconds in the level over all attempts until the win (the end")
    lines.append("  screens and transitions between attempts left out), median and 10th to 90th percentile;")
    lines.append("- **dashes**, **charges**: spent on the way to a win, the mean over the seeds; **fewest**: the")
    lines.append("  fewest charges left in hand at any moment of a winning attempt, over all seeds;")
    lines.append("- **closest call**: the least gap between a bullet that could hurt and the character's body")
    lines.append("  while it could be hurt, in a winning attempt (world units; the body's radius is 0.5): the")
    lines.append("  median over the seeds where a bullet came at all, and the least;")
    lines.append("- **idle**: how long a player who does nothing lasts (\"lives\": a minute or more).")
    lines.append("")
    lines.append("![The difficulty curve: time to a win and attempts by level](%s)" % plot_name)
    lines.append("")
    lines.append("| # | level | ideas | first try | attempts | time to a win (s) | dashes | charges | fewest | closest call | idle |")
    lines.append("|---|---|---|---|---|---|---|---|---|---|---|")
    for number, row in zip(numbers, rows):
        level = row["level"]
        taught = ", ".join(ideas.get(level, ["the dash (tutorial)"] if number == 0 else []))
        if "time_median" not in row:
            lines.append("| %d | %s | %s | %s | never won | | | | | | %s |" % (number, level, taught, first_tries(row),
                                                                             fmt(row["idle"], "%.1f s", "lives")))
            continue
        lines.append("| %d | %s | %s | %s | %.2f (%d) | %.1f (%.1f–%.1f) | %.1f | %.1f | %s | %s (%s) | %s |" % (
            number, level, taught, first_tries(row), row["attempts_mean"], row["attempts_max"], row["time_median"],
            row["time_p10"], row["time_p90"], row["dashes"], row["charges"], fmt(row["fewest"], "%d"),
            fmt(row["closest_median"], "%.2f", "none came"), fmt(row["closest_least"], "%.2f", "-"), fmt(row["idle"], "%.1f s", "lives")))
    lines.append("")
    # Steps between neighbours: the next level's median time and mean attempts over this one's.
    steps = []
    for before, after in zip(rows, rows[1:]):
        if "time_median" in before and "time_median" in after:
            steps.append((after["time_median"] / max(before["time_median"], 1e-6), after["attempts_mean"] / before["attempts_mean"],
                          before["level"], after["level"]))
    if steps:
        by_time = max(steps, key=lambda s: s[0])
        by_attempts = max(steps, key=lambda s: s[1])
        lines.append("The steepest step by time to a win is from %s to %s (%.2f times the median time)." % (
            by_time[2], by_time[3], by_time[0]))
        if by_attempts[1] > 1.0:
            lines.append("By attempts it is from %s to %s (%.2f times the mean attempts)." % (by_attempts[2], by_attempts[3], by_attempts[1]))
    least = min(rows, key=lambda r: min([r["first_try"]] + r.get("other_first_try", [])))
    lowest = min([least["first_try"]] + least.get("other_first_try", []))
    if lowest < 1.0:
        lines.append("The lowest first-try rate at any of the frame times is %s's, %.0f%%." % (least["level"], 100 * lowest))
    else:
        lines.append("Every level was won at its first attempt on every seed, at every frame time.")
    lines.append("")
    lines.append("The whole game, from the tutorial's start to the last level's win, takes the bot %.0f s of game time" % statistics.median(whole_game))
    lines.append("in the median (%.0f to %.0f s over the seeds), %.0f s of played time (slow motion stretches the" % (
        min(whole_game), max(whole_game), statistics.median(whole_real)))
    lines.append("played time over the game's)." )
    if problems:
        lines.append("")
        lines.append("Runs that did not get through:")
        lines.append("")
        for problem in problems:
            lines.append("- " + problem)
    lines.append("")
    with open(arguments.out, "w") as f:
        f.write("\n".join(lines))


def main():
    arguments = parse_arguments()
    scenes, ideas = read_build_levels()
    levels = [s for s in scenes if s in ideas or s == scenes[0]]
    numbers = [scenes.index(l) for l in levels]
    with tempfile.TemporaryDirectory(prefix="level-curve.") as work:
        with concurrent.futures.ThreadPoolExecutor(max_workers=arguments.jobs) as pool:
            played = list(pool.map(lambda seed: play_seed(arguments.riposte, seed, arguments.frame_time, levels, work),
                                   range(1, arguments.seeds + 1)))
            idle = list(pool.map(lambda level: idle_lasts(arguments.riposte, level, work), levels))
            others = {}
            for frame_time in arguments.other_frame_times.split():
                folder = os.path.join(work, frame_time)
                others[frame_time] = list(pool.map(lambda seed: play_seed(arguments.riposte, seed, frame_time, levels, folder),
                                                   range(1, arguments.seeds + 1)))
    problems = [p for _, _, _, found in played for p in found]
    rows = [summarize(level, [by_level[level] for by_level, _, _, _ in played], lasts) for level, lasts in zip(levels, idle)]
    for frame_time, runs in others.items():
        problems += ["at %s s a frame, %s" % (frame_time, p) for _, _, _, found in runs for p in found]
        for row in rows:
            firsts = [by_level[row["level"]] for by_level, _, _, _ in runs]
            row.setdefault("other_first_try", []).append(sum(1 for a in firsts if a and a[0].won) / max(1, len(firsts)))
    whole_game = [game for by_level, game, _, found in played if not found]
    whole_real = [real for by_level, _, real, found in played if not found]
    if not whole_game:
        sys.exit("level-curve: no seed got through the whole build:\n" + "\n".join(problems))
    write_plot(rows, numbers, arguments.plot)
    write_page(arguments, scenes, ideas, rows, numbers, whole_game, whole_real, problems,
               os.path.relpath(arguments.plot, os.path.dirname(os.path.abspath(arguments.out))))
    print("level-curve: wrote %s and %s" % (arguments.out, arguments.plot))
    for problem in problems:
        print("level-curve: " + problem, file=sys.stderr)


if __name__ == "__main__":
    main()
