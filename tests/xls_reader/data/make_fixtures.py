#!/usr/bin/python3
"""Writes the .xls fixtures of the reader tests with independent tools.

xlwt_styles.xls      python3-xlwt: values, fonts, fills, borders, alignment, number
                     formats, widths, heights, merges, Chinese text, a custom palette and a
                     shared-string table long enough to be split into CONTINUE records.
lo_biff8.xls         LibreOffice "MS Excel 97" from lo_source.xlsx (formulas with cached
                     number, text, boolean and error results).
gnumeric_biff5.xls   Gnumeric's ssconvert, Excel 5/95 (BIFF5) in code page 1252, from
                     gnumeric_source.xlsx (LibreOffice only imports BIFF5).
xlwt_page_setup.xls  python3-xlwt: two sheets with every page set-up field xlwt writes
                     (scale or fit to pages, paper, orientation, margins, centring,
                     header and footer with codes, print gridlines, manual page breaks).
lo_page_setup.xls    LibreOffice "MS Excel 97" from lo_page_source.xlsx (openpyxl): print
                     titles, print areas on two sheets, fit to one page wide, footers.
handmade_biff5_gbk.xls  BIFF5 with Chinese text in code page 936 (GBK), written record by
                     record below inside a minimal compound file: the tools at hand write
                     BIFF5 only in code page 1252 or with byte counts that do not fit GBK.
handmade_difat.xls   The same workbook in a compound file whose FAT is listed partly in a
                     DIFAT sector (more than 109 FAT sectors).
handmade_lenient_biff8.xls  BIFF8 with what real-world writers put and other readers still
                     read: a LABEL whose character count runs past its record (a byte count
                     of UTF-16 text), an empty LABEL without its flags byte, FORMULA records
                     under the older ids 0x0206 and 0x0406 with a STRING result under 0x0007,
                     and shared strings split across CONTINUE records with the flags
                     switching between 8-bit and UTF-16 characters.

Run from this folder: /usr/bin/python3 make_fixtures.py (needs python3-xlwt, python3-xlrd,
python3-openpyxl, LibreOffice and Gnumeric; the tests only read the files it leaves here).
"""
import os
import shutil
import struct
import subprocess
import tempfile

import openpyxl
import xlrd
import xlwt
from openpyxl.styles import Font, PatternFill

HERE = os.path.dirname(os.path.abspath(__file__))


def long_text(i):
    # Mixed Latin and Chinese so that some strings are compressed and some are not.
    return "第%04d行商品名称说明" % i + "x" * (i % 40) + ("长" * (i % 7))


def write_xlwt():
    book = xlwt.Workbook(encoding="utf-8")
    book.set_colour_RGB(0x21, 173, 216, 230)  # custom palette entry (light blue)
    sheet = book.add_sheet("商品")

    title_font = xlwt.Font()
    title_font.name = "宋体"
    title_font.height = 16 * 20
    title_font.bold = True
    title_font.colour_index = 0x0A  # red
    title_font.charset = 0x86  # GB2312
    title = xlwt.XFStyle()
    title.font = title_font
    title.alignment.horz = xlwt.Alignment.HORZ_CENTER
    title.alignment.vert = xlwt.Alignment.VERT_CENTER
    sheet.write_merge(0, 0, 0, 3, "门店盘点表", title)

    header = xlwt.easyxf(
        "font: name Arial, bold on, italic on, underline single;"
        "pattern: pattern solid, fore_colour 0x33;"  # orange
        "borders: left thin, right medium, top thin, bottom double;"
        "alignment: horiz left, vert top, wrap on")
    for c, text in enumerate(["货号", "品名", "数量", "金额"]):
        sheet.write(1, c, text, header)

    blue = xlwt.easyxf("pattern: pattern solid, fore_colour 0x21; font: colour 0x0C")
    text_fmt = xlwt.easyxf("", num_format_str="@")
    int_fmt = xlwt.easyxf("", num_format_str="0")
    money = xlwt.easyxf("alignment: horiz right", num_format_str="0.00")
    custom = xlwt.easyxf("", num_format_str="yyyy-mm-dd")
    sheet.write(2, 0, "000123", text_fmt)
    sheet.write(2, 1, "矿泉水 550ml", blue)
    sheet.write(2, 2, 24, int_fmt)  # integer: xlwt writes an RK
    sheet.write(2, 3, 37.5, money)
    sheet.write(3, 0, "MT5001")
    sheet.write(3, 1, "")  # empty text: written as a BLANK
    sheet.write(3, 2, -0.125)
    sheet.write(3, 3, 123456789012.0)  # too big for an RK integer: NUMBER
    sheet.write(4, 0, True)
    sheet.write(4, 1, False)
    sheet.write(4, 2, 45000, custom)
    sheet.write(4, 3, 1e-300)
    sheet.write(5, 2, None, blue)  # styled blank
    sheet.write(5, 3, None, blue)

    sheet.col(0).width = 12 * 256
    sheet.col(1).width = 30 * 256
    sheet.row(1).height_mismatch = True
    sheet.row(1).height = 30 * 20

    # Enough distinct strings to overflow the first SST record into CONTINUE records.
    many = book.add_sheet("Strings")
    for i in range(400):
        many.write(i, 0, long_text(i))
        many.write(i, 1, i * 3)
    book.save(os.path.join(HERE, "xlwt_styles.xls"))


def write_lo_source(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "盘点差异"
    sheet["A1"] = "货号"
    sheet["B1"] = "品名"
    sheet["C1"] = "差异数量"
    sheet["A1"].font = Font(name="宋体", bold=True, size=12)
    sheet["B1"].fill = PatternFill("solid", fgColor="FFFFA500")
    sheet["A2"] = "6901234567890"
    sheet["B2"] = "康师傅红烧牛肉面"
    sheet["C2"] = -3
    sheet["A3"] = "MT5001"
    sheet["B3"] = "农夫山泉"
    sheet["C3"] = 2.5
    sheet["D2"] = "=C2*2"  # cached number
    sheet["D3"] = '=B2&"（袋）"'  # cached text (STRING record)
    sheet["D4"] = "=C3>0"  # cached boolean
    sheet["D5"] = "=1/0"  # cached error
    sheet["D6"] = '=""'  # cached empty text
    sheet.column_dimensions["B"].width = 25
    sheet.row_dimensions[3].height = 30
    sheet.merge_cells("E1:F2")
    sheet["E1"] = "合并"
    second = book.create_sheet("第二页")
    second["A1"] = "备注"
    book.save(path)


def write_xlwt_page_setup():
    book = xlwt.Workbook(encoding="utf-8")
    scaled = book.add_sheet("按比例")
    for r in range(60):
        scaled.write(r, 0, "第%d行" % (r + 1))
        scaled.write(r, 1, r)
    scaled.paper_size_code = 8  # A3
    scaled.portrait = 0
    scaled.print_scaling = 85
    scaled.left_margin = 0.25
    scaled.right_margin = 0.3
    scaled.top_margin = 0.4
    scaled.bottom_margin = 0.6
    scaled.header_margin = 0.2
    scaled.footer_margin = 0.35
    scaled.print_centered_horz = True
    scaled.print_centered_vert = True
    scaled.print_grid = True
    # xlwt's setters fail on text under Python 3; its writer takes the text as it is.
    scaled._Worksheet__header_str = "&L左页眉&C&P"
    scaled._Worksheet__footer_str = '&L&"宋体,常规"复查人:&C第&P页共&N页&R日期:2025-09-25'
    scaled.horz_page_breaks = [(20, 0, 255), (40, 0, 255)]

    fitted = book.add_sheet("适合页宽")
    for r in range(30):
        fitted.write(r, 0, r)
    fitted.fit_num_pages = 1
    fitted.fit_width_to_pages = 1
    fitted.fit_height_to_pages = 0
    fitted.print_centered_horz = False
    fitted._Worksheet__header_str = ""
    fitted._Worksheet__footer_str = ""
    book.save(os.path.join(HERE, "xlwt_page_setup.xls"))


def write_lo_page_source(path):
    book = openpyxl.Workbook()
    first = book.active
    first.title = "复查表"
    first["A1"] = "门店 2025-09-25 14:30 生成盘点表（初盘）复查表"
    for c, text in enumerate(["行号", "货架号", "货号", "品名"], start=1):
        first.cell(row=2, column=c, value=text)
    for r in range(3, 61):
        first.cell(row=r, column=1, value=r - 2)
        first.cell(row=r, column=3, value="MT%d" % (5000 + r))
    first.print_title_rows = "1:2"
    first.print_area = "A1:D60"
    first.sheet_properties.pageSetUpPr.fitToPage = True
    first.page_setup.fitToWidth = 1
    first.page_setup.fitToHeight = 0
    first.page_setup.paperSize = 9
    first.page_setup.orientation = "portrait"
    first.page_margins.left = 0.2
    first.page_margins.right = 0.2
    first.page_margins.top = 0.2
    first.page_margins.bottom = 0.59
    first.page_margins.footer = 0.4
    first.print_options.horizontalCentered = True
    first.oddFooter.left.text = "复查人:"
    first.oddFooter.center.text = "第 &P 页共&N页"
    first.oddFooter.right.text = "日期:2025-09-25"
    second = book.create_sheet("第二页")
    for r in range(1, 11):
        second.cell(row=r, column=2, value=r)
    second.print_area = "B2:C8"
    book.save(path)


def convert_lo(source, filter_name, target):
    with tempfile.TemporaryDirectory() as work:
        env = dict(os.environ, HOME=work, LANG="zh_CN.UTF-8", LC_ALL="zh_CN.UTF-8")
        subprocess.run(["soffice", "--headless", "--convert-to", "xls:" + filter_name,
                        "--outdir", work, source], check=True, env=env,
                       stdout=subprocess.DEVNULL)
        produced = os.path.join(work, os.path.splitext(os.path.basename(source))[0] + ".xls")
        shutil.move(produced, target)


def write_gnumeric_source(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Liste"
    sheet["A1"] = "Café crème"
    sheet["A1"].font = Font(name="Arial", bold=True, size=14)
    sheet["B1"] = "Größe"
    sheet["B1"].fill = PatternFill("solid", fgColor="FFFF0000")
    sheet["A2"] = 42
    sheet["B2"] = 0.25
    sheet["C2"] = "=A2*2"
    sheet["C3"] = '=A1&"!"'
    sheet.column_dimensions["A"].width = 20
    sheet.merge_cells("A4:B4")
    sheet["A4"] = "naïve"
    book.save(path)


def biff_record(rtype, body):
    return struct.pack("<HH", rtype, len(body)) + body


def compound_file(stream_name, stream, fat_sectors=1):
    """A version 3 compound file with one stream in regular sectors. More FAT sectors than
    the header's 109 slots hold puts the rest in a DIFAT sector."""
    stream = stream + b"\0" * max(0, 4096 - len(stream))  # past the mini-stream cutoff
    stream += b"\0" * (-len(stream) % 512)
    data_sectors = len(stream) // 512
    first_fat = data_sectors
    difat_sector = first_fat + fat_sectors if fat_sectors > 109 else None
    dir_sector = first_fat + fat_sectors + (1 if difat_sector is not None else 0)
    fat = list(range(1, data_sectors)) + [0xFFFFFFFE] + [0xFFFFFFFD] * fat_sectors
    if difat_sector is not None:
        fat.append(0xFFFFFFFC)
    fat.append(0xFFFFFFFE)
    fat += [0xFFFFFFFF] * (128 * fat_sectors - len(fat))

    def entry(name, etype, child, start, size):
        raw = name.encode("utf-16-le") + b"\0\0" if name else b""
        return (raw.ljust(64, b"\0") + struct.pack("<HBB", len(raw), etype, 1) +
                struct.pack("<III", 0xFFFFFFFF, 0xFFFFFFFF, child) + b"\0" * 36 +
                struct.pack("<III", start, size, 0))

    directory = (entry("Root Entry", 5, 1, 0xFFFFFFFE, 0) + entry(stream_name, 2, 0xFFFFFFFF, 0,
                 len(stream)) + entry("", 0, 0xFFFFFFFF, 0, 0) * 2)
    fat_ids = list(range(first_fat, first_fat + fat_sectors))
    header_difat = (fat_ids[:109] + [0xFFFFFFFF] * 109)[:109]
    header = (bytes.fromhex("D0CF11E0A1B11AE1") + b"\0" * 16 +
              struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + b"\0" * 6 +
              struct.pack("<IIIIIIIII", 0, fat_sectors, dir_sector, 0, 4096, 0xFFFFFFFE, 0,
                          0xFFFFFFFE if difat_sector is None else difat_sector,
                          0 if difat_sector is None else 1) +
              struct.pack("<109I", *header_difat))
    difat = b""
    if difat_sector is not None:
        rest = fat_ids[109:]
        difat = struct.pack("<128I", *(rest + [0xFFFFFFFF] * (127 - len(rest)) + [0xFFFFFFFE]))
    return header + stream + struct.pack("<%dI" % len(fat), *fat) + difat + directory


def write_handmade_biff5(path, fat_sectors=1):
    gbk = lambda text: text.encode("gbk")

    def byte_string(text, count_format="<B"):
        raw = gbk(text)
        return struct.pack(count_format, len(raw)) + raw

    def font(height, bold, name):
        return biff_record(0x0031, struct.pack("<HHHHHBBBB", height, 0, 0x7FFF,
                                               700 if bold else 400, 0, 0, 0, 0x86, 0) +
                           byte_string(name))

    def xf(font_index, fmt, style, align=0x20, fill=0):
        kind = 0xFFF5 if style else 0x0001
        return biff_record(0x00E0, struct.pack("<HHHBBII", font_index, fmt, kind, align, 0,
                                               fill or 0x20C0, 0))

    bof = lambda dt: biff_record(0x0809, struct.pack("<HHHH", 0x0500, dt, 0x0DBB, 0x07CC))
    eof = biff_record(0x000A, b"")

    sheet = bof(0x0010)
    sheet += biff_record(0x0055, struct.pack("<H", 8))
    sheet += biff_record(0x007D, struct.pack("<HHHHHH", 1, 1, 20 * 256, 15, 0, 0))
    sheet += biff_record(0x0000, struct.pack("<HHHHH", 0, 3, 0, 3, 0))  # DIMENSIONS
    sheet += biff_record(0x0204, struct.pack("<HHH", 0, 0, 16) + byte_string("货号", "<H"))
    sheet += biff_record(0x0204, struct.pack("<HHH", 0, 1, 16) + byte_string("康师傅红烧牛肉面", "<H"))
    sheet += biff_record(0x0204, struct.pack("<HHH", 1, 0, 15) + byte_string("MT5001", "<H"))
    sheet += biff_record(0x027E, struct.pack("<HHHI", 1, 1, 15, (7 << 2) | 2))
    sheet += biff_record(0x0203, struct.pack("<HHHd", 2, 1, 15, 2.5))
    sheet += biff_record(0x023E, struct.pack("<HHHI", 0x06B6, 0, 0, 0x40))
    sheet += eof

    globals_ = bof(0x0005) + biff_record(0x0042, struct.pack("<H", 936))
    globals_ += biff_record(0x003D, struct.pack("<HHHHHHHHH", 0, 0, 0x3000, 0x2000, 0x38, 0, 0,
                                                 1, 0x258))
    for i in range(4):
        globals_ += font(220, False, "宋体")
    globals_ += font(280, True, "黑体")  # font index 5: index 4 does not exist
    globals_ += biff_record(0x041E, struct.pack("<H", 0xA4) + byte_string("0.000"))
    for i in range(15):
        globals_ += xf(0, 0, True)
    globals_ += xf(0, 0, False)  # 15: default cell format
    # 16: bold, centred, solid yellow fill (pattern colour 13 = yellow in the default palette)
    globals_ += xf(5, 0xA4, False, align=0x22, fill=13 | (65 << 7) | (1 << 16))
    name = byte_string("商品")
    boundsheet_size = 4 + 6 + len(name)
    sheet_offset = len(globals_) + boundsheet_size + len(eof)
    globals_ += biff_record(0x0085, struct.pack("<IBB", sheet_offset, 0, 0) + name) + eof
    with open(path, "wb") as out:
        out.write(compound_file("Book", globals_ + sheet, fat_sectors))


def write_handmade_lenient_biff8(path):
    def unicode_string(text, count_format, wide, count=None):
        raw = text.encode("utf-16-le") if wide else text.encode("latin-1")
        chars = len(text) if count is None else count
        return struct.pack(count_format, chars) + bytes([1 if wide else 0]) + raw

    bof = lambda dt: biff_record(0x0809, struct.pack("<HHHHII", 0x0600, dt, 0x0DBB, 0x07CC, 0, 6))
    eof = biff_record(0x000A, b"")

    def cell(rtype, row, col, body):
        return biff_record(rtype, struct.pack("<HHH", row, col, 15) + body)

    def formula(rtype, row, col, result, tokens):
        return cell(rtype, row, col, result + struct.pack("<HIH", 0, 0, len(tokens)) + tokens)

    sheet = bof(0x0010)
    sheet += biff_record(0x0200, struct.pack("<IIHHH", 0, 3, 0, 3, 0))  # DIMENSIONS
    sheet += cell(0x00FD, 0, 0, struct.pack("<I", 0))
    sheet += cell(0x00FD, 0, 1, struct.pack("<I", 1))
    # Four characters counted as the eight bytes they take.
    sheet += cell(0x0204, 1, 0, unicode_string("政府报表", "<H", True, count=8))
    sheet += cell(0x0204, 1, 1, unicode_string("MT5001", "<H", False))
    sheet += cell(0x0204, 1, 2, struct.pack("<H", 0))  # empty, without its flags byte
    sheet += formula(0x0406, 2, 0, struct.pack("<d", 42.0), b"\x1e\x2a\x00")
    sheet += formula(0x0206, 2, 1, bytes([0, 0, 0, 0, 0, 0, 0xFF, 0xFF]), b"\x17\x02\x00\x00\x00")
    sheet += biff_record(0x0007, unicode_string("结果", "<H", True))
    sheet += formula(0x0006, 2, 2, struct.pack("<d", 1.5), b"\x1f" + struct.pack("<d", 1.5))
    sheet += eof

    font = biff_record(0x0031, struct.pack("<HHHHHBBBB", 220, 0, 0x7FFF, 400, 0, 0, 0, 0x86, 0) +
                       unicode_string("Arial", "<B", False))
    xf = lambda kind: biff_record(0x00E0, struct.pack("<HHHBBBBIIH", 0, 0, kind, 0x20, 0, 0, 0,
                                                      0, 0, 0x20C0))
    globals_ = bof(0x0005) + biff_record(0x0042, struct.pack("<H", 1200))
    globals_ += font * 5 + xf(0xFFF5) * 15 + xf(0x0001)
    # "ABC" in 8-bit characters, then "商品" in UTF-16 in the CONTINUE; then "盘点数据" in
    # UTF-16 split across a second CONTINUE.
    globals_ += biff_record(0x00FC, struct.pack("<II", 2, 2) + struct.pack("<HB", 5, 0) + b"ABC")
    globals_ += biff_record(0x003C, b"\x01" + "商品".encode("utf-16-le") +
                            struct.pack("<HB", 4, 1) + "盘点".encode("utf-16-le"))
    globals_ += biff_record(0x003C, b"\x01" + "数据".encode("utf-16-le"))
    name = unicode_string("商品", "<B", True)
    sheet_offset = len(globals_) + 4 + 6 + len(name) + len(eof)
    globals_ += biff_record(0x0085, struct.pack("<IBB", sheet_offset, 0, 0) + name) + eof
    with open(path, "wb") as out:
        out.write(compound_file("Workbook", globals_ + sheet))


def check_handmade_lenient(path):
    sheet = xlrd.open_workbook(path).sheet_by_index(0)
    assert sheet.row_values(0) == ["ABC商品", "盘点数据", ""], sheet.row_values(0)
    assert sheet.row_values(1) == ["政府报表", "MT5001", ""], sheet.row_values(1)
    assert sheet.row_values(2) == [42.0, "结果", 1.5], sheet.row_values(2)


def check_handmade(path):
    # An independent reader must agree with what was written.
    book = xlrd.open_workbook(path, formatting_info=True)
    sheet = book.sheet_by_index(0)
    assert book.biff_version in (50, 70) and book.codepage == 936, (book.biff_version, book.codepage)
    assert sheet.name == "商品" and sheet.cell_value(0, 1) == "康师傅红烧牛肉面", sheet.row_values(0)
    assert sheet.cell_value(1, 1) == 7 and sheet.cell_value(2, 1) == 2.5


def convert_gnumeric(source, target):
    subprocess.run(["ssconvert", "--export-type=Gnumeric_Excel:excel_biff7", source, target],
                   check=True, env=dict(os.environ, LANG="C", LC_ALL="C"),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    write_xlwt()
    write_xlwt_page_setup()
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "lo_source.xlsx")
        write_lo_source(source)
        convert_lo(source, "MS Excel 97", os.path.join(HERE, "lo_biff8.xls"))
        page_source = os.path.join(work, "lo_page_source.xlsx")
        write_lo_page_source(page_source)
        convert_lo(page_source, "MS Excel 97", os.path.join(HERE, "lo_page_setup.xls"))
        gnumeric_source = os.path.join(work, "gnumeric_source.xlsx")
        write_gnumeric_source(gnumeric_source)
        convert_gnumeric(gnumeric_source, os.path.join(HERE, "gnumeric_biff5.xls"))
    write_handmade_biff5(os.path.join(HERE, "handmade_biff5_gbk.xls"))
    check_handmade(os.path.join(HERE, "handmade_biff5_gbk.xls"))
    # The same workbook with 110 FAT sectors: one more than the header lists.
    write_handmade_biff5(os.path.join(HERE, "handmade_difat.xls"), fat_sectors=110)
    check_handmade(os.path.join(HERE, "handmade_difat.xls"))
    write_handmade_lenient_biff8(os.path.join(HERE, "handmade_lenient_biff8.xls"))
    check_handmade_lenient(os.path.join(HERE, "handmade_lenient_biff8.xls"))


if __name__ == "__main__":
    main()
