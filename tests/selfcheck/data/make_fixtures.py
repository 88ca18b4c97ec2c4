#!/usr/bin/python3
"""Writes the export fixtures of the self-check step tests with independent writers:
python3-xlwt for the variance handling documents, python3-openpyxl for the shelf table.

    /usr/bin/python3 tests/selfcheck/data/make_fixtures.py

Folders, each the files of one stocktake:
  full/      the variance handling document (sort, zero rows, shelf numbers, blank item
             numbers, a trailer row below the items), the previous document (duplicates,
             letter case, spaces, long codes) and the electronic shelf table
  empty/     a variance handling document with only its header row
  zeros/     every row without a variance now or before
  nonzero/   no row without a variance; a digit-only item number with leading zeros and the
             shelf table that keeps it without them
<<<<<<< HEAD
  moved/     an export's hidden row, merged cells, remark column and a 13-digit item number
             stored as a number
=======
  digits/    digit-only item numbers kept as text with leading zeros in one document and
             as numbers (or other zeros) in the other, without a variance now
>>>>>>> selfcheck
  pages/     150 items, for printing over several pages
"""

import os
import shutil

import openpyxl
import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))

HEADER = ["行号", "类别名称", "货号", "品名", "系统库存", "盘点总数量", "盈亏数量", "盈亏金额(进价)",
          "差异原因"]
BOLD = xlwt.easyxf("font: bold on")
MONEY = xlwt.easyxf(num_format_str="0.00")


def write_variance(path, rows, shape=None):
    """rows: [category, item number, name, stock, counted, variance, amount, reason]; None
    leaves the cell empty; the line number is written in column A. shape(sheet) adds what
    else the export has."""
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("差异处理单", cell_overwrite_ok=True)  # a merge blanks its cells
    for col, label in enumerate(HEADER):
        sheet.write(0, col, label, BOLD)
    for r, values in enumerate(rows, start=1):
        line = values[0] if values and values[0] == "合计" else r
        cells = [line] + (values[1:] if values[0] == "合计" else values)
        for col, value in enumerate(cells):
            if value is not None:
                sheet.write(r, col, value, MONEY if col == 7 else xlwt.Style.default_style)
    if shape:
        shape(sheet)
    book.save(path)


def fresh(folder):
    """The fixture folder, emptied."""
    path = os.path.join(HERE, folder)
    if os.path.isdir(path):
        shutil.rmtree(path)
    return os.makedirs(path) or path


LONG_A = 12345678901234566  # a double holds both exactly; 15 digits cannot tell them apart
LONG_B = 12345678901234568


def full():
    folder = fresh("full")
    write_variance(os.path.join(folder, "差异处理单.xls"), [
        ["饮料", "A001", "可乐", 10, 5, -5, -15.5, "少"],
        ["饮料", "A002", "雪碧", 10, 13, 3, 9.3, None],
        ["零食", "A003", "薯片", 4, 4, 0, 0, None],          # 0, previous 5: kept
        ["零食", "A004", "饼干", 20, 8, -12, -36, "丢失"],
        ["日用", "A005", "纸巾", 1, 8, 7, 14, None],
        ["日用", "A006", "牙刷", 3, 3, None, None, None],    # empty, no previous: removed
        ["日用", "A007", "牙膏", 3, 3, "待查", None, None],  # a text: kept among the zeros
        ["日用", "A008", "毛巾", 2, 2, 0, 0, None],          # 0, previous 0: removed
        ["冷饮", " A009 ", "冰棍", 5, 2, -3, -6, None],      # previous 0 under "A009": kept
        ["冷饮", "ab10", "雪糕", 1, 3, 2, 4, None],          # the previous "AB10" is another item
        ["其他", None, "无货号一", 0, 4, 4, 4, None],         # blank item number
        ["其他", LONG_A, "长码", 1, 0, -1, -1, None],        # a number cell with a long code
        ["其他", "A013", "重复", 1, 2, 1, 1, None],          # twice on the previous sheet
        ["其他", "A014", "文本负数", 5, 3, "-2", -2, None],   # a text that reads as -2
        ["其他", "  ", "无货号二", 0, 5, 5, 5, None],         # blank item number (spaces)
        ["合计", None, None, None, None, None, 99, 99, None],  # trailer: no item number
    ])
    write_variance(os.path.join(folder, "上次差异处理单.xls"), [
        ["零食", "A003", "薯片", 0, 0, 5, 0, None],
        ["日用", "A008", "毛巾", 0, 0, 0, 0, None],
        ["冷饮", "A009 ", "冰棍", 0, 0, 0, 0, None],
        ["冷饮", "AB10", "雪糕", 0, 0, 9, 0, None],
        ["其他", LONG_B, "另一长码", 0, 0, 7, 0, None],
        ["其他", str(LONG_A), "长码", 0, 0, 4, 0, None],
        ["其他", "A013", "重复", 0, 0, 6, 0, None],
        ["其他", "A013", "重复", 0, 0, 8, 0, None],
    ])
    write_shelf_table(folder, [("A01货架", "A001"), ("A02货架/B01货架", " A002 "),
                               ("B02货架", "A004"), ("C01货架", "A009"),
                               ("L01货架", str(LONG_A)), ("X09货架", "a013"),
                               ("D01货架", "A005")])


def write_shelf_table(folder, shelves):
    """The electronic shelf table as step 3 writes it: title, header, (shelf, item) rows."""
    shelf = openpyxl.Workbook()
    ws = shelf.active
    ws.append(["云泽国内出发店 2025-09-25 14:30 生成电子货架表"])
    ws.append(["序号", "货架位置", "货号", "品名"])
    for n, (place, item) in enumerate(shelves, start=1):
        ws.append([n, place, item, "品名"])
    shelf.save(os.path.join(folder, "电子货架表.xlsx"))


def empty():
    write_variance(os.path.join(fresh("empty"), "差异处理单.xls"), [])


def zeros():
    write_variance(os.path.join(fresh("zeros"), "差异处理单.xls"), [
        ["饮料", "Z1", "零一", 1, 1, 0, 0, None],
        ["饮料", "Z2", "零二", 1, 1, None, None, None],
        ["饮料", "Z3", "零三", 1, 1, "0", 0, None],
    ])


def nonzero():
    folder = fresh("nonzero")
    write_variance(os.path.join(folder, "差异处理单.xls"), [
        ["饮料", "00123", "一", 1, 2, 1, 1, None],  # on the shelf table as "123"
        ["饮料", "N2", "二", 2, 1, -1, -1, None],
        ["饮料", "N3", "三", 1, 3, 2, 2, None],
    ])
    write_shelf_table(folder, [("E05货架", "123"), ("F01货架", "N2")])


<<<<<<< HEAD
def moved():
    """Row 2 hidden, 品名 and 系统库存 of row 3 merged, a remark column J, a 13-digit item
    number stored as a number."""
    def shape(sheet):
        sheet.row(1).hidden = True
        sheet.merge(2, 2, 3, 4)
    write_variance(os.path.join(fresh("moved"), "差异处理单.xls"), [
        ["饮料", "B001", "可乐", 10, 5, -5, -15.5, None, "备注B001"],
        ["饮料", "B002", "雪碧", 10, 13, 3, 9.3, None, "备注B002"],
        ["零食", "B003", "薯片", 4, 4, 0, 0, None, "备注B003"],  # removed with its remark
        ["零食", "B004", "饼干", 20, 8, -12, -36, None, "备注B004"],
        ["其他", 6908660000001, "长码", 1, 0, -1, -1, None, "备注长码"],
    ], shape)
=======
def digits():
    folder = fresh("digits")
    write_variance(os.path.join(folder, "差异处理单.xls"), [
        ["饮料", " 000162 ", "一", 1, 1, 0, 0, None],  # previous: the number 162
        ["饮料", 163, "二", 1, 1, 0, 0, None],         # previous: the text "00163"
        ["饮料", "0164", "三", 1, 1, 0, 0, None],      # previous "00164", 0 there too: removed
        ["饮料", "00165", "四", 1, 1, 0, 0, None],     # "00165" itself before "165"
        ["饮料", "M166", "五", 1, 2, 1, 1, None],      # not on the previous document
    ])
    write_variance(os.path.join(folder, "上次差异处理单.xls"), [
        ["饮料", 162, "一", 0, 0, 4, 0, None],
        ["饮料", "00163", "二", 0, 0, -2, 0, None],
        ["饮料", "00164", "三", 0, 0, 0, 0, None],
        ["饮料", "00165", "四", 0, 0, 3, 0, None],
        ["饮料", "165", "四", 0, 0, 9, 0, None],
    ])
>>>>>>> selfcheck


def pages():
    rows = []
    for i in range(1, 151):
        variance = (i % 7) - 3 or 1
        rows.append(["类别%d" % (i % 5), "P%03d" % i, "商品名称第%d号" % i, 10, 10 + variance,
                     variance, variance * 1.5, "原因说明"])
    write_variance(os.path.join(fresh("pages"), "差异处理单.xls"), rows)


if __name__ == "__main__":
    full()
    empty()
    zeros()
    nonzero()
<<<<<<< HEAD
    moved()
=======
    digits()
>>>>>>> selfcheck
    pages()
