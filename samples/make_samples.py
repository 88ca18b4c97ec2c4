#!/usr/bin/python3
"""Writes the sample stocktake: the exports a store saves from its point-of-sale system into
the "系统导出" folder of a stocktake folder, for one small store.

The files are written with xlwt; a few are then passed through LibreOffice
(soffice --headless --convert-to 'xls:MS Excel 97') so that both writers are represented.
Run with /usr/bin/python3 (Debian's python3-xlwt):

    /usr/bin/python3 samples/make_samples.py [--no-libreoffice] [OUTPUT_DIR]

OUTPUT_DIR defaults to samples/stocktake/系统导出 beside this script.
"""

import os
import shutil
import subprocess
import sys
import tempfile

import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))

# The store's items: item number (as the point-of-sale system exports it), barcode, category,
# name, specification, unit, retail price, purchase price.
ITEMS = {
    "6901028075831": ("6901028075831", "饮料", "可口可乐", "330ml", "罐", 3.50, 2.35),
    "00123": ("6921168509256", "饮料", "农夫山泉饮用天然水", "550ml", "瓶", 2.00, 1.20),
    "MT5001": ("6920152400777", "方便食品", "康师傅红烧牛肉面", "105g", "袋", 4.50, 3.10),
    "10086": ("6920658211111", "休闲食品", "旺旺雪饼", "84g", "包", 6.80, 4.60),
    "A-102": ("6921734977625", "文具", "得力中性笔", "0.5mm黑色", "支", 2.50, 1.30),
    "000456": ("6923644264192", "乳品", "蒙牛纯牛奶", "250ml", "盒", 3.00, 2.10),
    "20250901": ("6935284412918", "休闲食品", "卫龙大面筋", "106g", "包", 5.00, 3.20),
    "MT5002": ("6925303773038", "方便食品", "统一老坛酸菜牛肉面", "121g", "袋", 4.50, 3.05),
    "6920202888883": ("6920202888883", "饮料", "红牛维生素功能饮料", "250ml", "罐", 6.00, 4.40),
    "30012": ("6922266446528", "日用品", "心相印抽纸", "3层130抽", "包", 3.90, 2.50),
    "30013": ("6903148091434", "日用品", "舒肤佳香皂", "100g", "块", 5.50, 3.70),
    "BX-01": ("6907992822563", "冷饮", "伊利巧乐兹", "75g", "支", 5.00, 3.30),
    "BX-02": ("6909493401016", "冷饮", "和路雪可爱多", "67g", "支", 6.00, 4.10),
    "40001": ("6902890218725", "肉制品", "双汇王中王火腿肠", "240g", "包", 9.90, 7.20),
    "00789": ("6923450605288", "糖果", "绿箭口香糖", "5片装", "条", 2.00, 1.25),
    # An in-store code longer than a double holds exactly.
    "200001000000012345": ("", "生鲜", "散装土鸡蛋", "散称", "千克", 12.80, 9.60),
}

# Inventory count sheets: one file per shelf, (file name, [(item number as written, value
# type, counted quantity, system stock, remark)]). "n" writes the item number as a number.
SHELVES = [
    ("存货盘点单（A01）.xls", [
        ("6901028075831", "s", 36, 40, ""),
        ("00123", "s", 48, 50, ""),
        ("6920202888883", "s", 24, 24, ""),
        ("000456", "s", 20, 24, "临期2盒"),
    ]),
    ("存货盘点单（A02）.xls", [
        ("MT5001", "s", 18, 20, ""),
        ("MT5002", "s", 15, 12, ""),
        ("10086", "n", 10, 10, ""),
        ("20250901", "s", 22, 25, ""),
        ("00789", "s", 30, 30, ""),
    ]),
    ("存货盘点单 （B01） .xls", [
        (" MT5001 ", "s", 6, 20, "端架"),
        ("30012", "s", 40, 36, ""),
        ("30013", "s", 12, 15, ""),
        ("A-102", "s", 50, 50, ""),
    ]),
    ("存货盘点单（冷柜）.xls", [
        ("6901028075831", "s", 12, 40, ""),
        ("123", "n", 24, 50, ""),
        ("BX-01", "s", 16, 20, ""),
        ("BX-02", "s", 8, 8, ""),
        ("40001", "s", 14, 15, ""),
        ("200001000000012345", "s", 6.5, 7.2, "称重"),
    ]),
    ("存货盘点单（收银台）.xls", [
        ("00789", "s", 12, 30, ""),
        ("A-102", "s", 5, 50, ""),
        ("BX-01", "s", 0, 20, ""),
    ]),
]

# Pre-count sheets of the warehouse: (file name, [(item number as written, first count,
# recount, finance spot check, difference)]); None is an empty row.
PRECOUNTS = [
    ("预盘单-PD20250925001.xls", [
        ("6901028075831", 48, None, None, 0),
        ("00123", 60, None, None, 0),
        (" MT5001 ", 24, 24, None, 0),
        None,
        ("10086", 12, None, None, 0),
        ("000456", 36, None, None, 0),
    ]),
    ("预盘单-PD20250925002.xls", [
        ("MT5002", 20, None, None, 0),
        ("30012", 30, 28, None, -2),
        ("6901028075831", 24, None, None, 0),
        ("00789", "-", None, None, 0),
        ("20250901", 18, None, None, 0),
    ]),
    ("预盘单-PD20250925003.xls", [
        ("BX-01", 40, None, None, 0),
        ("BX-02", 24, None, None, 0),
        ("MT5001", 12, None, None, 0),
        ("200001000000012345", 15.5, None, None, 0),
        ("40001", 10, None, 2, 0),
    ]),
]

# Count-variance report: (item number, book stock, counted). Sorted as the system prints.
COUNT_VARIANCE = [
    ("6901028075831", 112, 120),
    ("00123", 110, 108),
    ("MT5001", 60, 60),
    ("10086", 25, 22),
    ("000456", 60, 56),
    ("MT5002", 30, 35),
    ("30013", 15, 12),
    ("BX-01", 64, 56),
    ("40001", 25, 24),
    ("00789", 42, 42),
    ("200001000000012345", 25.0, 22.0),
    ("90001", 5, 0),  # sold but never put on a shelf
]

# Recount-variance report: (item number, book stock, first count, recount).
RECOUNT_VARIANCE = [
    ("00123", 110, 108, 109),
    ("10086", 25, 22, 22),
    ("000456", 60, 56, 58),
    ("MT5002", 30, 35, 33),
    ("BX-01", 64, 56, 60),
    ("90001", 5, 0, 0),
]

# Variance handling sheets: (item number, book stock, counted, reason).
VARIANCE_NOW = [
    ("6901028075831", 112, 120, ""),
    ("00123", 110, 109, ""),
    ("MT5001", 60, 60, ""),
    ("10086", 25, 22, "破损"),
    ("000456", 60, 58, "临期报损"),
    ("MT5002", 30, 33, ""),
    ("BX-01", 64, 60, ""),
    ("40001", 25, 25, ""),
    ("200001000000012345", 25.0, 22.5, "称重损耗"),
    ("90001", 5, 0, "未上架"),
]
VARIANCE_PREVIOUS = [
    ("00123", 90, 88, ""),
    ("MT5001", 48, 46, ""),
    ("30013", 20, 21, ""),
    ("BX-02", 10, 10, ""),
    ("40001", 30, 27, "过期"),
]

HEADER = xlwt.easyxf(
    "font: name 宋体, bold on, height 200; pattern: pattern solid, fore_colour gray25;"
    " borders: left thin, right thin, top thin, bottom thin; align: horiz center")
TEXT = xlwt.easyxf("font: name 宋体, height 200; borders: left thin, right thin, top thin, bottom thin")
NUMBER = xlwt.easyxf(
    "font: name 宋体, height 200; borders: left thin, right thin, top thin, bottom thin",
    num_format_str="0.00")
MONEY = xlwt.easyxf(
    "font: name 宋体, height 200; borders: left thin, right thin, top thin, bottom thin",
    num_format_str="#,##0.00")


def new_sheet(name):
    book = xlwt.Workbook(encoding="utf-8")
    return book, book.add_sheet(name)


def write_header(sheet, labels, widths=None):
    for col, label in enumerate(labels):
        sheet.write(0, col, label, HEADER)
        if widths:
            sheet.col(col).width = 256 * widths[col]


def write_cell(sheet, row, col, value):
    if value is None or value == "":
        return  # an empty cell
    if isinstance(value, (int, float)):
        sheet.write(row, col, value, NUMBER)
    else:
        sheet.write(row, col, value, TEXT)


def item_key(written):
    """The catalogue key of an item number as some export writes it."""
    trimmed = written.strip()
    if trimmed in ITEMS:
        return trimmed
    if trimmed.isdigit():
        for key in ITEMS:
            if key.isdigit() and int(key) == int(trimmed):
                return key
    raise KeyError(written)


def write_precount(path, rows):
    book, sheet = new_sheet("预盘单")
    write_header(sheet, ["行号", "货号", "品名", "规格", "单位", "初盘数量", "复盘数量",
                         "财务抽盘", "初复盘差异", "备注"], [6, 20, 24, 10, 6, 10, 10, 10, 10, 10])
    line = 0
    for offset, entry in enumerate(rows, start=1):
        if entry is None:
            continue  # a blank line in the export
        line += 1
        written, first, recount, finance, diff = entry
        _, _, name, spec, unit, _, _ = ITEMS[item_key(written)]
        values = [line, written, name, spec, unit, first, recount, finance, diff, ""]
        for col, value in enumerate(values):
            write_cell(sheet, offset, col, value)
    book.save(path)


def write_shelf(path, rows):
    book, sheet = new_sheet("存货盘点单")
    write_header(sheet, ["行号", "条码", "货号", "品名", "规格", "单位", "系统库存", "初盘数量",
                         "零售价", "备注"], [6, 16, 20, 24, 10, 6, 10, 10, 10, 12])
    for row, (written, kind, counted, stock, remark) in enumerate(rows, start=1):
        barcode, _, name, spec, unit, price, _ = ITEMS[item_key(written)]
        number = int(written) if kind == "n" else written
        values = [row, barcode, number, name, spec, unit, stock, counted, price, remark]
        for col, value in enumerate(values):
            write_cell(sheet, row, col, value)
    book.save(path)


def write_count_variance(path):
    book, sheet = new_sheet("盘点差异")
    write_header(sheet, ["序号", "仓库", "条码", "类别", "货号", "品名", "单位", "账面数量",
                         "盘点数量", "盈亏数量", "盈亏金额", "零售价"],
                 [6, 10, 16, 10, 20, 24, 6, 10, 10, 10, 10, 10])
    totals = [0.0, 0.0, 0.0, 0.0]
    row = 0
    for row, (number, stock, counted) in enumerate(COUNT_VARIANCE, start=1):
        barcode, category, name, _, unit, price, cost = ITEMS.get(
            number, ("", "其他", "临时商品", "", "个", 1.0, 0.8))
        diff = counted - stock
        values = [row, "总仓", barcode, category, number, name, unit, stock, counted, diff,
                  round(diff * cost, 2), price]
        for col, value in enumerate(values):
            write_cell(sheet, row, col, value)
        for i, v in enumerate((stock, counted, diff, round(diff * cost, 2))):
            totals[i] += v
    # Trailer rows under the items: totals, and who printed and who checks the report. Both
    # hold a value in the quantity columns, which is where step 4 finds them.
    sheet.write(row + 1, 2, "合计", TEXT)
    for i, total in enumerate(totals):
        sheet.write(row + 1, 7 + i, round(total, 2), NUMBER)
    sheet.write(row + 2, 7, "制单人：店长", TEXT)
    sheet.write(row + 2, 9, "审核人：", TEXT)
    book.save(path)


def write_recount_variance(path):
    book, sheet = new_sheet("复盘差异")
    write_header(sheet, ["序号", "条码", "货号", "品名", "单位", "账面数量", "初盘数量", "复盘数量",
                         "差异数量"], [6, 16, 20, 24, 6, 10, 10, 10, 10])
    for row, (number, stock, first, recount) in enumerate(RECOUNT_VARIANCE, start=1):
        barcode, _, name, _, unit, _, _ = ITEMS.get(number, ("", "", "临时商品", "", "个", 0, 0))
        values = [row, barcode, number, name, unit, stock, first, recount, recount - stock]
        for col, value in enumerate(values):
            write_cell(sheet, row, col, value)
    book.save(path)


def write_variance_sheet(path, rows):
    book, sheet = new_sheet("差异处理单")
    write_header(sheet, ["行号", "类别名称", "货号", "品名", "系统库存", "盘点总数量", "盈亏数量",
                         "盈亏金额(进价)", "差异原因"], [6, 10, 20, 24, 10, 10, 10, 14, 14])
    for row, (number, stock, counted, reason) in enumerate(rows, start=1):
        _, category, name, _, _, _, cost = ITEMS.get(number, ("", "其他", "临时商品", "", "", 0, 0.8))
        diff = round(counted - stock, 3)
        values = [row, category, number, name, stock, counted, diff, round(diff * cost, 2), reason]
        for col, value in enumerate(values):
            if col == 7:
                sheet.write(row, col, value, MONEY)
            else:
                write_cell(sheet, row, col, value)
    book.save(path)


def convert_with_libreoffice(source, target_dir):
    """Re-saves `source` as Excel 97 with LibreOffice into target_dir (same name)."""
    with tempfile.TemporaryDirectory() as profile, tempfile.TemporaryDirectory() as out:
        subprocess.run(
            ["soffice", f"-env:UserInstallation=file://{profile}", "--headless",
             "--convert-to", "xls:MS Excel 97", "--outdir", out, source],
            check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=180)
        produced = os.path.join(out, os.path.basename(source))
        if not os.path.exists(produced):
            raise RuntimeError(f"LibreOffice did not convert {source}")
        shutil.copyfile(produced, os.path.join(target_dir, os.path.basename(source)))


def main(argv):
    use_libreoffice = "--no-libreoffice" not in argv
    args = [a for a in argv if not a.startswith("--")]
    root = args[0] if args else os.path.join(HERE, "stocktake", "系统导出")
    precount_dir = os.path.join(root, "预盘单")
    shelf_dir = os.path.join(root, "存货盘点单")
    for folder in (root, precount_dir, shelf_dir):
        os.makedirs(folder, exist_ok=True)
        for name in os.listdir(folder):
            if name.lower().endswith(".xls"):
                os.remove(os.path.join(folder, name))

    # These pass through LibreOffice after xlwt has written them.
    via_libreoffice = {
        os.path.join(precount_dir, PRECOUNTS[2][0]),
        os.path.join(shelf_dir, SHELVES[3][0]),
        os.path.join(root, "盘点报表-复盘差异.xls"),
        os.path.join(root, "上次差异处理单.xls"),
    }
    with tempfile.TemporaryDirectory() as staging:
        def target(path):
            if use_libreoffice and path in via_libreoffice:
                return os.path.join(staging, os.path.basename(path))
            return path

        for name, rows in PRECOUNTS:
            write_precount(target(os.path.join(precount_dir, name)), rows)
        for name, rows in SHELVES:
            write_shelf(target(os.path.join(shelf_dir, name)), rows)
        write_count_variance(target(os.path.join(root, "盘点报表-盘点差异.xls")))
        write_recount_variance(target(os.path.join(root, "盘点报表-复盘差异.xls")))
        write_variance_sheet(target(os.path.join(root, "差异处理单.xls")), VARIANCE_NOW)
        write_variance_sheet(target(os.path.join(root, "上次差异处理单.xls")), VARIANCE_PREVIOUS)

        if use_libreoffice:
            for path in sorted(via_libreoffice):
                convert_with_libreoffice(os.path.join(staging, os.path.basename(path)),
                                         os.path.dirname(path))
    print(f"sample exports written to {root}")


if __name__ == "__main__":
    main(sys.argv[1:])
