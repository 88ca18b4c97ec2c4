#!/usr/bin/python3
"""Prints every non-empty cell of an .xls file as python3-xlrd reads it:
SHEET<TAB>ROW<TAB>COL<TAB>TYPE<TAB>VALUE, numbers with 17 significant digits."""
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1])
for sheet in book.sheets():
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                continue
            if cell.ctype in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_DATE):
                kind, value = "n", format(cell.value, ".17g")
            elif cell.ctype == xlrd.XL_CELL_TEXT:
                if cell.value == "":
                    continue
                kind, value = "s", cell.value
            elif cell.ctype == xlrd.XL_CELL_BOOLEAN:
                kind, value = "b", str(bool(cell.value))
            else:
                kind, value = "e", xlrd.error_text_from_code[cell.value]
            print("%s\t%d\t%d\t%s\t%s" % (sheet.name, r + 1, c + 1, kind, value))
