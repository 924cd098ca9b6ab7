#!/usr/bin/python3
"""Writes the small xls workbooks that the sheet tests read, into the folder given.

Qt cannot write BIFF8, so the workbooks are made here when the tests are built: the main one with
xlwt (Debian's python3-xlwt), the others by hand where xlwt cannot make what real files hold. The
fixtures stay in step with this script, and no binary file is kept. What each cell is for is told
beside it; XlsTest.cpp holds the rows expected back.
"""
import datetime
import os
import struct
import sys

import xlwt

DATE = xlwt.easyxf(num_format_str="YYYY-MM-DD")
DATE_TIME = xlwt.easyxf(num_format_str="YYYY-MM-DD HH:MM:SS")
TIME = xlwt.easyxf(num_format_str="HH:MM:SS")
MONEY = xlwt.easyxf(num_format_str="#,##0.00")

# Cells whose shared strings the table only reaches after thousands of others, so that they sit
# in CONTINUE records, and are long enough to be cut by a record's end: one of two-byte
# characters, one of one-byte ones.
LONG_WIDE = "长" * 5000
LONG_NARROW = "x" * 9000


def main_workbook(path):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("交易明细")
    # A second worksheet, which is not read; its strings come first in the shared table.
    other = book.add_sheet("其他")
    other.write(0, 0, "第二张工作表")
    for row in range(3000):
        other.write(row + 1, 0, "填充%05d" % row)
    # A title above the column row, then a row left empty.
    sheet.write(0, 0, "中国建设银行个人活期账户交易明细")
    sheet.write(2, 0, "序号")
    for column, title in enumerate(["摘要", "交易日期", "交易时间", "支出", "收入", "余额", "对方户名"], start=1):
        sheet.write(2, column, title)
    # Text padded with blanks, a TAB and a full-width blank; a number with the binary noise of
    # 548.58; a date, a date and time, a time of day; an integer; a cell skipped in between.
    sheet.write(3, 0, 1)
    sheet.write(3, 1, "  消费\t")
    sheet.write(3, 2, datetime.date(2025, 1, 2), DATE)
    sheet.write(3, 3, datetime.datetime(2025, 1, 2, 8, 30, 15), DATE_TIME)
    sheet.write(3, 4, 548.58000000000004, MONEY)
    sheet.write(3, 6, 1234567.89, MONEY)
    sheet.write(3, 7, "美团　")
    # A negative amount, a sum whose shortest exact text is long, a time alone, and a formatted but
    # empty cell at the end of the row, which the reader drops.
    sheet.write(4, 0, 2)
    sheet.write(4, 1, "退款")
    sheet.write(4, 2, datetime.date(2025, 1, 3), DATE)
    sheet.write(4, 3, datetime.time(23, 59, 58), TIME)
    sheet.write(4, 5, -12.5)
    sheet.write(4, 6, 0.1 + 0.2)
    sheet.write(4, 7, "")
    sheet.write(4, 9, "", MONEY)
    # A shared string of no characters, as some banks write their empty cells, between two texts.
    sheet.write(5, 0, 3)
    sheet.row(5).set_cell_text(1, "")
    sheet.write(5, 2, "空串之后")
    # Strings cut by the end of a record.
    sheet.write(6, 0, LONG_WIDE)
    sheet.write(6, 1, LONG_NARROW)
    # A footer after the rows.
    sheet.write(8, 0, "合计")
    sheet.write(8, 4, 100)
    book.save(path)


def record(kind, body):
    return struct.pack("<HH", kind, len(body)) + body


def compound_document(stream):
    """A compound document of 512-byte sectors holding `stream` as "Workbook" in the mini stream,
    as small workbooks are kept: sector 0 the sector table, 1 the directory, 2 the mini table,
    3 on the mini stream."""
    assert len(stream) < 4096
    mini = stream + b"\0" * (-len(stream) % 64)
    mini_sectors = len(mini) // 64
    big = mini + b"\0" * (-len(mini) % 512)
    big_sectors = len(big) // 512
    end, free, table_mark = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD
    table = [table_mark, end, end] + [4 + i for i in range(big_sectors - 1)] + [end]
    table += [free] * (128 - len(table))
    mini_table = [i + 1 for i in range(mini_sectors - 1)] + [end]
    mini_table += [free] * (128 - len(mini_table))

    def entry(name, kind, child, start, size):
        encoded = (name + "\0").encode("utf-16-le")
        return (encoded.ljust(64, b"\0") + struct.pack("<HBB", len(encoded), kind, 1)
                + struct.pack("<III", free, free, child) + b"\0" * 36 + struct.pack("<III", start, size, 0))

    directory = (entry("Root Entry", 5, 1, 3, len(mini)) + entry("Workbook", 2, free, 0, len(stream))
                 + b"\0" * 256)
    header = (b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\0" * 16
              + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + b"\0" * 6
              + struct.pack("<IIIIIIII", 0, 1, 1, 0, 4096, 2, 1, end) + struct.pack("<I", 0)
              + struct.pack("<I", 0) + struct.pack("<I", free) * 108)
    assert len(header) == 512
    return (header + struct.pack("<128I", *table) + directory + struct.pack("<128I", *mini_table) + big)


def small_workbook(path):
    """Two rows whose workbook stream is under the cut-off size, so it lives in the mini stream."""
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("明细")
    sheet.write(0, 0, "交易日期")
    sheet.write(0, 1, "金额")
    sheet.write(1, 0, "2025/12/03  14:06:51")
    sheet.write(1, 1, -3.88)
    with open(path, "wb") as out:
        out.write(compound_document(book.get_biff_data()))


def biff5_workbook(path):
    """An Excel 95 record stream with no compound document around it, its text in code page 936
    (GBK): a BOF, the code page, one worksheet; then the worksheet with a label and an RK number
    (1234.56 as 123456 hundredths)."""
    def bof(kind):
        return record(0x0809, struct.pack("<HHHH", 0x0500, kind, 0, 0))

    name = "明细".encode("gbk")
    globals_size = len(bof(5)) + len(record(0x0042, b"\0\0")) + 4 + 6 + 1 + len(name) + len(record(0x000A, b""))
    sheet = (bof(0x10)
             + record(0x0204, struct.pack("<HHHH", 0, 0, 0, 4) + "摘要".encode("gbk"))
             + record(0x0204, struct.pack("<HHHH", 1, 0, 0, 8) + "工资收入".encode("gbk"))
             + record(0x027E, struct.pack("<HHHI", 1, 1, 0, (123456 << 2) | 3))
             + record(0x000A, b""))
    globals_ = (bof(5) + record(0x0042, struct.pack("<H", 936))
                + record(0x0085, struct.pack("<IBBB", globals_size, 0, 0, len(name)) + name)
                + record(0x000A, b""))
    assert len(globals_) == globals_size
    with open(path, "wb") as out:
        out.write(globals_ + sheet)


folder = sys.argv[1]
main_workbook(os.path.join(folder, "sheet-fixture.xls"))
small_workbook(os.path.join(folder, "sheet-fixture-small.xls"))
biff5_workbook(os.path.join(folder, "sheet-fixture-biff5.xls"))
