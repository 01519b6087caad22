#!/usr/bin/python3
"""Writes the workbooks that once exhausted the reader's memory, for timing and peak memory:

    bench/hostile-workbooks.py /tmp/hostile
    for f in /tmp/hostile/*.xlsx; do /usr/bin/time -v build/pelmora-cli workbook read "$f"; done

unclosed-60mb.xlsx and unclosed-100mb.xlsx: a sheet of nested elements that never close (about
60 and 102 KB packed); closed-nest-workbook.xlsx: a 99 MB closed nest in workbook.xml;
empty-strings.xlsx: 20 million empty shared strings (about 150 KB packed); empty-entities.xlsx:
entities that expand to nothing, nested ten-fold per level over nine levels (1.5 KB).
"""
import os
import sys
import zipfile

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"


def write(path, sheet=b"", strings=None, sheets_prefix=b"", doctype=b""):
    decl = b'<?xml version="1.0" encoding="UTF-8"?>'
    parts = {
        "[Content_Types].xml": decl + b'<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>',
        "_rels/.rels": decl + f'<Relationships xmlns="{PKG}"><Relationship Id="rId1" Type="{REL}/officeDocument" '
                              f'Target="xl/workbook.xml"/></Relationships>'.encode(),
        "xl/workbook.xml": decl + f'<workbook xmlns="{MAIN}" xmlns:r="{REL}">'.encode() + sheets_prefix
                           + b'<sheets><sheet name="A" sheetId="1" r:id="rId1"/></sheets></workbook>',
        "xl/_rels/workbook.xml.rels": decl + f'<Relationships xmlns="{PKG}"><Relationship Id="rId1" '
                                             f'Type="{REL}/worksheet" Target="worksheets/sheet1.xml"/>'
                                             f'<Relationship Id="rId2" Type="{REL}/sharedStrings" '
                                             f'Target="sharedStrings.xml"/></Relationships>'.encode(),
        "xl/worksheets/sheet1.xml": decl + doctype + f'<worksheet xmlns="{MAIN}"><sheetData>'.encode() + sheet
                                    + (b"" if sheet.startswith(b"<x>") else b"</sheetData></worksheet>"),
    }
    if strings is not None:
        parts["xl/sharedStrings.xml"] = decl + f'<sst xmlns="{MAIN}">'.encode() + strings + b"</sst>"
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for name, data in parts.items():
            z.writestr(name, data)
    print(f"{path}: {os.path.getsize(path)} bytes")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    write(os.path.join(out, "unclosed-60mb.xlsx"), sheet=b"<x>" * 20_000_000)
    write(os.path.join(out, "unclosed-100mb.xlsx"), sheet=b"<x>" * 34_900_000)
    n = 99_000_000 // 7
    write(os.path.join(out, "closed-nest-workbook.xlsx"), sheet=b'<row r="1"><c r="A1"><v>1</v></c></row>',
          sheets_prefix=b"<x>" * n + b"</x>" * n)
    write(os.path.join(out, "empty-strings.xlsx"), sheet=b'<row r="1"><c r="A1"><v>1</v></c></row>',
          strings=b"<si/>" * 20_000_000)
    entities = b'<!ENTITY e0 "">' + b"".join(b'<!ENTITY e%d "%s">' % (level, b"&e%d;" % (level - 1) * 10)
                                             for level in range(1, 10))
    write(os.path.join(out, "empty-entities.xlsx"), doctype=b"<!DOCTYPE worksheet [" + entities + b"]>",
          sheet=b'<row r="1"><c r="A1" t="inlineStr"><is><t>&e9;</t></is></c></row>')


if __name__ == "__main__":
    main()
