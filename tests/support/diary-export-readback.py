#!/usr/bin/python3
"""Reads an exported diary back as spreadsheet users and scripts do, and compares it with the diary.

    diary-export-readback.py EXPECTED.json DIARY.xlsx ENTRIES.csv DAYS.csv

EXPECTED.json holds the two tables as the test wrote them into the database:
{"entries": {"headers": [...], "rows": [[...], ...]}, "days": {...}}, dates as yyyy-mm-dd and
null for an empty cell. The workbook is read with openpyxl and pandas, the CSV files with pandas and
Python's csv module (strict). Every number must come back exactly. Prints each difference and exits
1 when there is one; prints "ok" otherwise.
"""

import csv
import datetime
import io
import json
import math
import sys

import openpyxl
import pandas

problems = []


def differ(where, got, expected):
    problems.append(f"{where}: {got!r}, expected {expected!r}")


def is_date(header):
    return header == "Дата"


def same_number(got, expected):
    return got == expected and not isinstance(got, bool)


def check_openpyxl(path, tables):
    workbook = openpyxl.load_workbook(path)
    if workbook.sheetnames != ["Записи", "Дни"]:
        differ("sheet names", workbook.sheetnames, ["Записи", "Дни"])
        return
    for sheet, table in zip(workbook.worksheets, tables):
        where = f"openpyxl {sheet.title}"
        headers = table["headers"]
        if [c.value for c in sheet[1]] != headers:
            differ(f"{where} header", [c.value for c in sheet[1]], headers)
        if sheet.freeze_panes != "A2":
            differ(f"{where} frozen panes", sheet.freeze_panes, "A2")
        if sheet.max_row != 1 + len(table["rows"]):
            differ(f"{where} rows", sheet.max_row, 1 + len(table["rows"]))
        for number, expected_row in enumerate(table["rows"], start=2):
            for cell, header, expected in zip(sheet[number], headers, expected_row):
                here = f"{where} {cell.coordinate}"
                if is_date(header):
                    if not cell.is_date or cell.number_format != "dd.mm.yyyy":
                        differ(f"{here} date format", cell.number_format, "dd.mm.yyyy")
                    elif cell.value.date() != datetime.date.fromisoformat(expected):
                        differ(here, cell.value, expected)
                elif isinstance(expected, float) or isinstance(expected, int):
                    if not same_number(cell.value, expected):
                        differ(here, cell.value, expected)
                elif expected in (None, "") and cell.value is None:
                    pass
                elif cell.value != expected:
                    differ(here, cell.value, expected)


def empty(value):
    return value is None or (isinstance(value, float) and math.isnan(value))


def check_frame(where, frame, table, dates):
    headers = table["headers"]
    if list(frame.columns) != headers:
        differ(f"{where} columns", list(frame.columns), headers)
        return
    if len(frame) != len(table["rows"]):
        differ(f"{where} rows", len(frame), len(table["rows"]))
        return
    for index, expected_row in enumerate(table["rows"]):
        for header, expected in zip(headers, expected_row):
            got = frame.iloc[index][header]
            here = f"{where} row {index + 2} «{header}»"
            if is_date(header):
                got = dates(got)
                if got != datetime.date.fromisoformat(expected):
                    differ(here, got, expected)
            elif expected in (None, ""):
                if not empty(got) and got != "":
                    differ(here, got, expected)
            elif isinstance(expected, (int, float)):
                if float(got) != expected:
                    differ(here, got, expected)
            elif got != expected:
                differ(here, got, expected)


def check_pandas_workbook(path, tables):
    sheets = pandas.read_excel(path, sheet_name=None)
    if list(sheets) != ["Записи", "Дни"]:
        differ("pandas sheets", list(sheets), ["Записи", "Дни"])
        return
    for (name, frame), table in zip(sheets.items(), tables):
        if str(frame["Дата"].dtype) != "datetime64[ns]":
            differ(f"pandas {name} dates", frame["Дата"].dtype, "datetime64[ns]")
        check_frame(f"pandas {name}", frame, table, lambda value: value.date())


def check_csv(path, table):
    raw = open(path, "rb").read()
    if raw.startswith(b"\xef\xbb\xbf"):
        problems.append(f"{path} starts with a byte order mark")
    text = raw.decode("utf-8")
    rows = list(csv.reader(io.StringIO(text, newline=""), strict=True))
    if rows[0] != table["headers"]:
        differ(f"{path} header", rows[0], table["headers"])
    # Every record ends with CR LF; line breaks inside quoted fields stay as written.
    breaks_in_fields = sum(field.count("\r\n") for row in rows for field in row)
    if not raw.endswith(b"\r\n") or raw.count(b"\r\n") != len(rows) + breaks_in_fields:
        problems.append(f"{path}: records do not all end with CR LF")
    as_text = pandas.read_csv(path, dtype=str, keep_default_na=False)
    check_frame(f"pandas csv {path}", as_text, table, datetime.date.fromisoformat)
    if [list(r) for r in as_text.itertuples(index=False)] != rows[1:]:
        problems.append(f"{path}: pandas and the csv module read different fields")
    # Read as numbers by pandas itself: the shortest texts give every double back.
    numbers = pandas.read_csv(path, float_precision="round_trip", parse_dates=["Дата"])
    check_frame(f"pandas csv numbers {path}", numbers, table, lambda value: value.date())


def main():
    expected_path, workbook, entries_csv, days_csv = sys.argv[1:5]
    expected = json.load(open(expected_path, encoding="utf-8"))
    tables = [expected["entries"], expected["days"]]
    check_openpyxl(workbook, tables)
    check_pandas_workbook(workbook, tables)
    check_csv(entries_csv, expected["entries"])
    check_csv(days_csv, expected["days"])
    for problem in problems:
        print(problem)
    if problems:
        sys.exit(1)
    print("ok")


main()
