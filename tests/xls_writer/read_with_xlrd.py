#!/usr/bin/python3
"""Reads an .xls file with python3-xlrd (formatting_info=True) and prints what it found (as flat_report.py lays out):
sheets, cells with their formats, widths, heights, merges, names, and the page set-up records
of each sheet (header, footer, SETUP, margins), which xlrd does not expose, decoded from the
stream that xlrd's compound-file reader returns.

usage: read_with_xlrd.py FILE            everything
       read_with_xlrd.py FILE --large    only sizes, and whether every cell (r, c) of the first
                                         sheet holds (r + 1) + (c + 1) / 7
"""
import os
import struct
import sys

import xlrd
from xlrd import compdoc

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from flat_report import print_flat  # noqa: E402


def rgb(book, index):
    colour = book.colour_map.get(index)
    return list(colour) if colour is not None else None


def cell_entry(book, sheet, r, c):
    cell = sheet.cell(r, c)
    xf = book.xf_list[cell.xf_index]
    font = book.font_list[xf.font_index]
    fill = rgb(book, xf.background.pattern_colour_index) if xf.background.fill_pattern == 1 else None
    border = xf.border
    return {
        "type": {0: "empty", 1: "text", 2: "number", 3: "date", 4: "boolean", 5: "error",
                 6: "blank"}[cell.ctype],
        "value": cell.value,
        "font": {"name": font.name, "height": font.height, "bold": bool(font.bold),
                 "charset": font.character_set,
                 "color": None if font.colour_index == 0x7FFF else rgb(book, font.colour_index)},
        "fill": fill,
        "borders": [border.left_line_style, border.right_line_style, border.top_line_style,
                    border.bottom_line_style],
        "border_colors": [rgb(book, i) for i in (border.left_colour_index,
                                                  border.right_colour_index,
                                                  border.top_colour_index,
                                                  border.bottom_colour_index)],
        "format": book.format_map[xf.format_key].format_str,
        "halign": xf.alignment.hor_align,
        "valign": xf.alignment.vert_align,
        "wrap": bool(xf.alignment.text_wrapped),
    }


def page_records(path):
    """HEADER, FOOTER, SETUP, WSBOOL, HCENTER, VCENTER and margins of every sheet."""
    with open(path, "rb") as f:
        doc = compdoc.CompDoc(f.read())
    stream = doc.get_named_stream("Workbook")

    def records(pos):
        while pos + 4 <= len(stream):
            rid, length = struct.unpack_from("<HH", stream, pos)
            yield rid, stream[pos + 4:pos + 4 + length]
            pos += 4 + length
            if rid == 0x000A:
                return

    def xl_string(data):
        if not data:
            return ""
        count, flags = struct.unpack_from("<HB", data, 0)
        raw = data[3:]
        return raw[:2 * count].decode("utf-16-le") if flags & 1 else raw[:count].decode("latin-1")

    offsets = [struct.unpack_from("<I", data, 0)[0] for rid, data in records(0) if rid == 0x0085]
    result = []
    for offset in offsets:
        info = {}
        for rid, data in records(offset):
            if rid == 0x0014:
                info["header"] = xl_string(data)
            elif rid == 0x0015:
                info["footer"] = xl_string(data)
            elif rid == 0x0081:
                info["fit_to_page"] = bool(struct.unpack_from("<H", data)[0] & 0x0100)
            elif rid == 0x002B:
                info["print_gridlines"] = bool(struct.unpack_from("<H", data)[0])
            elif rid == 0x0083:
                info["center_horizontally"] = bool(struct.unpack_from("<H", data)[0])
            elif rid == 0x0084:
                info["center_vertically"] = bool(struct.unpack_from("<H", data)[0])
            elif rid in (0x0026, 0x0027, 0x0028, 0x0029):
                name = {0x26: "left", 0x27: "right", 0x28: "top", 0x29: "bottom"}[rid]
                info[name + "_margin"] = struct.unpack_from("<d", data)[0]
            elif rid == 0x00A1:
                paper, scale, _, wide, tall, flags = struct.unpack_from("<6H", data)
                header, footer = struct.unpack_from("<dd", data, 16)
                info.update(paper=paper, scale=scale, fit_wide=wide, fit_tall=tall,
                            portrait=bool(flags & 2), header_margin=header, footer_margin=footer)
        result.append(info)
    return result, len(stream)


def full(path):
    book = xlrd.open_workbook(path, formatting_info=True)
    pages, _ = page_records(path)
    sheets = []
    for index, sheet in enumerate(book.sheets()):
        cells = {}
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                if sheet.cell_type(r, c) != xlrd.XL_CELL_EMPTY:
                    cells[xlrd.cellname(r, c)] = cell_entry(book, sheet, r, c)
        sheets.append({
            "name": sheet.name,
            "nrows": sheet.nrows,
            "ncols": sheet.ncols,
            "selected": bool(sheet.sheet_selected),
            "gridlines": bool(sheet.show_grid_lines),
            "row_breaks": [list(b) for b in sheet.horizontal_page_breaks],
            "merged": [list(m) for m in sheet.merged_cells],
            "col_widths": {str(c): info.width for c, info in sheet.colinfo_map.items()},
            "col_hidden": [c for c, info in sheet.colinfo_map.items() if info.hidden],
            "row_heights": {str(r): info.height for r, info in sheet.rowinfo_map.items()
                            if info.height_mismatch},
            "row_hidden": [r for r, info in sheet.rowinfo_map.items() if info.hidden],
            "row_stored_heights": {str(r): info.height for r, info in sheet.rowinfo_map.items()},
            "cells": cells,
            "page": pages[index],
        })
    names = [{"name": n.name, "scope": n.scope,
              "area": list(n.result.value[0].coords) if n.result else None}
             for n in book.name_obj_list]
    return {"sheets": sheets, "names": names}


def large(path):
    book = xlrd.open_workbook(path, on_demand=True)
    _, stream_size = page_records(path)
    sheet = book.sheet_by_index(0)
    mismatches = 0
    for r in range(sheet.nrows):
        values = sheet.row_values(r)
        for c, value in enumerate(values):
            if value != (r + 1) + (c + 1) / 7:
                mismatches += 1
    return {"nrows": sheet.nrows, "ncols": sheet.ncols, "mismatches": mismatches,
            "stream_size": stream_size}


if __name__ == "__main__":
    report = large(sys.argv[1]) if "--large" in sys.argv[2:] else full(sys.argv[1])
    print_flat(report)
