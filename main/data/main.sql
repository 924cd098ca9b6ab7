-- The starter database of Cashwren: the tables, their indexes and the initial rows.
-- Column types follow the desktop-database kinds the program reads: CURRENCY (exact money),
-- DATETIME (stored as "YYYY-MM-DD" text, with " HH:MM:SS" only when there is a time of day),
-- BIT (yes/no), MEMO (long text). user_version is the schema version: this script makes a book of
-- version 1, and the scripts of the later versions (version-N.sql), run after it in order, bring
-- it up to date as they bring up every older book at its first open.
PRAGMA user_version = 1;

CREATE TABLE jz (
    ID        INTEGER PRIMARY KEY AUTOINCREMENT,
    iType     INTEGER,
    WriteDate DATETIME,
    jf        CURRENCY,
    df        CURRENCY,
    jfother   CURRENCY,
    dfother   CURRENCY,
    zy        VARCHAR(255),
    Memo      MEMO,
    yh        VARCHAR(100),
    Caption   VARCHAR(255),
    NoteDate  DATETIME
);
-- The journal lists, their sums and the charts select by kind and date; reminders by kind and day.
CREATE INDEX jz_iType_WriteDate ON jz (iType, WriteDate);
CREATE INDEX jz_iType_NoteDate ON jz (iType, NoteDate);

CREATE TABLE yh (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    yh VARCHAR(100)
);

CREATE TABLE ToolsList (
    ID      INTEGER PRIMARY KEY,
    PID     INTEGER NOT NULL DEFAULT 0,
    Caption VARCHAR(50),
    iType   INTEGER NOT NULL DEFAULT 0,
    vi      BIT NOT NULL DEFAULT 1,
    isBtn   INTEGER NOT NULL DEFAULT 0,
    Url     VARCHAR(255),
    loc     BIT NOT NULL DEFAULT 0
);
CREATE INDEX ToolsList_PID ON ToolsList (PID);

CREATE TABLE SetWeb (
    iType INTEGER PRIMARY KEY,
    Url   VARCHAR(255),
    loc   BIT NOT NULL DEFAULT 0
);

CREATE TABLE GridStr (
    ID      INTEGER PRIMARY KEY,
    GridStr MEMO
);

-- The chart page's scratch rows, emptied before every fill: its numbers need not stay unique
-- across fills, and keeping them so would cost every one of the thousands of inserts a fill makes.
CREATE TABLE tj (
    ID        INTEGER PRIMARY KEY,
    ye        CURRENCY,
    WriteDate DATETIME
);

CREATE TABLE pass (
    pass VARCHAR(255)
);

INSERT INTO pass (pass) VALUES ('');

INSERT INTO SetWeb (iType, Url, loc) VALUES
    (2, 'pages\banner.html', 1),
    (3, 'pages\home.html', 1);

-- Navigation: top rows carry ID = iType; child rows name their parent's iType in PID.
INSERT INTO ToolsList (ID, PID, Caption, iType, vi, isBtn, Url, loc) VALUES
    (1,   0, '日常记账', 1, 1, 0, NULL, 0),
    (2,   0, '事件提醒', 2, 1, 0, NULL, 0),
    (3,   0, '系统维护', 3, 1, 0, NULL, 0),
    (4,   0, '帮助信息', 4, 1, 0, NULL, 0),
    (101, 1, '现金帐户', 11, 1, 1, NULL, 0),
    (102, 1, '银行存款', 13, 1, 2, NULL, 0),
    (103, 1, '投资帐户', 14, 1, 3, NULL, 0),
    (104, 1, '借贷帐户', 15, 1, 4, NULL, 0),
    (105, 1, '其他帐户', 12, 1, 0, NULL, 0),
    (106, 1, '帐户总览', 16, 1, 5, NULL, 0),
    (107, 1, '收支报表', 17, 1, 0, NULL, 0),
    (108, 1, '查找', 18, 1, 9, NULL, 0),
    (109, 1, '转账', 19, 1, 0, NULL, 0),
    (201, 2, '日常事件', 51, 1, 6, NULL, 0),
    (202, 2, '纪念日', 52, 1, 0, NULL, 0),
    (203, 2, '待办事项', 53, 1, 0, NULL, 0),
    (301, 3, '数据备份', 61, 1, 7, NULL, 0),
    (302, 3, '数据恢复', 62, 1, 0, NULL, 0),
    (303, 3, '数据压缩', 63, 1, 0, NULL, 0),
    (304, 3, '修改密码', 64, 1, 0, NULL, 0),
    (305, 3, '在线升级', 65, 1, 0, NULL, 0),
    (306, 3, '退出系统', 8, 1, 8, NULL, 0),
    (401, 4, '操作帮助', 73, 1, 0, 'pages\help.html', 1),
    (402, 4, '理财常识', 21, 1, 0, 'pages\tips.html', 1),
    (403, 4, '快速入门', 72, 1, 0, 'pages\help.html#start', 1),
    (404, 4, '关于本软件', 71, 1, 0, NULL, 0);

-- Grid columns of every list page (the grid configuration mini-language).
INSERT INTO GridStr (ID, GridStr) VALUES
    (11, '(rh=22;fc=1;cdv=[lt=1])#(WriteDate,tc=记帐日期,wh=90,at=1,df=yyyy-mm-dd);(jf,tc=金额|收入金额,wh=100,at=2,"df=#,##0.00");(df,tc=金额|支出金额,wh=100,at=2,"df=#,##0.00");(zy,tc=摘要信息,wh=180,at=0);(Memo,tc=备注信息,wh=260,at=0);'),
    (12, '(rh=22;fc=1;cdv=[lt=1])#(WriteDate,tc=记帐日期,wh=90,at=1,df=yyyy-mm-dd);(jf,tc=金额|收入,wh=100,at=2,"df=#,##0.00");(df,tc=金额|支出,wh=100,at=2,"df=#,##0.00");(zy,tc=摘要信息,wh=180,at=0);(Memo,tc=备注信息,wh=260,at=0);'),
    (13, '(rh=22;fc=1;cdv=[lt=1])#(WriteDate,tc=记帐日期,wh=90,at=1,df=yyyy-mm-dd);(yh,tc=银行,wh=110,at=0);(jf,tc=存取|存入金额,wh=90,at=2,"df=#,##0.00");(df,tc=存取|取出金额,wh=90,at=2,"df=#,##0.00");(jfother,tc=利息与费用|利息收入,wh=90,at=2,"df=#,##0.00");(dfother,tc=利息与费用|扣除手续费,wh=90,at=2,"df=#,##0.00");(zy,tc=摘要信息,wh=150,at=0);(Memo,tc=备注信息,wh=200,at=0);'),
    (14, '(rh=22;fc=1;cdv=[lt=1])#(WriteDate,tc=记帐日期,wh=90,at=1,df=yyyy-mm-dd);(jfother,tc=投资金额,wh=100,at=2,"df=#,##0.00");(jf,tc=盈亏|投资收益,wh=100,at=2,"df=#,##0.00");(df,tc=盈亏|投资损益,wh=100,at=2,"df=#,##0.00");(zy,tc=摘要信息,wh=170,at=0);(Memo,tc=备注信息,wh=230,at=0);'),
    (15, '(rh=22;fc=1;cdv=[lt=1])#(WriteDate,tc=记帐日期,wh=90,at=1,df=yyyy-mm-dd);(jf,tc=借贷|借入金额,wh=100,at=2,"df=#,##0.00");(df,tc=借贷|借出金额,wh=100,at=2,"df=#,##0.00");(zy,tc=摘要信息,wh=180,at=0);(Memo,tc=备注信息,wh=260,at=0);'),
    (51, '(ro=0;rh=22;fc=1;cdv=[lt=1,at=0])#(WriteDate,tc=事项日期,wh=90,df=yyyy-mm-dd);(Caption,tc=事项名称,wh=200);(Memo,tc=事项内容,wh=300,rc=1);(NoteDate,tc=提醒日期,wh=90,at=1,df=yyyy-mm-dd);'),
    (52, '(ro=0;rh=22;fc=1;cdv=[lt=1,at=0])#(WriteDate,tc=纪念日期,wh=90,df=yyyy-mm-dd);(Caption,tc=纪念日名称,wh=200);(Memo,tc=内容,wh=300,rc=1);(NoteDate,tc=提醒日期,wh=90,at=1,df=yyyy-mm-dd);'),
    (53, '(ro=0;rh=22;fc=1;cdv=[lt=1,at=0])#(WriteDate,tc=事项日期,wh=90,df=yyyy-mm-dd);(Caption,tc=待办事项,wh=200);(Memo,tc=说明,wh=300,rc=1);(NoteDate,tc=提醒日期,wh=90,at=1,df=yyyy-mm-dd);'),
    (54, '(ro=0;rh=22;fc=1;cdv=[lt=1,at=0])#(WriteDate,tc=事项日期,wh=90,df=yyyy-mm-dd);(Caption,tc=事项名称,wh=200);(Memo,tc=事项内容,wh=300,rc=1);(NoteDate,tc=提醒日期,wh=90,at=1,df=yyyy-mm-dd);'),
    (55, '(ro=0;rh=22;fc=1;cdv=[lt=1,at=0])#(WriteDate,tc=事项日期,wh=90,df=yyyy-mm-dd);(Caption,tc=事项名称,wh=200);(Memo,tc=事项内容,wh=300,rc=1);(NoteDate,tc=提醒日期,wh=90,at=1,df=yyyy-mm-dd);'),
    (56, '(ro=0;rh=22;fc=1;cdv=[lt=1,at=0])#(WriteDate,tc=事项日期,wh=90,df=yyyy-mm-dd);(Caption,tc=事项名称,wh=200);(Memo,tc=事项内容,wh=300,rc=1);(NoteDate,tc=提醒日期,wh=90,at=1,df=yyyy-mm-dd);'),
    (57, '(ro=0;rh=22;fc=1;cdv=[lt=1,at=0])#(WriteDate,tc=事项日期,wh=90,df=yyyy-mm-dd);(Caption,tc=事项名称,wh=200);(Memo,tc=事项内容,wh=300,rc=1);(NoteDate,tc=提醒日期,wh=90,at=1,df=yyyy-mm-dd);'),
    (58, '(ro=0;rh=22;fc=1;cdv=[lt=1,at=0])#(WriteDate,tc=事项日期,wh=90,df=yyyy-mm-dd);(Caption,tc=事项名称,wh=200);(Memo,tc=事项内容,wh=300,rc=1);(NoteDate,tc=提醒日期,wh=90,at=1,df=yyyy-mm-dd);'),
    (59, '(ro=0;rh=22;fc=1;cdv=[lt=1,at=0])#(WriteDate,tc=事项日期,wh=90,df=yyyy-mm-dd);(Caption,tc=事项名称,wh=200);(Memo,tc=事项内容,wh=300,rc=1);(NoteDate,tc=提醒日期,wh=90,at=1,df=yyyy-mm-dd);');

INSERT INTO yh (yh) VALUES
    ('中国工商银行'),
    ('中国农业银行'),
    ('中国银行'),
    ('中国建设银行'),
    ('交通银行'),
    ('招商银行'),
    ('中国邮政储蓄银行');

-- Settings of the program, one value per name; a name without a row takes the program's default.
CREATE TABLE Setting (
    Name  VARCHAR(50) PRIMARY KEY,
    Value MEMO
);

