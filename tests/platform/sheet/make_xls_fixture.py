#!/usr/bin/python3
"""Writes the small xls (BIFF8) workbook that the sheet tests read, to the path given.

Qt cannot write BIFF8, so the workbook is made here with xlwt (Debian's python3-xlwt) when the
tests are built: the fixture stays in step with this script, and no binary file is kept.
What each cell is for is told beside it; XlsTest.cpp holds the rows expected back.
"""
import datetime
import sys

import xlwt

DATE = xlwt.easyxf(num_format_str="YYYY-MM-DD")
DATE_TIME = xlwt.easyxf(num_format_str="YYYY-MM-DD HH:MM:SS")
TIME = xlwt.easyxf(num_format_str="HH:MM:SS")
MONEY = xlwt.easyxf(num_format_str="#,##0.00")

book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("交易明细")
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
# A footer after the rows.
sheet.write(6, 0, "合计")
sheet.write(6, 4, 100)
# A second worksheet, which is not read.
book.add_sheet("其他").write(0, 0, "第二张工作表")
book.save(sys.argv[1])
