#!/usr/bin/python3
"""Opens an .xls file in LibreOffice (headless): converts it to PDF, and to .xlsx to see how
LibreOffice understood the page set-up. Prints (as flat_report.py lays out): whether the PDF was made and its page
count, LibreOffice's messages, and for each sheet the page set-up, footer, gridlines and the
defined names as LibreOffice wrote them.

usage: check_with_libreoffice.py FILE WORKDIR
"""
import os
import re
import subprocess
import sys
import zipfile
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from flat_report import print_flat  # noqa: E402

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}


def convert(path, workdir, target):
    profile = "file://" + os.path.join(workdir, "lo-profile")
    done = subprocess.run(
        ["soffice", "-env:UserInstallation=" + profile, "--headless", "--convert-to", target,
         "--outdir", workdir, path],
        capture_output=True, text=True, timeout=300)
    out = os.path.join(workdir, os.path.splitext(os.path.basename(path))[0] + "." + target)
    messages = [line for line in (done.stdout + done.stderr).splitlines()
                if line.strip() and "javaldx" not in line and not line.startswith("convert ")]
    return done.returncode, out if os.path.exists(out) else None, messages


def sheets_of(xlsx):
    with zipfile.ZipFile(xlsx) as z:
        workbook = ET.fromstring(z.read("xl/workbook.xml"))
        names = [{"name": n.get("name"), "sheet": n.get("localSheetId"), "ref": n.text}
                 for n in workbook.iterfind("m:definedNames/m:definedName", NS)]
        sheets = []
        for i, _ in enumerate(workbook.iterfind("m:sheets/m:sheet", NS)):
            root = ET.fromstring(z.read("xl/worksheets/sheet%d.xml" % (i + 1)))
            view = root.find("m:sheetViews/m:sheetView", NS)
            setup = root.find("m:pageSetup", NS)
            margins = root.find("m:pageMargins", NS)
            options = root.find("m:printOptions", NS)
            fit = root.find("m:sheetPr/m:pageSetUpPr", NS)
            footer = root.find("m:headerFooter/m:oddFooter", NS)
            sheets.append({
                "gridlines": view.get("showGridLines") != "false",
                "page_setup": dict(setup.attrib) if setup is not None else {},
                "margins": dict(margins.attrib) if margins is not None else {},
                "print_options": dict(options.attrib) if options is not None else {},
                "fit_to_page": fit is not None and fit.get("fitToPage") == "true",
                "footer": footer.text if footer is not None else "",
            })
    return sheets, names


def main(path, workdir):
    code, pdf, pdf_messages = convert(path, workdir, "pdf")
    pages = 0
    if pdf:
        with open(pdf, "rb") as f:
            pages = len(re.findall(rb"/Type\s*/Page[^s]", f.read()))
    code2, xlsx, xlsx_messages = convert(path, workdir, "xlsx")
    sheets, names = sheets_of(xlsx) if xlsx else ([], [])
    print_flat({"pdf": bool(pdf) and code == 0, "pdf_pages": pages,
                "xlsx": bool(xlsx) and code2 == 0,
                "messages": pdf_messages + xlsx_messages,
                "sheets": sheets, "names": names})


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
