"""Writes the .xlsx fixtures of the reader tests with independent tools.

  /usr/bin/python3 make_fixtures.py      (needs python3-openpyxl; soffice for the last one)

openpyxl_export.xlsx    written by openpyxl: values, formats, merges, widths, page set-up
libreoffice_export.xlsx the same file opened and saved again by LibreOffice
zip_bomb.xlsx           a sheet of 80 MB of blanks packed into a few kilobytes
handmade_cells.xlsx     cell kinds few writers use: inline strings, rich text with phonetic
                        runs, cached formula results, errors, cells without a reference,
                        prefixed element names, escaped control characters, texts of
                        only spaces (shared, inline and in rich-text runs)
"""
import os
import shutil
import subprocess
import tempfile
import zipfile

import openpyxl
from openpyxl.styles import Alignment, Border, Font, PatternFill, Side

HERE = os.path.dirname(os.path.abspath(__file__))


def openpyxl_export(path):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "盘点差异"
    ws["A1"] = "云泽国内出发店 盘点差异"
    ws.merge_cells("A1:D1")
    ws["A1"].font = Font(name="宋体", size=14, bold=True, color="FF0000")
    ws["A1"].alignment = Alignment(horizontal="center", vertical="center")
    ws.row_dimensions[1].height = 30
    for col, text in enumerate(["货号", "品名", "数量", "金额"], start=1):
        c = ws.cell(row=2, column=col, value=text)
        c.fill = PatternFill("solid", fgColor="FFC000")
        c.border = Border(left=Side("thin"), right=Side("thin"), top=Side("thin"),
                          bottom=Side("medium", color="0000FF"))
    rows = [("00123", "矿泉水 550ml", 12, 18.5), ("MT5001", "薯片", -3, -9.9), ("9", "口香糖", 0, 0)]
    for r, (code, name, qty, amount) in enumerate(rows, start=3):
        ws.cell(row=r, column=1, value=code).number_format = "@"
        ws.cell(row=r, column=2, value=name).alignment = Alignment(wrap_text=True)
        ws.cell(row=r, column=3, value=qty).number_format = "0"
        ws.cell(row=r, column=4, value=amount).number_format = "0.00"
    ws["A6"] = True
    ws["B6"] = "=SUM(C3:C5)"
    ws["D3"].fill = PatternFill("solid", fgColor="ADD8E6")
    ws.column_dimensions["A"].width = 12.71
    ws.column_dimensions["B"].width = 30
    ws.page_setup.orientation = "landscape"
    ws.page_setup.paperSize = 9
    ws.page_setup.fitToWidth = 1
    ws.page_setup.fitToHeight = 0
    ws.sheet_properties.pageSetUpPr.fitToPage = True
    ws.page_margins.left = 0.2
    ws.page_margins.bottom = 0.59
    ws.page_margins.footer = 0.4
    ws.print_options.horizontalCentered = True
    ws.print_title_rows = "1:2"
    ws.print_area = "A1:D6"
    ws.sheet_view.showGridLines = False
    ws.oddFooter.left.text = "制表人:"
    ws.oddFooter.center.text = "第 &P 页"
    second = wb.create_sheet("第二页")
    second["B2"] = 3.25
    wb.active = 1
    wb.save(path)


def libreoffice_export(source, path):
    soffice = shutil.which("soffice")
    if not soffice:
        print("soffice not found: libreoffice_export.xlsx not written")
        return
    with tempfile.TemporaryDirectory() as tmp:
        copy = os.path.join(tmp, "lo_input.xlsx")
        shutil.copy(source, copy)
        out = os.path.join(tmp, "out")
        subprocess.run([soffice, "--headless", "-env:UserInstallation=file://" + tmp + "/profile",
                        "--convert-to", "xlsx:Calc MS Excel 2007 XML", "--outdir", out, copy],
                       check=True, timeout=180)
        shutil.copy(os.path.join(out, "lo_input.xlsx"), path)


HANDMADE_SHEET = """<?xml version="1.0" encoding="UTF-8"?>
<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<x:sheetData>
<x:row r="1"><x:c r="A1" t="inlineStr"><x:is><x:t>内联</x:t></x:is></x:c><x:c t="s"><x:v>0</x:v></x:c>
<x:c t="str"><x:f>A1&amp;"x"</x:f><x:v>内联x</x:v></x:c><x:c t="e"><x:v>#DIV/0!</x:v></x:c></x:row>
<x:row><x:c t="b"><x:v>0</x:v></x:c><x:c><x:f>1+1</x:f><x:v>2</x:v></x:c><x:c t="s"><x:v>1</x:v></x:c>
<x:c r="E2"><x:v> 1.5E3 </x:v></x:c></x:row>
<x:row r="3"><x:c r="A3" t="inlineStr"><x:is><x:t xml:space="preserve"> </x:t></x:is></x:c>
<x:c r="B3" t="s"><x:v>2</x:v></x:c><x:c r="C3" t="s"><x:v>3</x:v></x:c>
<x:c r="D3" t="inlineStr"><x:is><x:r><x:t xml:space="preserve">  </x:t></x:r></x:is></x:c></x:row>
</x:sheetData>
</x:worksheet>"""

HANDMADE_STRINGS = """<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="4" uniqueCount="4">
<si><r><t>富</t></r><r><rPr><b/></rPr><t xml:space="preserve">文本 </t></r><rPh sb="0" eb="1"><t>fu</t></rPh></si>
<si><t>行一_x000D_
行二_x005F_x0041_</t></si>
<si><t xml:space="preserve">  </t></si>
<si><r><t xml:space="preserve"> </t></r><r><rPr><b/></rPr><t xml:space="preserve">	</t></r></si>
</sst>"""


def handmade(path):
    parts = {
        "[Content_Types].xml": """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
</Types>""",
        "_rels/.rels": """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="/xl/workbook.xml"/>
</Relationships>""",
        "xl/workbook.xml": """<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="手工" sheetId="7" r:id="rId3"/></sheets></workbook>""",
        "xl/_rels/workbook.xml.rels": """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="sheets/../worksheets/data.xml"/>
<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="strings.xml"/>
</Relationships>""",
        "xl/worksheets/data.xml": HANDMADE_SHEET,
        "xl/strings.xml": HANDMADE_STRINGS,
    }
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in parts.items():
            z.writestr(name, text.encode("utf-8"))


def zip_bomb(source, path):
    with zipfile.ZipFile(source) as original, zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name in original.namelist():
            if name != "xl/worksheets/sheet1.xml":
                z.writestr(name, original.read(name))
        with z.open("xl/worksheets/sheet1.xml", "w") as sheet:
            sheet.write(b'<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">')
            block = b" " * (1 << 20)
            for _ in range(80):
                sheet.write(block)
            sheet.write(b"<sheetData/></worksheet>")


if __name__ == "__main__":
    openpyxl_path = os.path.join(HERE, "openpyxl_export.xlsx")
    openpyxl_export(openpyxl_path)
    libreoffice_export(openpyxl_path, os.path.join(HERE, "libreoffice_export.xlsx"))
    handmade(os.path.join(HERE, "handmade_cells.xlsx"))
    zip_bomb(openpyxl_path, os.path.join(HERE, "zip_bomb.xlsx"))
