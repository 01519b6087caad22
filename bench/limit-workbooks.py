#!/usr/bin/python3
"""Writes workbooks at the reader's limits, for its peak memory (bench/workbook-memory.sh runs them):

    bench/limit-workbooks.py DIR [NAME ...]

Each is as large as the reader takes: a file just under its 256 MB cap, parts just under the
100 MB cap of an unpacked part, a million shared strings, two million cells in 100,000 rows.

  stored-250mb       every part stored: 99 MB of shared strings, a 99 MB sheet (inline names,
                     numbers, shared strings), a 50 MB part no one reads
  deflated           the same strings and sheet deflated
  alike-strings      a million alike strings and the cells, deflated to a few MB
  long-string        one shared string of 99 MB in column A of 100,000 rows
  long-inline        one inline string of 99 MB in a sheet
  many-names         100,000 parts with names of 1,200 bytes each (the directory is 250 MB)
"""
import os
import sys
import zipfile

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"
DECL = b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
MB = 1024 * 1024
PART_CAP = 100 * MB
ROWS = 99_999
PER_ROW = 20  # with the title, just under 2,000,000 cells
TITLE_ROW = '<row r="1"><c r="A1" t="inlineStr"><is><t>Список</t></is></c></row>'.encode()


def frame(with_strings):
    rels = (f'<Relationship Id="rId1" Type="{REL}/worksheet" Target="worksheets/sheet1.xml"/>'
            + (f'<Relationship Id="rId2" Type="{REL}/sharedStrings" Target="sharedStrings.xml"/>'
               if with_strings else ""))
    return [
        ("[Content_Types].xml", DECL + b'<Types xmlns="http://schemas.openxmlformats.org/package/2006/'
                                       b'content-types"/>'),
        ("_rels/.rels", DECL + f'<Relationships xmlns="{PKG}"><Relationship Id="rId1" '
                               f'Type="{REL}/officeDocument" Target="xl/workbook.xml"/>'
                               f'</Relationships>'.encode()),
        ("xl/workbook.xml", DECL + f'<workbook xmlns="{MAIN}" xmlns:r="{REL}"><sheets><sheet name="Лист1" '
                                   f'sheetId="1" r:id="rId1"/></sheets></workbook>'.encode()),
        ("xl/_rels/workbook.xml.rels", DECL + f'<Relationships xmlns="{PKG}">{rels}</Relationships>'.encode()),
    ]


def column(index):
    name = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        name = chr(65 + rest) + name
    return name


def shared_strings(count, alike):
    """`count` strings filling the part to just under its cap."""
    room = (PART_CAP - 2 * MB) // count - len(b"<si><t></t></si>")
    items = []
    for i in range(count):
        head = b"%07d " % i
        filler = b"x" if alike else bytes([97 + (i * 7 + k) % 26 for k in range(26)])
        text = head + (filler * room)[: room - len(head)]
        items.append(b"<si><t>" + text + b"</t></si>")
    return DECL + f'<sst xmlns="{MAIN}" count="{count}" uniqueCount="{count}">'.encode() + b"".join(items) + b"</sst>"


def sheet(rows, strings, name_length):
    """Row 1 the list title; then `rows` rows of PER_ROW cells: an inline name, the weight and four
    amounts, the rest shared strings."""
    out = [DECL, f'<worksheet xmlns="{MAIN}"><sheetData>'.encode(),
           TITLE_ROW]
    name = (b"Food " * name_length)[:name_length]
    for r in range(2, rows + 2):
        cells = [b'<c r="A%d" t="inlineStr"><is><t>%s %d</t></is></c>' % (r, name, r)]
        for k, value in enumerate((b"150", b"12.5", b"3.25", b"40.75", b"250.5"), start=1):
            cells.append(b'<c r="%s%d"><v>%s</v></c>' % (column(k).encode(), r, value))
        for k in range(6, PER_ROW):
            cells.append(b'<c r="%s%d" t="s"><v>%d</v></c>' % (column(k).encode(), r, (r * PER_ROW + k) % strings))
        out.append(b'<row r="%d">' % r + b"".join(cells) + b"</row>")
    out.append(b"</sheetData></worksheet>")
    return b"".join(out)


def sized_sheet(rows, strings):
    """The sheet with names as long as fill the part to just under its cap."""
    base = len(sheet(rows, strings, 0))
    name_length = int((PART_CAP - 2 * MB - base) / rows)
    return sheet(rows, strings, max(name_length, 0))


def write(path, parts, method):
    with zipfile.ZipFile(path, "w", method, compresslevel=6 if method == zipfile.ZIP_DEFLATED else None) as z:
        for name, data in parts:
            z.writestr(name, data)
    print(f"{path}: {os.path.getsize(path) / MB:.1f} MB", flush=True)


def stored_250mb(path):
    parts = frame(True) + [("xl/sharedStrings.xml", shared_strings(1_000_000, False)),
                           ("xl/worksheets/sheet1.xml", sized_sheet(ROWS, 1_000_000)),
                           ("xl/media/unread.bin", os.urandom(50 * MB))]
    write(path, parts, zipfile.ZIP_STORED)


def deflated(path):
    parts = frame(True) + [("xl/sharedStrings.xml", shared_strings(1_000_000, False)),
                           ("xl/worksheets/sheet1.xml", sized_sheet(ROWS, 1_000_000))]
    write(path, parts, zipfile.ZIP_DEFLATED)


def alike_strings(path):
    parts = frame(True) + [("xl/sharedStrings.xml", shared_strings(1_000_000, True)),
                           ("xl/worksheets/sheet1.xml", sheet(ROWS, 1_000_000, 8))]
    write(path, parts, zipfile.ZIP_DEFLATED)


def long_string(path):
    text = b"x" * (PART_CAP - 2 * MB)
    strings = DECL + f'<sst xmlns="{MAIN}">'.encode() + b"<si><t>" + text + b"</t></si></sst>"
    rows = [TITLE_ROW]
    for r in range(2, ROWS + 2):
        rows.append(b'<row r="%d"><c r="A%d" t="s"><v>0</v></c><c r="B%d"><v>100</v></c><c r="C%d"><v>1</v></c>'
                    b'<c r="D%d"><v>1</v></c><c r="E%d"><v>1</v></c><c r="F%d"><v>10</v></c></row>'
                    % (r, r, r, r, r, r, r))
    data = DECL + f'<worksheet xmlns="{MAIN}"><sheetData>'.encode() + b"".join(rows) + b"</sheetData></worksheet>"
    write(path, frame(True) + [("xl/sharedStrings.xml", strings), ("xl/worksheets/sheet1.xml", data)],
          zipfile.ZIP_DEFLATED)


def long_inline(path):
    text = b"x" * (PART_CAP - 2 * MB)
    data = (DECL + f'<worksheet xmlns="{MAIN}"><sheetData>'.encode()
            + TITLE_ROW
            + b'<row r="2"><c r="A2" t="inlineStr"><is><t>' + text + b'</t></is></c><c r="B2"><v>100</v></c>'
            + b'<c r="F2"><v>10</v></c></row></sheetData></worksheet>')
    write(path, frame(False) + [("xl/worksheets/sheet1.xml", data)], zipfile.ZIP_DEFLATED)


def many_names(path):
    data = (DECL + f'<worksheet xmlns="{MAIN}"><sheetData>'.encode()
            + TITLE_ROW
            + '<row r="2"><c r="A2" t="inlineStr"><is><t>Сыр</t></is></c><c r="B2"><v>100</v></c>'.encode()
            + b'<c r="F2"><v>360</v></c></row></sheetData></worksheet>')
    parts = frame(False) + [("xl/worksheets/sheet1.xml", data)]
    parts += [("unread/%06d-" % i + "n" * 1192, b"") for i in range(100_000 - len(parts))]
    write(path, parts, zipfile.ZIP_STORED)


MAKERS = {"stored-250mb": stored_250mb, "deflated": deflated, "alike-strings": alike_strings,
          "long-string": long_string, "long-inline": long_inline, "many-names": many_names}


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name in sys.argv[2:] or MAKERS:
        if name not in MAKERS:
            sys.exit(f"unknown workbook {name}; known: {', '.join(MAKERS)}")
        MAKERS[name](os.path.join(out, name + ".xlsx"))


if __name__ == "__main__":
    main()
