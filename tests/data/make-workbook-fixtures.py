#!/usr/bin/python3
"""Makes the workbooks of other programs that the reader tests use (tests/data/workbooks/).

Needs Debian's python3-openpyxl and zip, and for the LibreOffice files libreoffice-calc-nogui and
python3-uno. Only for making fixtures: neither the build nor the tests run this.

    tests/data/make-workbook-fixtures.py
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import openpyxl

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "workbooks")


def openpyxl_plan(path):
    """A plan typed in another program: absolute relationship targets and inline strings."""
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Неделя"
    rows = [
        ["План на неделю"],
        ["Завтрак "],
        ["Овсянка", 60, 7.2, 3.9, 36.9, 209.4],
        ["Кофе", "150.0", 0.3, 0, 0, 3],
        ["Обед"],
        ["Суп", 250, "5", "2.5", "12,5", 100],
        ["Итого за день", 560, 12.8, 6.4, 36.9, 312.4],
        ["Вода", 200, 0, 0, 0, 0],
        ["Ужин"],
        ["Творог 5%", 200, 34.4, 10, 3.6, "=121*2"],  # no cached result: reads as empty
        ["Кефир", 250, 7.5, 2.5, 10, 100, True],
    ]
    for row in rows:
        ws.append(row)
    notes = wb.create_sheet("Заметки")
    notes.append(["Не этот лист", 1, 2, 3, 4, 5, 6])
    wb.save(path)


FODS = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
  xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
  xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
  xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
  xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
  xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
  office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:automatic-styles>
  <style:style style:name="T1" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>
 </office:automatic-styles>
 <office:body><office:spreadsheet><table:table table:name="Продукты">
  <table:table-row><table:table-cell office:value-type="string"><text:p>Список продуктов</text:p></table:table-cell></table:table-row>
  <table:table-row><table:table-cell/></table:table-row>
  <table:table-row>
   <table:table-cell office:value-type="string"><text:p><text:span text:style-name="T1">Сыр </text:span>твёрдый</text:p></table:table-cell>
   <table:table-cell office:value-type="float" office:value="100"/>
   <table:table-cell table:formula="of:=51/2" office:value-type="float" office:value="25.5"/>
   <table:table-cell office:value-type="float" office:value="30"/>
   <table:table-cell office:value-type="float" office:value="0"/>
   <table:table-cell table:formula="of:=300+60" office:value-type="float" office:value="360"/>
  </table:table-row>
  <table:table-row>
   <table:table-cell office:value-type="string"><text:p>Ошибка в белке</text:p></table:table-cell>
   <table:table-cell office:value-type="float" office:value="100"/>
   <table:table-cell table:formula="of:=1/0"/>
   <table:table-cell office:value-type="float" office:value="1"/>
   <table:table-cell office:value-type="float" office:value="1"/>
   <table:table-cell office:value-type="float" office:value="50"/>
  </table:table-row>
  <table:table-row>
   <table:table-cell office:value-type="boolean" office:boolean-value="true"/>
   <table:table-cell office:value-type="float" office:value="100"/>
   <table:table-cell office:value-type="float" office:value="1"/>
   <table:table-cell office:value-type="float" office:value="1"/>
   <table:table-cell office:value-type="float" office:value="1"/>
   <table:table-cell office:value-type="float" office:value="10"/>
  </table:table-row>
  <table:table-row>
   <table:table-cell table:formula="of:=&quot;Кефир&quot;&amp;&quot; 1%&quot;" office:value-type="string" office:string-value="Кефир 1%"/>
   <table:table-cell office:value-type="float" office:value="200"/>
   <table:table-cell office:value-type="float" office:value="6"/>
   <table:table-cell office:value-type="float" office:value="2"/>
   <table:table-cell office:value-type="float" office:value="8"/>
   <table:table-cell office:value-type="float" office:value="80"/>
  </table:table-row>
  <table:table-row>
   <table:table-cell office:value-type="string"><text:p>Две</text:p><text:p>строки</text:p></table:table-cell>
   <table:table-cell office:value-type="float" office:value="50"/>
   <table:table-cell office:value-type="float" office:value="0.333333333333333"/>
   <table:table-cell office:value-type="float" office:value="0"/>
   <table:table-cell office:value-type="float" office:value="0"/>
   <table:table-cell office:value-type="float" office:value="12.345"/>
  </table:table-row>
 </table:table></office:spreadsheet></office:body>
</office:document>
"""


def libreoffice(folder):
    """A list saved by LibreOffice as .xlsx (shared strings, rich text, formula results, booleans,
    errors) and as an old .xls file given the .xlsx extension."""
    import uno
    from com.sun.star.beans import PropertyValue

    source = os.path.join(folder, "list.fods")
    with open(source, "w", encoding="utf-8") as f:
        f.write(FODS)
    profile = "file://" + os.path.join(folder, "profile")
    office = subprocess.Popen(
        ["soffice", "--headless", "--invisible", "--norestore", "-env:UserInstallation=" + profile,
         "--accept=pipe,name=pelmorafixtures;urp;"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        resolver = uno.getComponentContext().ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", uno.getComponentContext())
        for _ in range(120):
            try:
                context = resolver.resolve(
                    "uno:pipe,name=pelmorafixtures;urp;StarOffice.ComponentContext")
                break
            except Exception:
                time.sleep(0.5)
        else:
            sys.exit("LibreOffice did not start")
        desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)

        def prop(name, value):
            p = PropertyValue()
            p.Name, p.Value = name, value
            return p

        doc = desktop.loadComponentFromURL("file://" + source, "_blank", 0, (prop("Hidden", True),))
        doc.calculateAll()
        doc.storeToURL("file://" + os.path.join(OUT, "libreoffice-list.xlsx"),
                       (prop("FilterName", "Calc MS Excel 2007 XML"),))
        doc.storeToURL("file://" + os.path.join(OUT, "libreoffice-xls-renamed.xlsx"),
                       (prop("FilterName", "MS Excel 97"),))
        doc.close(True)
        try:
            desktop.terminate()
        except Exception:
            pass
    finally:
        try:
            office.wait(timeout=30)
        except subprocess.TimeoutExpired:
            office.kill()


def password_protected(path):
    """What Excel writes for a workbook with an open password: an OLE compound file (CFB version 3)
    holding the streams EncryptionInfo and EncryptedPackage instead of a zip. LibreOffice's API does
    not encrypt on export, so the container is built here; the streams hold agile-encryption
    headers and random bytes."""
    import random
    import struct

    end, free, fat_sector, no_stream = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFF
    info = struct.pack("<HHI", 4, 4, 0x40) + (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n'
        '<encryption xmlns="http://schemas.microsoft.com/office/2006/encryption">'
        '<keyData saltSize="16" blockSize="16" keyBits="256" hashSize="64" cipherAlgorithm="AES" '
        'cipherChaining="ChainingModeCBC" hashAlgorithm="SHA512" saltValue="AAAAAAAAAAAAAAAAAAAAAA=="/>'
        '</encryption>').encode()
    rng = random.Random(1)
    package = struct.pack("<Q", 4000) + bytes(rng.randrange(256) for _ in range(4088))
    streams = [("EncryptionInfo", info.ljust(4096, b"\0")), ("EncryptedPackage", package)]

    sector = 512
    fat = [fat_sector, end]  # sector 0: this FAT, sector 1: the directory
    starts = []
    for _, data in streams:
        count = len(data) // sector
        starts.append(len(fat))
        fat += [len(fat) + i + 1 for i in range(count - 1)] + [end]
    fat += [free] * (sector // 4 - len(fat))

    def entry(name, kind, child=no_stream, right=no_stream, start=end, size=0):
        encoded = (name + "\0").encode("utf-16-le")
        return (encoded.ljust(64, b"\0") + struct.pack("<HBB", len(encoded), kind, 1) +
                struct.pack("<III", no_stream, right, child) + bytes(16 + 4 + 16) +
                struct.pack("<IQ", start, size))

    directory = (entry("Root Entry", 5, child=1) +
                 entry("EncryptionInfo", 2, right=2, start=starts[0], size=len(info)) +
                 entry("EncryptedPackage", 2, start=starts[1], size=len(package)) +
                 bytes(64) + struct.pack("<HBB", 0, 0, 0) + struct.pack("<III", no_stream, no_stream,
                                                                      no_stream) + bytes(36) +
                 struct.pack("<IQ", 0, 0))
    header = (bytes.fromhex("D0CF11E0A1B11AE1") + bytes(16) +
              struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + bytes(6) +
              struct.pack("<IIIIIIIII", 0, 1, 1, 0, 4096, end, 0, end, 0) +
              struct.pack("<I", 0) + struct.pack("<I", free) * 108)
    with open(path, "wb") as f:
        f.write(header + struct.pack("<%dI" % len(fat), *fat) + directory +
                b"".join(data for _, data in streams))


ZIP64_PARTS = {
    "[Content_Types].xml":
        '<?xml version="1.0" encoding="UTF-8"?><Types '
        'xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/></Types>',
    "_rels/.rels":
        '<?xml version="1.0" encoding="UTF-8"?><Relationships '
        'xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" '
        'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" '
        'Target="xl/workbook.xml"/></Relationships>',
    "xl/workbook.xml":
        '<?xml version="1.0" encoding="UTF-8"?><workbook '
        'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
        'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>'
        '<sheet name="Список" sheetId="1" r:id="rId1"/></sheets></workbook>',
    "xl/_rels/workbook.xml.rels":
        '<?xml version="1.0" encoding="UTF-8"?><Relationships '
        'xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" '
        'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" '
        'Target="worksheets/sheet1.xml"/></Relationships>',
    "xl/worksheets/sheet1.xml":
        '<?xml version="1.0" encoding="UTF-8"?><worksheet '
        'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
        '<row r="1"><c r="A1" t="inlineStr"><is><t>Список продуктов</t></is></c></row>'
        '<row r="2"><c r="A2" t="inlineStr"><is><t>Овсянка</t></is></c><c r="B2"><v>60</v></c>'
        '<c r="C2"><v>7.2</v></c><c r="D2"><v>3.9</v></c><c r="E2"><v>36.9</v></c><c r="F2"><v>209.4</v></c></row>'
        '<row r="3"><c r="A3" t="inlineStr"><is><t>Кефир</t></is></c><c r="B3"><v>250</v></c>'
        '<c r="C3"><v>7.5</v></c><c r="D3"><v>2.5</v></c><c r="E3"><v>10</v></c><c r="F3"><v>100</v></c></row>'
        '</sheetData></worksheet>',
}


def zip64_list(path):
    """A small list packed by Info-ZIP with forced Zip64 headers (zip -fz): its 32-bit size fields
    all hold 0xFFFFFFFF, the sizes are in the Zip64 extra fields."""
    with tempfile.TemporaryDirectory() as folder:
        for name, text in ZIP64_PARTS.items():
            target = os.path.join(folder, name)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "w", encoding="utf-8") as f:
                f.write(text)
        if os.path.exists(path):
            os.remove(path)
        subprocess.run(["zip", "-q", "-X", "-fz", os.path.abspath(path)] + list(ZIP64_PARTS), cwd=folder,
                       check=True)


def main():
    os.makedirs(OUT, exist_ok=True)
    openpyxl_plan(os.path.join(OUT, "openpyxl-plan.xlsx"))
    password_protected(os.path.join(OUT, "password-protected.xlsx"))
    zip64_list(os.path.join(OUT, "zip64-list.xlsx"))
    if shutil.which("soffice"):
        with tempfile.TemporaryDirectory() as folder:
            libreoffice(folder)
    else:
        print("soffice not found: the LibreOffice fixtures are kept as they are", file=sys.stderr)


if __name__ == "__main__":
    main()
