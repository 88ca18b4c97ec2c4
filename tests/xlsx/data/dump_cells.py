"""Prints what python3-openpyxl reads from the first sheet of an .xlsx: its name, print titles
and print area, then one "ROW<TAB>A<TAB>B" line per row: the text of column A as hex of its
UTF-8 bytes, and the number of column B as hex of its 64 bits."""
import struct
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
ws = book.worksheets[0]
print("name\t" + ws.title.encode("utf-8").hex())
print("titles\t%s" % ws.print_title_rows)
print("area\t%s" % ws.print_area)
for row in ws.iter_rows(min_col=1, max_col=2):
    a, b = row[0].value, row[1].value
    text = "-" if a is None else a.encode("utf-8").hex()
    bits = "-" if b is None else struct.pack(">d", float(b)).hex()
    print("%d\t%s\t%s" % (row[0].row, text, bits))
