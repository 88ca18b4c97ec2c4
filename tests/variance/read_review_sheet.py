#!/usr/bin/python3
"""Prints what python3-xlrd reads from a saved review sheet (cells with their formats, widths,
merges, names and page set-up records), one "PATH<TAB>VALUE" line each, with the readers of
the .xls writer's tests."""
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "xls_writer"))
from flat_report import print_flat  # noqa: E402
from read_with_xlrd import full  # noqa: E402

print_flat(full(sys.argv[1]))
