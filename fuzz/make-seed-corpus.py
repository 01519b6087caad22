#!/usr/bin/python3
"""Makes the fuzzers' seed corpus: small workbooks of the three layouts and of other programs,
damaged ones (files named damaged-*), which the reader must refuse, and an odd one it reads (a
size field smaller than the data); plus the sheet XML of the good ones for the sheet fuzzer.
Inputs kept from fuzzing (regression-*) are left as they are.
Run from the checkout after a build:

    fuzz/make-seed-corpus.py build/pelmora-cli
"""
import io
import os
import shutil
import struct
import subprocess
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
WORKBOOKS = os.path.join(HERE, "corpus", "workbook")
SHEETS = os.path.join(HERE, "corpus", "sheet")
FIXTURES = os.path.join(ROOT, "tests", "data", "workbooks")

ENTRIES = ("0\t50\tКаша\t12\t6\t60\t350\n"
           "0\t150\tСыр\t25\t30\t0\t360\n"
           "2\t200\tСуп\t2.5\t1.2\t6\t45.5\n"
           "4\t250\tКефир 1%\t3\t1\t4\t40\n")


def written(cli, layout, extra=()):
    path = os.path.join(WORKBOOKS, layout + ".xlsx")
    subprocess.run([cli, "workbook", "write", "--layout", layout, *extra, path],
                   input=ENTRIES.encode(), check=True, stdout=subprocess.DEVNULL)
    return path


def rezip(source, target, drop=(), replace=None, method=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(source) as src, zipfile.ZipFile(target, "w", method) as out:
        for item in src.infolist():
            if item.filename in drop:
                continue
            data = src.read(item.filename)
            if replace and item.filename in replace:
                data = replace[item.filename]
            out.writestr(item.filename, data)


def patch_size(source, target, name, size):
    """Rewrites the uncompressed size of one entry in its local header and the central directory."""
    data = bytearray(open(source, "rb").read())
    encoded = name.encode()
    for signature, offset in ((b"PK\x03\x04", 22), (b"PK\x01\x02", 24)):
        at = 0
        while (at := data.find(signature, at)) >= 0:
            name_offset = at + (30 if signature == b"PK\x03\x04" else 46)
            if data[name_offset:name_offset + len(encoded)] == encoded:
                struct.pack_into("<I", data, at + offset, size)
            at += 4
    open(target, "wb").write(data)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    cli = sys.argv[1]
    for folder in (WORKBOOKS, SHEETS):
        os.makedirs(folder, exist_ok=True)
        for name in os.listdir(folder):
            if not name.startswith("regression-"):  # inputs kept from fuzzing stay
                os.remove(os.path.join(folder, name))

    plan = written(cli, "plan")
    written(cli, "list")
    written(cli, "recipe", ("--name", "Суп", "--weight", "450", "--desc", "Варить\\n\\nСолить",
                            "--per100", "1.5", "2", "3", "40"))
    for name in ("openpyxl-plan.xlsx", "libreoffice-list.xlsx", "empty-values.xlsx", "backslash-names.xlsx",
                 "zip64-directory.xlsx"):
        shutil.copy(os.path.join(FIXTURES, name), WORKBOOKS)

    sheet = "xl/worksheets/sheet1.xml"
    bytes_ = open(plan, "rb").read()
    open(os.path.join(WORKBOOKS, "damaged-truncated.xlsx"), "wb").write(bytes_[:len(bytes_) // 2])
    flipped = bytearray(bytes_)
    at = flipped.find(sheet.encode()) + len(sheet) + 12
    flipped[at] ^= 0x55
    open(os.path.join(WORKBOOKS, "damaged-checksum.xlsx"), "wb").write(flipped)
    rezip(plan, os.path.join(WORKBOOKS, "damaged-no-sheet.xlsx"), drop=(sheet,))
    rezip(plan, os.path.join(WORKBOOKS, "damaged-xml.xlsx"),
          replace={sheet: zipfile.ZipFile(plan).read(sheet)[:600]})
    patch_size(plan, os.path.join(WORKBOOKS, "damaged-declares-4gb.xlsx"), sheet, 0xFFFFFFF0)
    patch_size(plan, os.path.join(WORKBOOKS, "declares-less.xlsx"), sheet, 100)
    open(os.path.join(WORKBOOKS, "damaged-empty-zip.xlsx"), "wb").write(b"PK\x05\x06" + bytes(18))
    open(os.path.join(WORKBOOKS, "damaged-text.xlsx"), "wb").write("Сыр;100;25\n".encode())
    shutil.copy(os.path.join(FIXTURES, "password-protected.xlsx"),
                os.path.join(WORKBOOKS, "damaged-password.xlsx"))

    # Nests deeper than the readers take (256 elements), closed in the workbook's sheet list and
    # never closed in the sheet: refused without the memory such nests used to claim.
    deep = 300
    nest = b"<x>" * deep + b"</x>" * deep
    workbook = zipfile.ZipFile(plan).read("xl/workbook.xml")
    rezip(plan, os.path.join(WORKBOOKS, "damaged-deep-workbook.xlsx"),
          replace={"xl/workbook.xml": workbook.replace(b"<sheets>", b"<sheets>" + nest, 1)})
    sheet_xml = zipfile.ZipFile(plan).read(sheet)
    rezip(plan, os.path.join(WORKBOOKS, "damaged-deep-sheet.xlsx"),
          replace={sheet: sheet_xml.replace(b"<sheetData>", b"<sheetData>" + b"<x>" * deep, 1)})
    open(os.path.join(SHEETS, "deep-nest.xml"), "wb").write(
        sheet_xml.replace(b"<sheetData>", b"<sheetData>" + nest, 1))

    for name in ("plan", "list", "recipe", "openpyxl-plan", "libreoffice-list"):
        with zipfile.ZipFile(os.path.join(WORKBOOKS, name + ".xlsx")) as z:
            open(os.path.join(SHEETS, name + "-sheet.xml"), "wb").write(z.read(sheet))
            if "xl/sharedStrings.xml" in z.namelist():
                open(os.path.join(SHEETS, name + "-strings.xml"), "wb").write(z.read("xl/sharedStrings.xml"))


if __name__ == "__main__":
    main()
