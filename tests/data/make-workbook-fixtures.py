#!/usr/bin/python3
"""Makes the workbooks of other programs that the reader tests use (tests/data/workbooks/).

Needs Debian's python3-openpyxl and zip, and for the LibreOffice files libreoffice-calc-nogui and
python3-uno; the packages made with Python's zipfile alone need neither. Only for making
fixtures: neither the build nor the tests run this.

    tests/data/make-workbook-fixtures.py [FILE.xlsx ...]     (all of them when none is named)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import struct
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "workbooks")


def openpyxl_plan(path):
    """A plan typed in another program: absolute relationship targets and inline strings."""
    import openpyxl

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


def with_sheet(sheet_data, shared_strings=None):
    """ZIP64_PARTS with another sheet and, when given, shared strings."""
    main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    parts = dict(ZIP64_PARTS)
    parts["xl/worksheets/sheet1.xml"] = (f'<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="{main}">'
                                         f'<sheetData>{sheet_data}</sheetData></worksheet>')
    if shared_strings is not None:
        parts["xl/_rels/workbook.xml.rels"] = parts["xl/_rels/workbook.xml.rels"].replace(
            "</Relationships>",
            '<Relationship Id="rId2" '
            'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" '
            'Target="sharedStrings.xml"/></Relationships>')
        parts["xl/sharedStrings.xml"] = (f'<?xml version="1.0" encoding="UTF-8"?><sst xmlns="{main}">'
                                         f'{shared_strings}</sst>')
    return parts


def empty_values(path):
    """Cells of every kind whose value is empty (<v/>, <v></v>), as Apache POI, calamine and
    others keep them from files that programs wrote: in the name column, the weight column and in
    columns no reader of a food list looks at."""
    rows = ('<row r="1"><c r="A1" t="inlineStr"><is><t>Список продуктов</t></is></c></row>'
            '<row r="2"><c r="A2" t="s"><v>0</v></c><c r="B2"><v>60</v></c><c r="C2"><v>7.2</v></c>'
            '<c r="D2"><v>3.9</v></c><c r="E2"><v>36.9</v></c><c r="F2"><v>209.4</v></c>'
            '<c r="G2" t="s"><v/></c><c r="H2" t="b"><v/></c><c r="I2" t="e"><v></v></c><c r="J2" t="n"><v/></c>'
            '</row>'
            '<row r="3"><c r="A3" t="s"><v></v></c><c r="B3"><v>100</v></c><c r="F3"><v>50</v></c></row>'
            '<row r="4"><c r="A4" t="s"><v>1</v></c><c r="B4" t="b"><v/></c><c r="C4"><v>3</v></c>'
            '<c r="D4"><v>1</v></c><c r="E4"><v>4</v></c><c r="F4" t="s"><v> </v></c><c r="G4"><v>40</v></c>'
            '</row>'
            '<row r="5"><c r="A5" t="s"><v>1</v></c><c r="B5"><v>250</v></c><c r="C5" t="b"><v></v></c>'
            '<c r="F5"><v>100</v></c></row>')
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in with_sheet(rows, "<si><t>Овсянка</t></si><si><t>Кефир</t></si>").items():
            z.writestr(name, text)


def backslash_names(path):
    """A package whose part names use Windows' separator, as some Windows programs zip a folder."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in ZIP64_PARTS.items():
            z.writestr(name.replace("/", "\\"), text)


def zip64_python(path):
    """Python's zipfile with force_zip64: every local header holds its sizes in a Zip64 field."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in ZIP64_PARTS.items():
            with z.open(name, "w", force_zip64=True) as f:
                f.write(text.encode())


def zip64_directory(path):
    """The parts as Python's zipfile packs them, with a directory that keeps sizes and offsets in
    Zip64 fields as large archives do (Zip64 end records too): for each entry in turn the
    compressed size alone, the uncompressed and the compressed size, the local header offset alone,
    and all three. Only the 32-bit fields that say 0xFFFFFFFF have a value in the Zip64 field, in
    the order uncompressed size, compressed size, local header offset."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in ZIP64_PARTS.items():
            z.writestr(name, text)
    with open(path, "rb") as f:
        data = f.read()
    entries = zipfile.ZipFile(path).infolist()
    end_at = data.rfind(b"PK\x05\x06")
    body = data[: struct.unpack_from("<I", data, end_at + 16)[0]]  # up to the directory
    in_zip64 = [("compressed",), ("uncompressed", "compressed"), ("offset",),
                ("uncompressed", "compressed", "offset")]
    directory = b""
    for number, e in enumerate(entries):
        fields = in_zip64[number % len(in_zip64)]
        values = {"uncompressed": e.file_size, "compressed": e.compress_size, "offset": e.header_offset}
        extra = b"".join(struct.pack("<Q", values[k]) for k in ("uncompressed", "compressed", "offset")
                         if k in fields)
        extra = struct.pack("<HH", 1, len(extra)) + extra
        big = lambda k: 0xFFFFFFFF if k in fields else values[k]
        name = e.filename.encode()
        directory += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 45, 45, e.flag_bits, e.compress_type,
                                 0, 0x21, e.CRC, big("compressed"), big("uncompressed"), len(name),
                                 len(extra), 0, 0, 0, 0, big("offset")) + name + extra
    at = len(body)
    zip64_end = struct.pack("<IQHHIIQQQQ", 0x06064B50, 44, 45, 45, 0, 0, len(entries), len(entries),
                            len(directory), at)
    locator = struct.pack("<IIQI", 0x07064B50, 0, at + len(directory), 1)
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 0xFFFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0)
    with open(path, "wb") as f:
        f.write(body + directory + zip64_end + locator + end)


FIXTURES = {
    "openpyxl-plan.xlsx": openpyxl_plan,
    "password-protected.xlsx": password_protected,
    "zip64-list.xlsx": zip64_list,
    "zip64-python.xlsx": zip64_python,
    "zip64-directory.xlsx": zip64_directory,
    "empty-values.xlsx": empty_values,
    "backslash-names.xlsx": backslash_names,
}


def main():
    os.makedirs(OUT, exist_ok=True)
    names = sys.argv[1:] or list(FIXTURES) + ["libreoffice-list.xlsx"]
    for name in names:
        if name in FIXTURES:
            FIXTURES[name](os.path.join(OUT, name))
        elif name not in ("libreoffice-list.xlsx", "libreoffice-xls-renamed.xlsx"):
            sys.exit(f"unknown fixture {name}")
    if "libreoffice-list.xlsx" in names or "libreoffice-xls-renamed.xlsx" in names:
        if shutil.which("soffice"):
            with tempfile.TemporaryDirectory() as folder:
                libreoffice(folder)
        else:
            print("soffice not found: the LibreOffice fixtures are kept as they are", file=sys.stderr)


if __name__ == "__main__":
    main()
