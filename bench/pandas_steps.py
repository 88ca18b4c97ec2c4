#!/usr/bin/python3
"""What a user would write instead of steps 2 and 3, with pandas: the same merge, sum and
gathering on the same exports, without any formatting. The benchmark runs it beside the
program on the same files.

    pandas_steps.py 2|3 STOCKTAKE_FOLDER
"""
import glob
import os
import re
import sys
import warnings

import pandas as pd
import xlrd

warnings.simplefilter("ignore")  # pandas 1.5 warns that its xlwt writer is deprecated


def read_xls(path):
    """The first sheet as a table under its header row. Through xlrd itself: Debian's pandas
    asks for a newer xlrd than Debian has for its own read_excel."""
    sheet = xlrd.open_workbook(path).sheet_by_index(0)
    rows = [sheet.row_values(r) for r in range(1, sheet.nrows)]
    return pd.DataFrame(rows, columns=sheet.row_values(0))


def item_key(value):
    text = str(value).strip()
    if re.fullmatch(r"\d+", text):
        return text.lstrip("0") or "0"
    try:
        return str(round(float(text)))
    except ValueError:
        return text


def step2(folder):
    """Merges every pre-count export and sums the quantities per item number."""
    files = sorted(glob.glob(os.path.join(folder, "系统导出", "预盘单", "*.xls")))
    merged = pd.concat([read_xls(f) for f in files], ignore_index=True)
    merged["货号"] = merged["货号"].astype(str).str.strip()
    merged = merged[merged["货号"] != ""]
    quantities = ["初盘数量", "复盘数量", "财务抽盘", "初复盘差异"]
    merged[quantities] = merged[quantities].apply(pd.to_numeric, errors="coerce").fillna(0)
    first = merged.groupby("货号", sort=False).first()
    first[quantities] = merged.groupby("货号", sort=False)[quantities].sum()
    first = first.reset_index()[list(merged.columns)]
    first["行号"] = range(1, len(first) + 1)
    target = os.path.join(folder, "处理结果", "预盘单仓库总和", "pandas-预盘单仓库总和.xls")
    with pd.ExcelWriter(target, engine="xlwt") as writer:
        first.to_excel(writer, sheet_name="汇总", index=False)


def step3(folder):
    """Gathers the shelf exports into one table, one row per item with all its shelves."""
    records = {}
    for path in sorted(glob.glob(os.path.join(folder, "系统导出", "存货盘点单", "*.xls"))):
        shelf = re.sub(r"^.*（(.*)）.*$", r"\1", os.path.basename(path)) + "货架"
        sheet = read_xls(path)
        for row in sheet.itertuples(index=False):
            key = item_key(row[2])
            if not key:
                continue
            if key in records:
                shelves = records[key][1]
                if shelf.lower() not in shelves.lower():
                    records[key][1] = shelves + "/" + shelf
            else:
                record = list(row)
                record[1] = shelf
                records[key] = record
    table = pd.DataFrame(list(records.values()), columns=sheet.columns)
    table.columns = ["行号", "货架", *table.columns[2:]]
    table["行号"] = range(1, len(table) + 1)
    target = os.path.join(folder, "处理结果", "存货盘点单总和", "pandas-电子货架表.xlsx")
    table.to_excel(target, index=False, engine="openpyxl")


if __name__ == "__main__":
    {"2": step2, "3": step3}[sys.argv[1]](sys.argv[2])
