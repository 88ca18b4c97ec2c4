"""Writes the fixtures of the export-reader tests, as point-of-sale systems write them.

  /usr/bin/python3 make_fixtures.py      (soffice for the LibreOffice file)

pos_report_gbk.xls        an HTML table in GB2312 (declared in <meta>), with a spanning title,
                          header cells, text-formatted code columns, entities and line breaks
pos_sheet_2003.xls        SpreadsheetML 2003 in GB2312 with styles, gaps, merges and widths
libreoffice_2003.xml      a sheet saved by LibreOffice as "MS Excel 2003 XML"
counts_gbk.csv            comma-separated, GBK, quoted fields with commas, quotes, line breaks
counts_utf8_bom.txt       tab-separated, UTF-8 with a byte-order mark
counts_utf16.txt          tab-separated, UTF-16LE with a mark (the application's "Unicode text")
"""
import os
import shutil
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

POS_HTML = """<html xmlns:x="urn:schemas-microsoft-com:office:excel">
<HEAD><META http-equiv="Content-Type" content="text/html; charset=gb2312">
<style>
td { font-size: 9pt }
.txt, .code { mso-number-format:"\\@"; }
</style></HEAD>
<BODY><p>打印日期 2025-09-25</p>
<TABLE border=1>
<TR><TD colspan=5 align=center><B>盘点报表&mdash;盘点差异</B></TD></TR>
<TR><TH>货号</TH><TH>条码</TH><TH>品名</TH><TH>差异数量</TH><TH>金额</TH></TR>
<TR><TD class=txt>00123</TD><TD>6901234567890123</TD><TD>矿泉水&nbsp;550ml<br>（箱）</TD><TD>-3</TD><TD>1,234.50</TD>
<TR><TD>00123</TD><TD style='mso-number-format:"\\@"'>6901234567890</TD><TD>薯片 &amp; 饼干</TD><TD> 12 </TD><TD>(5.5)</TD>
<TR><TD rowspan=2>MT5001</TD><TD x:str>000456</TD><TD>口香糖&lt;薄荷&gt;</TD><TD>50%</TD><TD>&#165;8
<TR><TD>789</TD><TD>糖果   <i>散装</i></TD><TD></TD><TD>-</TD></TR>
</TABLE>
<table><tr><td>第二个表格不读</td></tr></table>
</BODY></html>
"""

POS_2003 = """<?xml version="1.0" encoding="gb2312"?>
<?mso-application progid="Excel.Sheet"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet"
 xmlns:o="urn:schemas-microsoft-com:office:office"
 xmlns:x="urn:schemas-microsoft-com:office:excel"
 xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet"
 xmlns:html="http://www.w3.org/TR/REC-html40">
 <Styles>
  <Style ss:ID="Default" ss:Name="Normal"><Font ss:FontName="宋体" ss:Size="12"/></Style>
  <Style ss:ID="title" ss:Parent="Default"><Font ss:FontName="宋体" ss:Size="16" ss:Bold="1" ss:Color="#FF0000"/>
   <Alignment ss:Horizontal="Center" ss:Vertical="Center"/></Style>
  <Style ss:ID="head"><Interior ss:Color="#FFC000" ss:Pattern="Solid"/>
   <Borders><Border ss:Position="Bottom" ss:LineStyle="Continuous" ss:Weight="2" ss:Color="#0000FF"/>
   <Border ss:Position="Left" ss:LineStyle="Continuous" ss:Weight="1"/></Borders></Style>
  <Style ss:ID="text"><NumberFormat ss:Format="@"/></Style>
  <Style ss:ID="money"><NumberFormat ss:Format="Fixed"/><Alignment ss:WrapText="1"/></Style>
 </Styles>
 <Worksheet ss:Name="存货盘点单">
  <Table ss:ExpandedColumnCount="6" ss:ExpandedRowCount="5" x:FullColumns="1" x:FullRows="1">
   <Column ss:Width="75"/><Column ss:Index="3" ss:Width="150" ss:Span="1"/>
   <Row ss:Height="30"><Cell ss:MergeAcross="3" ss:StyleID="title"><Data ss:Type="String">存货盘点单</Data></Cell></Row>
   <Row><Cell ss:StyleID="head"><Data ss:Type="String">货号</Data></Cell>
    <Cell ss:StyleID="head"><Data ss:Type="String">品名</Data></Cell>
    <Cell ss:Index="4" ss:StyleID="head"><Data ss:Type="String">数量</Data></Cell></Row>
   <Row><Cell ss:StyleID="text" ss:MergeDown="1"><Data ss:Type="String">00123</Data></Cell>
    <Cell><ss:Data ss:Type="String" xmlns="http://www.w3.org/TR/REC-html40"><B>矿泉</B><Font>水</Font></ss:Data></Cell>
    <Cell ss:Index="4" ss:StyleID="money"><Data ss:Type="Number">12.5</Data></Cell>
    <Cell><Data ss:Type="Boolean">1</Data></Cell><Cell><Data ss:Type="Error">#N/A</Data></Cell></Row>
   <Row ss:Index="5"><Cell ss:Index="2"><Data ss:Type="Number">-3</Data></Cell></Row>
  </Table>
  <WorksheetOptions xmlns="urn:schemas-microsoft-com:office:excel">
   <DoNotDisplayGridlines/><PageSetup><Layout x:Orientation="Landscape"/></PageSetup>
  </WorksheetOptions>
 </Worksheet>
 <Worksheet ss:Name="备注"><Table><Row><Cell><Data ss:Type="String">无</Data></Cell></Row></Table></Worksheet>
</Workbook>
"""

CSV_ROWS = [
    ["货号", "品名", "数量", "备注"],
    ["00123", "矿泉水,550ml", "1,234", '说"明"'],
    ["MT5001", "多行\n文本", "-3.5", ""],
    ["6901234567890123", "条码长", " 7 ", "=1+1"],
]


def csv_text(separator):
    def quote(field):
        if any(ch in field for ch in (separator, '"', "\n")):
            return '"' + field.replace('"', '""') + '"'
        return field
    return "\r\n".join(separator.join(quote(f) for f in row) for row in CSV_ROWS) + "\r\n"


def libreoffice_2003(path):
    soffice = shutil.which("soffice")
    if not soffice:
        print("soffice not found: libreoffice_2003.xml not written")
        return
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "lo2003.csv")
        with open(source, "w", encoding="utf-8") as f:
            f.write("货号,数量\n00123,12.5\nMT5001,-3\n")
        subprocess.run([soffice, "--headless", "-env:UserInstallation=file://" + tmp + "/profile",
                        "--infilter=CSV:44,34,76,1,1/2", "--convert-to", "xml:MS Excel 2003 XML",
                        "--outdir", tmp, source], check=True, timeout=180)
        shutil.copy(os.path.join(tmp, "lo2003.xml"), path)


if __name__ == "__main__":
    with open(os.path.join(HERE, "pos_report_gbk.xls"), "wb") as f:
        f.write(POS_HTML.encode("gbk"))
    with open(os.path.join(HERE, "pos_sheet_2003.xls"), "wb") as f:
        f.write(POS_2003.encode("gbk"))
    with open(os.path.join(HERE, "counts_gbk.csv"), "wb") as f:
        f.write(csv_text(",").encode("gbk"))
    with open(os.path.join(HERE, "counts_utf8_bom.txt"), "wb") as f:
        f.write(csv_text("\t").encode("utf-8-sig"))
    with open(os.path.join(HERE, "counts_utf16.txt"), "wb") as f:
        f.write(csv_text("\t").encode("utf-16"))  # little-endian with a mark on this machine
    libreoffice_2003(os.path.join(HERE, "libreoffice_2003.xml"))
