-- Version 3: where the money went. A category list (kind 1 收入, 2 支出, 3 转账: money moved
-- between the person's own accounts, counted as neither), with one level of sub-categories; a
-- category on every entry (NULL: 未分类) and the other entry of a 转账 pair; the ordered rules that
-- fill categories; and the import key kept as a 64-bit digest of the same key text, so that rows
-- imported before are still recognised while each key takes a fixed eight bytes.
CREATE TABLE Category (
    ID        INTEGER PRIMARY KEY AUTOINCREMENT,
    Name      VARCHAR(50) NOT NULL,
    Kind      INTEGER NOT NULL,
    ParentID  INTEGER,
    SortOrder INTEGER NOT NULL DEFAULT 0,
    Hidden    BIT NOT NULL DEFAULT 0
);

ALTER TABLE jz ADD COLUMN CategoryID INTEGER;
ALTER TABLE jz ADD COLUMN TransferID INTEGER;
CREATE INDEX jz_CategoryID ON jz (CategoryID);

CREATE TABLE CategoryRule (
    ID         INTEGER PRIMARY KEY AUTOINCREMENT,
    SortOrder  INTEGER NOT NULL,
    Field      INTEGER NOT NULL,
    MatchKind  INTEGER NOT NULL,
    Pattern    VARCHAR(255) NOT NULL,
    MinAmount  CURRENCY,
    MaxAmount  CURRENCY,
    iType      INTEGER,
    yh         VARCHAR(100),
    CategoryID INTEGER NOT NULL
);

-- The starter categories. Spending first, with every 交易分类 that 支付宝 writes among them under
-- its own name, so that its rows need no rule; then income; then the moves between one's own
-- accounts. Their numbers are fixed here so that the sub-categories and the rules can name them.
INSERT INTO Category (ID, Name, Kind, ParentID, SortOrder) VALUES
    (1,  '餐饮美食', 2, NULL, 10),
    (2,  '交通出行', 2, NULL, 20),
    (3,  '日用百货', 2, NULL, 30),
    (4,  '服饰装扮', 2, NULL, 40),
    (5,  '数码电器', 2, NULL, 50),
    (6,  '美容美发', 2, NULL, 60),
    (7,  '母婴亲子', 2, NULL, 70),
    (8,  '宠物',     2, NULL, 80),
    (9,  '运动户外', 2, NULL, 90),
    (10, '文化休闲', 2, NULL, 100),
    (11, '教育培训', 2, NULL, 110),
    (12, '医疗健康', 2, NULL, 120),
    (13, '住房物业', 2, NULL, 130),
    (14, '生活服务', 2, NULL, 140),
    (15, '充值缴费', 2, NULL, 150),
    (16, '酒店旅游', 2, NULL, 160),
    (17, '爱车养车', 2, NULL, 170),
    (18, '保险',     2, NULL, 180),
    (19, '公益捐赠', 2, NULL, 190),
    (20, '家居家装', 2, NULL, 200),
    (21, '商业服务', 2, NULL, 210),
    (22, '转账红包', 2, NULL, 220),
    (23, '人情往来', 2, NULL, 230),
    (24, '其他',     2, NULL, 240),
    (30, '早餐',     2, 1, 10),
    (31, '午餐',     2, 1, 20),
    (32, '晚餐',     2, 1, 30),
    (33, '外卖',     2, 1, 40),
    (34, '水果零食', 2, 1, 50),
    (35, '公共交通', 2, 2, 10),
    (36, '打车',     2, 2, 20),
    (37, '房租房贷', 2, 13, 10),
    (38, '物业费',   2, 13, 20),
    (39, '水电燃气', 2, 15, 10),
    (40, '话费网费', 2, 15, 20),
    (41, '加油停车', 2, 17, 10),
    (60, '工资薪金', 1, NULL, 300),
    (61, '奖金',     1, NULL, 310),
    (62, '投资收益', 1, NULL, 320),
    (63, '利息',     1, NULL, 330),
    (64, '退款',     1, NULL, 340),
    (65, '报销',     1, NULL, 350),
    (66, '红包转账', 1, NULL, 360),
    (67, '收入',     1, NULL, 370),
    (68, '其他收入', 1, NULL, 380),
    (80, '转账',     3, NULL, 400),
    (81, '信用卡还款', 3, 80, 10),
    (82, '余额宝转入转出', 3, 80, 20),
    (83, '零钱转入转出', 3, 80, 30),
    (84, '转账到银行卡', 3, 80, 40),
    (85, '投资理财', 3, NULL, 410),
    (86, '信用借还', 3, NULL, 420);

-- The starter rules: the summaries banks and payment services write most. Field 0 looks at 摘要,
-- 对方 and 备注 alike, field 1 at 摘要 only; MatchKind 0 is "contains". The more particular rule
-- stands before the general one it would otherwise lose to (信用卡还款 before 还款, 代发工资 before
-- 工资). The moves of 余额宝 and 零钱 look at 摘要 only: an imported 备注 names the way a purchase
-- was paid, and paying from 零钱通 is spending, not a move; the fee a withdrawal costs (零钱提现服务费)
-- is spending too, so its rule stands before theirs.
INSERT INTO CategoryRule (SortOrder, Field, MatchKind, Pattern, CategoryID) VALUES
    (10,  0, 0, '结息', 63),
    (20,  0, 0, '利息', 63),
    (30,  0, 0, '代发工资', 60),
    (40,  0, 0, '工资', 60),
    (50,  0, 0, '奖金', 61),
    (60,  0, 0, '报销', 65),
    (70,  0, 0, '退款', 64),
    (80,  0, 0, '信用卡还款', 81),
    (85,  0, 0, '收益发放', 62),
    (90,  1, 0, '余额宝', 82),
    (95,  1, 0, '服务费', 24),
    (100, 1, 0, '零钱通', 83),
    (110, 1, 0, '零钱提现', 83),
    (120, 1, 0, '零钱充值', 83),
    (130, 1, 0, '转账到银行卡', 84),
    (140, 0, 0, '还款', 80),
    (150, 0, 0, '美团', 1),
    (160, 0, 0, '饿了么', 1),
    (170, 0, 0, '餐饮', 1),
    (180, 0, 0, '滴滴', 2),
    (190, 0, 0, '地铁', 35),
    (200, 0, 0, '公交', 35),
    (210, 0, 0, '铁路', 2),
    (220, 0, 0, '航空', 2),
    (230, 0, 0, '加油', 41),
    (240, 0, 0, '停车', 41),
    (250, 0, 0, '话费', 40),
    (260, 0, 0, '宽带', 40),
    (270, 0, 0, '电费', 39),
    (280, 0, 0, '水费', 39),
    (290, 0, 0, '燃气', 39),
    (300, 0, 0, '物业', 38),
    (310, 0, 0, '房租', 37),
    (320, 0, 0, '超市', 3),
    (330, 0, 0, '药房', 12),
    (340, 0, 0, '医院', 12),
    (350, 0, 0, '保险', 18);

-- The journal pages' starter grid configurations show the category beside the 摘要; a configuration
-- the person changed is theirs and stays as it is.
UPDATE GridStr SET GridStr = replace(GridStr, '(zy,', '(CategoryName,tc=分类,wh=90,at=0);(zy,')
    WHERE (ID = 11 AND GridStr = '(rh=22;fc=1;cdv=[lt=1])#(WriteDate,tc=记帐日期,wh=90,at=1,df=yyyy-mm-dd);(jf,tc=金额|收入金额,wh=100,at=2,"df=#,##0.00");(df,tc=金额|支出金额,wh=100,at=2,"df=#,##0.00");(zy,tc=摘要信息,wh=180,at=0);(Memo,tc=备注信息,wh=260,at=0);')
       OR (ID = 12 AND GridStr = '(rh=22;fc=1;cdv=[lt=1])#(WriteDate,tc=记帐日期,wh=90,at=1,df=yyyy-mm-dd);(jf,tc=金额|收入,wh=100,at=2,"df=#,##0.00");(df,tc=金额|支出,wh=100,at=2,"df=#,##0.00");(zy,tc=摘要信息,wh=180,at=0);(Memo,tc=备注信息,wh=260,at=0);')
       OR (ID = 13 AND GridStr = '(rh=22;fc=1;cdv=[lt=1])#(WriteDate,tc=记帐日期,wh=90,at=1,df=yyyy-mm-dd);(yh,tc=银行,wh=110,at=0);(jf,tc=存取|存入金额,wh=90,at=2,"df=#,##0.00");(df,tc=存取|取出金额,wh=90,at=2,"df=#,##0.00");(jfother,tc=利息与费用|利息收入,wh=90,at=2,"df=#,##0.00");(dfother,tc=利息与费用|扣除手续费,wh=90,at=2,"df=#,##0.00");(zy,tc=摘要信息,wh=150,at=0);(Memo,tc=备注信息,wh=200,at=0);')
       OR (ID = 14 AND GridStr = '(rh=22;fc=1;cdv=[lt=1])#(WriteDate,tc=记帐日期,wh=90,at=1,df=yyyy-mm-dd);(jfother,tc=投资金额,wh=100,at=2,"df=#,##0.00");(jf,tc=盈亏|投资收益,wh=100,at=2,"df=#,##0.00");(df,tc=盈亏|投资损益,wh=100,at=2,"df=#,##0.00");(zy,tc=摘要信息,wh=170,at=0);(Memo,tc=备注信息,wh=230,at=0);')
       OR (ID = 15 AND GridStr = '(rh=22;fc=1;cdv=[lt=1])#(WriteDate,tc=记帐日期,wh=90,at=1,df=yyyy-mm-dd);(jf,tc=借贷|借入金额,wh=100,at=2,"df=#,##0.00");(df,tc=借贷|借出金额,wh=100,at=2,"df=#,##0.00");(zy,tc=摘要信息,wh=180,at=0);(Memo,tc=备注信息,wh=260,at=0);');

-- The new pages of 日常记账 in the navigation, after those the book has: numbered after every row
-- already there, since a person may have added rows of their own.
INSERT INTO ToolsList (ID, PID, Caption, iType, vi, isBtn, Url, loc)
    SELECT max(ID) + 1, 1, '收支报表', 17, 1, 0, NULL, 0 FROM ToolsList;
INSERT INTO ToolsList (ID, PID, Caption, iType, vi, isBtn, Url, loc)
    SELECT max(ID) + 1, 1, '查找', 18, 1, 9, NULL, 0 FROM ToolsList;
INSERT INTO ToolsList (ID, PID, Caption, iType, vi, isBtn, Url, loc)
    SELECT max(ID) + 1, 1, '分类管理', 19, 1, 0, NULL, 0 FROM ToolsList;
INSERT INTO ToolsList (ID, PID, Caption, iType, vi, isBtn, Url, loc)
    SELECT max(ID) + 1, 1, '分类规则', 20, 1, 0, NULL, 0 FROM ToolsList;
INSERT INTO ToolsList (ID, PID, Caption, iType, vi, isBtn, Url, loc)
    SELECT max(ID) + 1, 1, '转账', 10, 1, 0, NULL, 0 FROM ToolsList;

-- The import key's digest, computed from the very key text that was kept, so that every row
-- imported before is recognised again. The table is remade because a column cannot change its
-- kind in place; the key's old index goes with the old table.
CREATE TABLE ImportedRow_3 (
    EntryID   INTEGER PRIMARY KEY,
    BatchID   INTEGER NOT NULL,
    KeyDigest INTEGER NOT NULL
);
INSERT INTO ImportedRow_3 (EntryID, BatchID, KeyDigest)
    SELECT EntryID, BatchID, digest64(ImportKey) FROM ImportedRow;
DROP TABLE ImportedRow;
ALTER TABLE ImportedRow_3 RENAME TO ImportedRow;
CREATE INDEX ImportedRow_KeyDigest ON ImportedRow (KeyDigest);

PRAGMA user_version = 3;
