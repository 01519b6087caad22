#!/usr/bin/python3
"""The list-workbook work of pelmora's benchmark done with openpyxl, for comparison:

    openpyxl_workbook.py tsv COUNT            the products as entry TSV (for pelmora-cli)
    openpyxl_workbook.py write COUNT OUT.xlsx  times writing the list layout (best of runs, ms)
    openpyxl_workbook.py read FILE.xlsx        times reading it into entries (best of runs, ms)

The products are those of bench/workbook_bench.cpp; the layout, styles and widths those of the
program's list workbook; reading applies the program's row rules of the list layout.
"""
import sys
import time

import openpyxl
from openpyxl.styles import Alignment, Border, PatternFill, Side


def products(count):
    for i in range(count):
        yield (0, 100 + (i * 13) % 200, "Продукт %d, тестовый" % i, (i * 37 % 3000) / 100.0,
               (i * 53 % 4000) / 100.0, (i * 71 % 8000) / 100.0, (i * 97 % 90000) / 100.0 + 1)


def best_of(runs, work):
    times = []
    for _ in range(runs):
        start = time.process_time()
        result = work()
        times.append(time.process_time() - start)
    return min(times) * 1000, result


def write(entries, path):
    thin = Side(style="thin")
    border = Border(left=thin, right=thin, top=thin, bottom=thin)
    header = dict(border=border, alignment=Alignment(horizontal="center"))
    name = dict(border=border, alignment=Alignment(horizontal="left", wrap_text=True))
    grid = dict(border=border)
    number = dict(border=border, alignment=Alignment(horizontal="right"), number_format="0.00")

    def put(ws, row, column, value, style=None):
        cell = ws.cell(row=row, column=column, value=value)
        for key, setting in (style or {}).items():
            setattr(cell, key, setting)

    wb = openpyxl.Workbook()
    ws = wb.active
    ws.column_dimensions["A"].width = 60
    for column in "BCDEF":
        ws.column_dimensions[column].width = 10
    put(ws, 1, 1, "Список продуктов")
    put(ws, 3, 1, "Список продуктов, БЖУ и калорийность для 100г.", header)
    for column in range(2, 7):
        put(ws, 3, column, "", grid)
    put(ws, 4, 1, "", header)
    for column, text in enumerate(("Вес г.", "Б г.", "Ж г.", "У г.", "Кк"), start=2):
        put(ws, 4, column, text, header)
    for row, (_, _, food, prote, fat, carb, calo) in enumerate(entries, start=5):
        put(ws, row, 1, food, name)
        put(ws, row, 2, 100, grid)
        for column, value in enumerate((prote, fat, carb, calo), start=3):
            put(ws, row, column, round(value, 2), number)
    wb.save(path)


def decimal(value):
    if value is None:
        return 0.0
    try:
        return round(float(str(value).strip()), 2)
    except ValueError:
        return 0.0


def read(path):
    wb = openpyxl.load_workbook(path, read_only=True)
    ws = wb.worksheets[0]
    entries = []
    for number, row in enumerate(ws.iter_rows(max_col=6, values_only=True), start=1):
        first = "" if row[0] is None else str(row[0]).strip()
        if number == 1 or not first or first == "#" or "ИТОГО ЗА" in first.upper():
            continue
        try:
            weight = int(str(row[1]).strip()) if row[1] is not None else 0
        except ValueError:
            weight = 0
        weight = 100 if weight == 0 else max(weight, 1)
        factor = 100.0 / weight
        prote, fat, carb, calo = (round(decimal(v) * factor, 2) for v in row[2:6])
        if calo:
            entries.append((0, weight, first, prote, fat, carb, calo))
    wb.close()
    return entries


def main():
    command = sys.argv[1]
    if command == "tsv":
        for entry in products(int(sys.argv[2])):
            print("\t".join(str(field) for field in entry))
    elif command == "write":
        entries = list(products(int(sys.argv[2])))
        ms, _ = best_of(3, lambda: write(entries, sys.argv[3]))
        print("%.1f" % ms)
    elif command == "read":
        ms, entries = best_of(3, lambda: read(sys.argv[2]))
        if not entries:
            sys.exit("nothing read")
        print("%.1f" % ms)


if __name__ == "__main__":
    main()
