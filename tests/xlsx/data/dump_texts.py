"""Prints the texts of column A of an .xlsx's first sheet, one "ROW<TAB>OPENPYXL<TAB>XML" line
each, both as hex of their UTF-8 bytes.

OPENPYXL is the value python3-openpyxl reads. XML is the text read with Python's strict XML
parser from the shared strings or the inline string, with "_xHHHH_" decoded as the
application decodes it (openpyxl 3.0 decodes only "_x005F_" in cell texts). Every XML part
must be well formed, or the script fails.
"""
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

import openpyxl

NS = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"


def decode(text):
    text = re.sub("_x([0-9A-Fa-f]{4})_", lambda m: chr(int(m.group(1), 16)), text)
    return text.encode("utf-16", "surrogatepass").decode("utf-16", "replace")


def texts_of(node):
    return "".join(t.text or "" for t in node.iter(NS + "t"))


path = sys.argv[1]
with zipfile.ZipFile(path) as z:
    names = z.namelist()
    for part in names:
        if part.endswith(".xml") or part.endswith(".rels"):
            ET.fromstring(z.read(part))
    shared = []
    if "xl/sharedStrings.xml" in names:
        root = ET.fromstring(z.read("xl/sharedStrings.xml"))
        shared = [texts_of(si) for si in root.iter(NS + "si")]
    sheet = ET.fromstring(z.read("xl/worksheets/sheet1.xml"))
raw = {}
for c in sheet.iter(NS + "c"):
    if c.get("t") == "s":
        raw[c.get("r")] = shared[int(c.find(NS + "v").text)]
    elif c.get("t") == "inlineStr":
        raw[c.get("r")] = texts_of(c)

ws = openpyxl.load_workbook(path).worksheets[0]
for row in range(1, ws.max_row + 1):
    value = ws.cell(row=row, column=1).value
    if not isinstance(value, str):
        continue
    xml_text = decode(raw.get("A%d" % row, ""))
    print("%d\t%s\t%s" % (row, value.encode("utf-8", "surrogatepass").hex(),
                          xml_text.encode("utf-8").hex()))
