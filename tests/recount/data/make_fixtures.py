#!/usr/bin/python3
"""Writes the input fixtures of the recount-exception tests with independent writers:
python3-xlwt for the .xls exports and the pre-count total, python3-openpyxl for the shelf
table (an .xlsx, as step 3 writes it).

    /usr/bin/python3 tests/recount/data/make_fixtures.py

Files:
  盘点报表-复盘差异.xls        the recount-variance report: eight items covering leading zeros,
                               an inner space, a missing item, an empty item number, a "*",
                               a numeric item number, letter case and a negative text; every
                               data row carries the export's own light yellow fill
  一行-盘点报表-复盘差异.xls   one data row (sequence number 7) and an extra column J
  表头-盘点报表-复盘差异.xls   the header row only
  隐藏合并-盘点报表-复盘差异.xls  four items with a remark column J; the export hides row 2 and
                               merges 品名 and 单位 of row 3
  长-盘点报表-复盘差异.xls     150 data rows, for printing over several pages
  网页-盘点报表-复盘差异.xls   the main report's first three items as an HTML table, as some
                               exports are saved under an .xls name
  电子货架表.xlsx              shelf table: title row, header row, items from row 3, a 备注
                               column J
  短-电子货架表.xlsx           shelf table with its title and header rows only
  预盘单仓库总和.xls           pre-count total: item number in B, quantity in F
  表头-预盘单仓库总和.xls      pre-count total with its header row only
"""

import os

import openpyxl
import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))

REPORT_HEADER = ["序号", "条码", "货号", "品名", "单位", "账面数量", "初盘数量", "复盘数量",
                 "差异数量"]
HEADER = xlwt.easyxf("font: bold on; borders: bottom thin")
ROW = xlwt.easyxf("pattern: pattern solid, fore_colour light_yellow")

# Sequence, barcode, item number as exported, name, unit, book, first count, recount, variance.
REPORT_ROWS = [
    [1, "6921168509256", "000123", "矿泉水", "瓶", 110, 108, 109, -1],
    [2, "6920658211111", "MT 5001", "方便面", "袋", 20, 18, 18, -2],
    [3, "", "NOSHELF", "无货架", "个", 5, 5, 4, "-3"],
    [4, "", "", "空货号", "个", 1, 1, 1, 0],
    [5, "", "A*", "通配符", "个", 1, 1, 3, 2],
    [6, "6901028075831", "6901028075831", "可口可乐", "瓶", 72, 70, 70, -2],
    [7, "6920658222222", 10086, "旺旺雪饼", "包", 25, 22, 22, -3],
    [8, "6925303773038", " mt5002 ", "酸菜牛肉面", "袋", 30, 35, 33, 3],
]


def write_report(name, rows, extra_header=None, hidden_rows=(), merges=()):
    """hidden_rows: rows (from 0) the export hides; merges: (row, first col, last col)."""
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("复盘差异", cell_overwrite_ok=True)  # a merge blanks its cells
    header = REPORT_HEADER + ([extra_header] if extra_header else [])
    for col, label in enumerate(header):
        sheet.write(0, col, label, HEADER)
    for r, values in enumerate(rows, start=1):
        for col, value in enumerate(values):
            sheet.write(r, col, value, ROW)
    for r in hidden_rows:
        sheet.row(r).hidden = True
    for r, first, last in merges:
        sheet.merge(r, r, first, last, ROW)
    book.save(os.path.join(HERE, name))


def write_html_report(name, rows):
    cells = lambda tag, values: "".join(f"<{tag}>{v}</{tag}>" for v in values)
    lines = ["<html><head><meta charset=\"utf-8\"></head><body><table>",
             "<tr>" + cells("th", REPORT_HEADER) + "</tr>"]
    lines += ["<tr>" + cells("td", row) + "</tr>" for row in rows]
    lines.append("</table></body></html>")
    with open(os.path.join(HERE, name), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def write_shelf_table(name, items):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Sheet1"
    sheet["A1"] = "云泽国内出发店 2025-09-25 14:00 生成电子货架表"
    sheet.append(["序号", "货架位置", "货号", "品名", "规格", "单位", "系统库存", "初盘数量",
                  "零售价", "备注"])
    for line, (shelf, item) in enumerate(items, start=1):
        sheet.append([line, shelf, item, "品名", "规格", "个", 10, 8, 2.5, "备注"])
    book.save(os.path.join(HERE, name))


def write_total(name, items):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Sheet1")
    for col, label in enumerate(["序号", "货号", "品名", "规格", "单位", "初盘数量"]):
        sheet.write(0, col, label)
    for r, (item, quantity) in enumerate(items, start=1):
        for col, value in enumerate([r, item, "品名", "", "个", quantity]):
            sheet.write(r, col, value)
    book.save(os.path.join(HERE, name))


def main():
    write_report("盘点报表-复盘差异.xls", REPORT_ROWS)
    write_report("一行-盘点报表-复盘差异.xls",
                 [[7, "", "MT5001", "方便面", "袋", 20, 18, 18, -2, "J列之后"]], "附加列")
    write_report("表头-盘点报表-复盘差异.xls", [])
    write_report("隐藏合并-盘点报表-复盘差异.xls",
                 [row + ["备注-%s" % row[2]] for row in (REPORT_ROWS[i] for i in (0, 1, 2, 6))],
                 "附加备注", hidden_rows=[1], merges=[(2, 3, 4)])
    write_report("长-盘点报表-复盘差异.xls",
                 [[n, "", f"L{n:03d}", f"商品{n}", "个", 10, 9, 9, -1 if n % 3 else 1]
                  for n in range(1, 151)])
    write_html_report("网页-盘点报表-复盘差异.xls", REPORT_ROWS[:3])

    write_shelf_table("电子货架表.xlsx", [
        ("A01货架/冷柜货架", "123"),
        ("B01货架/A02货架", "MT5001"),
        ("A02货架", "AB1"),
        ("A01货架", "6901028075831"),
        ("C01货架", "10086"),
        ("B01货架", "MT5002"),
    ] + [(f"D{n // 10:02d}货架", f"L{n:03d}") for n in range(1, 151)])
    write_shelf_table("短-电子货架表.xlsx", [])

    write_total("预盘单仓库总和.xls", [
        ("000123", 48), ("MT5001", 36), ("6901028075831", 0), ("10086", 22), ("AZ", 5),
        ("MT5002", 7), ("NOSHELF", "-"),
    ])
    write_total("表头-预盘单仓库总和.xls", [])
    print("fixtures written under", HERE)


if __name__ == "__main__":
    main()
