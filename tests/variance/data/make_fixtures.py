#!/usr/bin/python3
"""Writes the fixtures of the step-4 tests: count-variance reports and pre-count totals with
python3-xlwt, as the point-of-sale system and step 2 write them, and electronic shelf tables
with python3-openpyxl. Run with /usr/bin/python3 from any folder; the files land beside this
script."""
import os

import openpyxl
import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))
HEADER = ["序号", "仓库", "条码", "类别", "货号", "品名", "单位", "账面数量", "盘点数量",
          "盈亏数量", "盈亏金额", "零售价"]

# (item number, book quantity, counted quantity, difference). The difference lands in column
# I of the review sheet, where negative values are marked.
ITEMS = [
    ("A100", 10, 8, -2),          # shelf B02
    ("A 200", 5, 8, 3),           # shelf A01 on the second try; no pre-count quantity
    ("X999", 4, 4, 0),            # not on the shelf table
    ("", 1, 1, None),             # no item number; empty difference
    ("000123", 9, 9, "待查"),     # shelf table holds 123; difference is text
    ("ZERO1", 3, 1.5, -1.5),      # shelf A02; pre-count total 0
    ("M?5", 2, 3, 1),             # a wildcard that must not match MX5
    (" B300 ", 6, 6, 0),          # shelf B01 after trimming
    ("EMPTYQ", 7, 5, -2),         # shelf D04; empty pre-count total
]


def write_report(name, items, trailer_rows=2, label_column=2, numbered=True, shape=None):
    """label_column: where the trailer's labels stand ("合计" and "制单人：店长"); numbered:
    whether column A holds the sequence numbers; shape(sheet) adds what else the export has."""
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("盘点差异", cell_overwrite_ok=True)  # a merge blanks its cells
    for c, text in enumerate(HEADER):
        sheet.write(0, c, text)
    row = 0
    for row, (number, stock, counted, diff) in enumerate(items, start=1):
        values = [row if numbered else None, "总仓", "69%011d" % row, "类别", number,
                  "商品%d" % row, "个", stock, counted, diff,
                  "" if diff is None or isinstance(diff, str) else diff * 2, 2.5]
        for c, value in enumerate(values):
            if value is None:
                continue
            sheet.write(row, c, value)
    if trailer_rows >= 1:
        sheet.write(row + 1, label_column, "合计")
        for c in (7, 8, 9, 10):
            sheet.write(row + 1, c, 1)
    if trailer_rows >= 2:
        sheet.write(row + 2, 7 if label_column == 2 else label_column, "制单人：店长")
        sheet.write(row + 2, 9, "审核人：")
    if shape:
        shape(sheet)
    book.save(os.path.join(HERE, name))


def item_number_error(sheet):
    """Row 4 holds #N/A where its item number belongs."""
    sheet.row(3).set_cell_error(4, 0x2A)


def hidden_and_merged(sheet):
    """The export hides row 2 (A100) and merges 品名 and 单位 of row 3 (A 200)."""
    sheet.row(1).hidden = True
    sheet.merge(2, 2, 5, 6)


def write_html_report(name, items):
    """The report as some exports save it: an HTML table under a .xls name."""
    rows = [HEADER]
    for n, (number, stock, counted, diff) in enumerate(items, start=1):
        rows.append([n, "总仓", "", "类别", number, "商品%d" % n, "个", stock, counted, diff,
                     diff * 2, 2.5])
    rows.append(["", "", "合计", "", "", "", "", 1, 1, 1, 1, ""])
    rows.append(["", "", "", "", "", "", "", "制单人：店长", "", "审核人：", "", ""])
    cells = "".join("<tr>" + "".join("<td>%s</td>" % v for v in row) + "</tr>\n" for row in rows)
    with open(os.path.join(HERE, name), "w", encoding="utf-8") as out:
        out.write('<html><head><meta charset="utf-8"></head><body><table>\n' + cells +
                  "</table></body></html>\n")


def write_summary(name):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Sheet1")
    for c, text in enumerate(["序号", "货号", "品名", "规格", "单位", "初盘数量"]):
        sheet.write(0, c, text)
    rows = [("A100", 5), ("A200", 7), ("ZERO1", 0), ("000123", 9), ("B300", 4), ("EMPTYQ", ""),
            ("X999", 11)]
    for r, (number, total) in enumerate(rows, start=1):
        sheet.write(r, 0, r)
        sheet.write(r, 1, number)
        sheet.write(r, 2, "商品")
        sheet.write(r, 5, total)
    book.save(os.path.join(HERE, name))


def write_shelf_table(name, rows, sheet_names=("Sheet1",)):
    """Title in row 1, header in row 2, from row 3 shelf position in B and item number in C,
    on the sheet named last; any sheets before it hold something else."""
    book = openpyxl.Workbook()
    book.remove(book.active)
    for title in sheet_names[:-1]:
        other = book.create_sheet(title)
        other["C3"] = "A100"
        other["B3"] = "错误的表"
    sheet = book.create_sheet(sheet_names[-1])
    sheet["A1"] = "云泽国内出发店 2025-09-25 14:30 生成电子货架表"
    for c, text in enumerate(["序号", "货架位置", "货号", "品名"], start=1):
        sheet.cell(row=2, column=c, value=text)
    for r, (shelf, number) in enumerate(rows, start=3):
        sheet.cell(row=r, column=1, value=r - 2)
        sheet.cell(row=r, column=2, value=shelf)
        sheet.cell(row=r, column=3, value=number)
        sheet.cell(row=r, column=4, value="商品")
    book.save(os.path.join(HERE, name))


SHELVES = [("B02", "A100"), ("A01", "A200"), ("C03", "123"), ("A02", "ZERO1"), ("B01", "B300"),
           ("D04", "EMPTYQ"), ("E05", "MX5")]

if __name__ == "__main__":
    write_report("report.xls", ITEMS)
    write_report("report_header_only.xls", [], trailer_rows=0)
    write_report("report_one_row.xls", ITEMS[:1])
    write_report("report_one_row_no_trailer.xls", ITEMS[:1], trailer_rows=0)
    write_report("report_one_row_one_trailer.xls", ITEMS[:1], trailer_rows=1)
    # Enough items for several printed pages.
    write_report("report_long.xls", [("L%03d" % i, 5, 4, -1) for i in range(1, 121)])
    write_html_report("report_html.xls", [ITEMS[0], ITEMS[5]])
    write_report("report_label_in_a.xls", ITEMS[:2], label_column=0)
    write_report("report_no_sequence.xls", ITEMS[:3], numbered=False)
    write_report("report_odd_items.xls", [("MT5001\nMT9999", 1, 2, 1), ("A100", 10, 8, -2),
                                          (None, 1, 1, 0), ("B\t300\x01", 6, 6, 0),
                                          (6908660000001, 2, 1, -1)],
                 shape=item_number_error)
    write_report("report_hidden_merged.xls", ITEMS[:3], shape=hidden_and_merged)
    write_summary("summary.xls")
    write_shelf_table("shelf.xlsx", SHELVES)
    write_shelf_table("shelf_named.xlsx", SHELVES, ("其他", "合并后"))
    write_shelf_table("shelf_short.xlsx", [])
