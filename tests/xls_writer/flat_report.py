"""Prints a nested report as lines "PATH<TAB>VALUE", for the C++ tests to read without a JSON
library: dictionaries and lists of containers become path segments, lists of plain values
print as compact JSON ("[204,204,204]"), texts as they are (backslash, tab and newline
escaped), numbers as Python prints them, None as null, booleans as true and false."""
import json


def _text(value):
    if value is None:
        return "null"
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, str):
        return value.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")
    if isinstance(value, list):
        return json.dumps(value, separators=(",", ":"), ensure_ascii=False)
    return repr(value)


def _plain(value):
    """True for a value without dictionaries in it."""
    if isinstance(value, dict):
        return False
    return not isinstance(value, list) or all(_plain(v) for v in value)


def print_flat(report, prefix=""):
    if isinstance(report, dict):
        for key, value in report.items():
            print_flat(value, prefix + "/" + str(key) if prefix else str(key))
    elif isinstance(report, list) and not _plain(report):
        print(prefix + "/count\t" + str(len(report)))
        for index, value in enumerate(report):
            print_flat(value, prefix + "/" + str(index))
    else:
        if isinstance(report, list):
            print(prefix + "/count\t" + str(len(report)))
        print(prefix + "\t" + _text(report))
