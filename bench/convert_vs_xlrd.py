#!/usr/bin/python3
"""The program's --convert of a 50,000 x 10 .xls to .xls against python3-xlrd only reading
it, whole process against whole process (best of several runs: the figures are for a busy
machine too). The workbook is written by python3-xlwt, as an independent program would.

Each timed conversion writes a new file, as the first does: the output of the run before is
deleted outside the timing. Replacing an existing file is timed apart, since the kernel's
dropping of the old file's cached pages (about 5 ms for 15 MB here) lands in that run.

    convert_vs_xlrd.py PROGRAM [RUNS]
"""
import os
import resource
import subprocess
import sys
import tempfile
import time

import xlwt

ROWS, COLUMNS = 50000, 10


def write_workbook(path):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("数据")
    for r in range(ROWS):
        for c in range(COLUMNS):
            sheet.write(r, c, r * 0.5 + c if c % 2 else "货号%08d-%d" % (r, c))
    book.save(path)


def best_of(runs, command, prepare=lambda: None):
    best = None
    for _ in range(runs):
        prepare()
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.monotonic()
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
        wall = time.monotonic() - start
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu = after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime
        best = (wall, cpu) if best is None or wall < best[0] else best
    return best


def main():
    program, runs = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 5
    with tempfile.TemporaryDirectory() as folder:
        source, target = os.path.join(folder, "in.xls"), os.path.join(folder, "out.xls")
        write_workbook(source)
        convert = [program, "--convert", source, target]

        def remove_target():
            if os.path.exists(target):
                os.remove(target)
            os.sync()

        ours = best_of(runs, convert, remove_target)
        replacing = best_of(runs, convert, os.sync)
        xlrd = best_of(runs, ["/usr/bin/python3", "-c",
                              "import sys, xlrd; xlrd.open_workbook(sys.argv[1])", source])
        print("%d x %d .xls (%.1f MB), best of %d" % (ROWS, COLUMNS,
                                                      os.path.getsize(source) / 1e6, runs))
        print("  --convert to .xls  wall %.3f s  cpu %.3f s" % ours)
        print("    over an old file wall %.3f s  cpu %.3f s" % replacing)
        print("  xlrd reading only  wall %.3f s  cpu %.3f s" % xlrd)
        print("  ratio %.1fx by wall, %.1fx by cpu  [target >= 20x]" % (xlrd[0] / ours[0],
                                                                       xlrd[1] / ours[1]))


if __name__ == "__main__":
    main()
