"""Prints what python3-openpyxl finds in an .xlsx, one "KEY<TAB>VALUE" line per fact.

Footers are taken from the sheet XML itself: openpyxl 3.0 keeps one font per footer section
and garbles footers that switch fonts.
"""
import html
import re
import sys
import zipfile

import openpyxl


def color(c):
    if c is None or c.type != "rgb" or c.rgb is None:
        return "auto"
    return str(c.rgb)[-6:]


def side(s):
    return "%s/%s" % (s.style or "none", color(s.color) if s.style else "-")


def strip_refs(text):
    if isinstance(text, (list, tuple)):
        text = ",".join(text)
    return re.sub(r"'[^']*'!|[^,!]+!|\$", "", text or "")


def or_default(value, default):
    """The schema's default where openpyxl reports an absent attribute as None."""
    return default if value is None else value


path = sys.argv[1]
wb = openpyxl.load_workbook(path)
print("sheets\t" + "|".join(wb.sheetnames))
print("active\t" + wb.active.title)
for ws in wb.worksheets:
    t = ws.title
    for row in ws.iter_rows():
        for c in row:
            k = "%s!%s" % (t, c.coordinate)
            if c.value is not None:
                print("value %s\t%s:%r" % (k, c.data_type, c.value))
            f = c.font
            print("font %s\t%s|%s|%s|%s|%s|%s" % (k, f.name, f.sz, bool(f.b), bool(f.i), f.u or "", color(f.color)))
            print("fill %s\t%s|%s" % (k, c.fill.fill_type, color(c.fill.fgColor) if c.fill.fill_type else "-"))
            b = c.border
            print("border %s\t%s %s %s %s" % (k, side(b.left), side(b.right), side(b.top), side(b.bottom)))
            a = c.alignment
            print("align %s\t%s|%s|%s" % (k, a.horizontal, a.vertical, bool(a.wrap_text)))
            print("numfmt %s\t%s" % (k, c.number_format))
    for letter, d in ws.column_dimensions.items():
        if d.width:
            print("width %s!%s\t%.4f" % (t, letter, d.width))
    for index, d in ws.row_dimensions.items():
        if d.height:
            print("height %s!%d\t%.2f" % (t, index, d.height))
    print("merges %s\t%s" % (t, " ".join(sorted(str(r) for r in ws.merged_cells.ranges))))
    ps, m = ws.page_setup, ws.page_margins
    print("page %s\t%s|%s|%s|%s|%s" % (t, ps.orientation, ps.paperSize, ws.sheet_properties.pageSetUpPr.fitToPage
                                       if ws.sheet_properties.pageSetUpPr else None,
                                       or_default(ps.fitToWidth, 1), or_default(ps.fitToHeight, 1)))
    print("margins %s\t%g %g %g %g %g %g" % (t, m.left, m.right, m.top, m.bottom, m.header, m.footer))
    print("center %s\t%s|%s" % (t, bool(ws.print_options.horizontalCentered), bool(ws.print_options.verticalCentered)))
    print("titles %s\t%s" % (t, strip_refs(ws.print_title_rows)))
    print("area %s\t%s" % (t, strip_refs(ws.print_area)))
    print("gridlines %s\t%s" % (t, or_default(ws.sheet_view.showGridLines, True)))
    print("printgrid %s\t%s" % (t, bool(ws.print_options.gridLines)))
    print("rowbreaks %s\t%s" % (t, " ".join(str(b.id) for b in ws.row_breaks.brk if b.man)))

with zipfile.ZipFile(path) as z:
    for name in sorted(z.namelist()):
        if name.startswith("xl/worksheets/sheet"):
            xml = z.read(name).decode("utf-8")
            m = re.search(r"<oddFooter>(.*?)</oddFooter>", xml, re.S)
            for ref, xf in re.findall(r'<c r="([A-Z]+[0-9]+)"[^>]*? s="([0-9]+)"', xml):
                print("xf %s!%s\t%s" % (name, ref, xf))
            print("footer %s\t%s" % (name, html.unescape(m.group(1)) if m else ""))
