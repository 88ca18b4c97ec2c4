#!/usr/bin/python3
"""Writes the export fixtures of the step tests with python3-xlwt (an independent writer).

    /usr/bin/python3 tests/steps/data/make_fixtures.py

Each folder below stands for the contents of one export folder of a stocktake:
  precount/        pre-count sheets (预盘单) for the merge and the item summary
  precount_rows/   one pre-count sheet with 120 formatted rows and a blank row (row formats,
                   row counts)
  shelf/           inventory count sheets (存货盘点单), one per shelf
  shelf_narrow/    a count sheet with only two columns
"""

import os
import shutil

import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))

HEADER = xlwt.easyxf("font: bold on, height 240; pattern: pattern solid, fore_colour yellow;"
                     " borders: bottom thin")
PLAIN = xlwt.Style.default_style
PRECOUNT_HEADER = ["行号", "货号", "品名", "规格", "单位", "初盘数量", "复盘数量", "财务抽盘",
                   "初复盘差异", "备注"]
SHELF_HEADER = ["行号", "条码", "货号", "品名", "规格", "单位", "系统库存", "初盘数量", "零售价",
                "备注", "多余列"]


def write_book(path, header, rows, header_style=HEADER, row_style=None):
    """rows: lists of cell values (None leaves the cell empty), from row 2 on."""
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Sheet1")
    for col, label in enumerate(header):
        sheet.write(0, col, label, header_style)
    for r, values in enumerate(rows, start=1):
        style = row_style(r) if row_style else PLAIN
        for col, value in enumerate(values):
            if value is not None:
                sheet.write(r, col, value, style)
    book.save(path)


def fresh(folder):
    path = os.path.join(HERE, folder)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


def precount():
    folder = fresh("precount")
    # Listed by name: a_main.xls, b_second.xls, c_header_only.xls.
    write_book(os.path.join(folder, "a_main.xls"), PRECOUNT_HEADER, [
        [1, " 00123 ", "矿泉水", "550ml", "瓶", 3, None, None, 0, "J列不读"],
        [2, "MT5001", "方便面", "105g", "袋", None, 2, None, None],
        [None, " ", None, "", None, None, None, None, None, "只有J列"],  # blank row
        [None, "NOA", "无行号", "个", "个", 1, None, None, None],  # column A empty: copied
        [5, "ab1", "小写货号", None, "个", 1, None, None, None],
        [6, "AB1", "大写货号", None, "个", 2, None, None, None],
        [7, "A B", "内空格", None, "个", 1, None, None, None],
        [8, None, "空货号", None, "个", 9, None, None, None],
        [9, "DASH1", "单杠", None, "个", "-", None, None, None],
        [None, "BELOW", "A列之下", None, "个", 100, None, None, None],  # below column A's end
    ])
    write_book(os.path.join(folder, "b_second.xls"), PRECOUNT_HEADER, [
        [1, "00123", "矿泉水二", "600ml", "箱", 4, 1, 2, 3],
        [2, "MT5001", "方便面二", None, None, 5, None, None, None],
        [3, "DASH1", None, None, None, 2, None, None, None],
        [4, "00123", None, None, None, "-", "1,000", None, None],
        [5, "AB1", None, None, None, 3, None, None, None],
    ], header_style=PLAIN)
    write_book(os.path.join(folder, "c_header_only.xls"), PRECOUNT_HEADER, [])


def precount_rows():
    folder = fresh("precount_rows")
    fills = ["light_green", "light_orange"]

    def style(r):
        return xlwt.easyxf(f"font: bold on; pattern: pattern solid, fore_colour {fills[r % 2]}")

    rows = [[r, f"R{r:03d}", f"商品{r}", None, "个", r, None, None, None] for r in range(1, 121)]
    rows[2] = [None] * 9  # row 4 of the sheet is blank
    write_book(os.path.join(folder, "rows120.xls"), PRECOUNT_HEADER, rows, row_style=style)


def shelf():
    folder = fresh("shelf")

    def item(line, number, name, stock=10, counted=8, price=2.5, remark=None, extra="K列"):
        return [line, "690000000000", number, name, "规格", "个", stock, counted, price, remark,
                extra]

    # Listed by name, letter case ignored: Z03.XLS, 存货盘点单.xls, 存货盘点单（11）.xls,
    # 存货盘点单（1）.xls, 存货盘点单（A01）.xls, 存货盘点单（B02）.xls, 存货盘点单（仅表头）.xls,
    # 存货盘点单（空A列）.xls.
    write_book(os.path.join(folder, "Z03.XLS"), SHELF_HEADER, [item(1, "Z9", "大写扩展名")])
    write_book(os.path.join(folder, "存货盘点单.xls"), SHELF_HEADER, [item(1, "UNK1", "无货架名")])
    write_book(os.path.join(folder, "存货盘点单（11）.xls"), SHELF_HEADER, [item(1, "S1", "子串")])
    write_book(os.path.join(folder, "存货盘点单（1）.xls"), SHELF_HEADER, [item(1, "S1", "子串二")])
    write_book(os.path.join(folder, "存货盘点单（A01）.xls"), SHELF_HEADER, [
        item(1, "00123", "矿泉水", 50, 48, 2),
        item(2, " MT5001 ", "方便面", 20, 18, 4.5),
        item(3, "DUP", "同架两次", 5, 5, 1),
        item(4, "DUP", "同架两次二", 6, 6, 1),
        item(5, 12.6, "小数货号", 7, 7, 3.25),
        item(6, "123456789012345678", "长货号", 1, 1, 9.9),
        item(7, "000", "全零货号", 1, 1, 1),
        item(8, None, "空货号", 1, 1, 1),
        item(9, "dup", "小写重复", 1, 1, 1),
    ])
    write_book(os.path.join(folder, "存货盘点单（B02）.xls"), SHELF_HEADER, [
        item(1, 123, "矿泉水B", 99, 99, 9),
        item(2, "MT5001", "方便面B", 99, 99, 9),
        item(3, 13, "十三", 99, 99, 9),
        item(4, "0123456789012345678", "长货号B", 99, 99, 9),
    ])
    write_book(os.path.join(folder, "存货盘点单（仅表头）.xls"), SHELF_HEADER, [])
    write_book(os.path.join(folder, "存货盘点单（空A列）.xls"), SHELF_HEADER, [
        [None] + item(1, "GHOST", "只在B列之后")[1:],
    ])
    with open(os.path.join(folder, "说明.txt"), "w", encoding="utf-8") as f:
        f.write("不是盘点单\n")

    narrow = fresh("shelf_narrow")
    write_book(os.path.join(narrow, "存货盘点单（N1）.xls"), ["行号", "条码"], [[1, "690"], [2, "691"]])


if __name__ == "__main__":
    precount()
    precount_rows()
    shelf()
    print("fixtures written under", HERE)
