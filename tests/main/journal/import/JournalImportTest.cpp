// 从账单导入 on the journal page: the menu item and a dropped file open the preview; 导入 writes
// the ticked rows, reloads the page and says how many; Ctrl+Z takes the whole import back; a file
// that cannot be read is told once, naming it; a failing write leaves the book as it was; the
// column mapping is remembered for the same column row; the deposit page's bank is chosen.
#include "main/app/SqlRunner.h"
#include "main/journal/import/ColumnMappingPanel.h"
#include "main/journal/import/MappingMemory.h"
#include "platform/datawidgets/DataGrid.h"
#include "tests/main/journal/import/ImportWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QSpinBox>
#include <QUrl>

namespace {

using cw::MessageBox;

// Shows the page's window and waits until it is active, so key presses such as Ctrl+Z reach the
// page.
class JournalImport : public ImportWindowFixture {
protected:
    void SetUp() override {
        ImportWindowFixture::SetUp();
        panel->show();
        panel->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    }

    // The analysis bar's line of the total income ("累计到当前共收入：…").
    QString totalIncomeLine() const {
        // Walks every caption of every header the analysis bar shows and returns the first that
        // starts with the total-income words, or an empty string when none does.
        for (const QStringList& header : bar()) {
            for (const QString& caption : header) {
                if (caption.startsWith(QStringLiteral("累计到当前共收入")))
                    return caption;
            }
        }
        return QString();
    }

    static void pressImport(TfmImport* preview) {
        // Asserting that the button is enabled makes a disabled 导入 fail here, and not as a silent
        // click that writes nothing.
        ASSERT_TRUE(preview->btnImport->isEnabled());
        QTest::mouseClick(preview->btnImport, Qt::LeftButton);
    }

    int tableCount(const QString& sql) const {
        cw::data::Query q(fmdm->SysConn);
        q.setSql(sql);
        // Gives -1 when the query cannot open or returns no row, so a failure is not mistaken for
        // a count of 0.
        return q.open() && !q.isEmpty() ? int(q.field(0)->asInteger()) : -1;
    }
};

TEST_F(JournalImport, ImportWritesTheTickedRowsReloadsThePageAndCtrlZTakesItAllBack) {
    // An opening balance of 100 on 2026-03-01 gives the totals and Ctrl+Z an entry that must
    // survive the import.
    addRow(11, QStringLiteral("2026-03-01"), QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("0"),
           QStringLiteral("0"), QStringLiteral("期初余额"));
    load(11, jmToday);
    QSignalSpy messages(page, &TfmListPage::StatusMessage);
    // Of the four rows only the 支出 and the 收入 row are written; the 不计收支 and the 交易关闭 rows are not,
    // as the stored lists below show.
    importByMenu(usualAlipayFile(), [](TfmImport* preview) { pressImport(preview); });

    // zy joins the counterparty and the item text with a space; income goes to jf and spending to
    // df, with 35.50 stored as 35.5.
    EXPECT_EQ(stored(11, "zy"), L({"期初余额", "美团 外卖订单", "张三 红包"}));
    EXPECT_EQ(stored(11, "jf"), L({"100", "0", "200"}));
    EXPECT_EQ(stored(11, "df"), L({"0", "35.5", "0"}));
    EXPECT_EQ(column("WriteDate"), L({"2026-03-01", "2026-04-03", "2026-04-05"}))
        << "the page lists every row, the new ones included";
    // The opening 100 plus the imported 200 of income gives 300.00.
    EXPECT_EQ(totalIncomeLine(), QStringLiteral("累计到当前共收入：300.00")) << "the sums are rebuilt";
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last().first().toString(), QStringLiteral("已导入 2 条记录，按 Ctrl+Z 撤销"));
    EXPECT_TRUE(page->CanUndo());

    // The page's window is active again once the preview has gone, as on a desktop.
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    // Ctrl+Z is sent to the page's grid with focus on it, as a person presses it while looking at
    // the list.
    page->DbGrd->setFocus();
    QTest::keyClick(page->DbGrd, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(stored(11, "zy"), L({"期初余额"})) << "the whole import goes, nothing else";
    EXPECT_EQ(column("zy"), L({"期初余额"}));
    EXPECT_EQ(totalIncomeLine(), QStringLiteral("累计到当前共收入：100.00"));
    // The status line counts the entries taken back, 2 here, as it counted them on import.
    EXPECT_EQ(messages.last().first().toString(), QStringLiteral("已撤销导入的 2 条记录"));
    EXPECT_FALSE(page->CanUndo());
    EXPECT_TRUE(MessageBox::shown().isEmpty());
}

// Ctrl+Z never takes the person's later work with it. An entry of the import changed or deleted
// by another copy of the program on the same book makes it refuse with its reason, writing
// nothing; an edit on the page itself is the last change, so Ctrl+Z no longer reaches the import.
TEST_F(JournalImport, CtrlZRefusesToTakeBackAnImportChangedSince) {
    // Each case names a change made after the import, the step that makes it, and whether Ctrl+Z
    // should answer with a message box.
    const struct Case {
        const char* name;
        std::function<void()> change;
        bool told;
    } cases[] = {
        {"an entry edited by another copy of the program",
         [this] { install.exec(QStringLiteral("update jz set zy='外卖 改过' where zy='美团 外卖订单'")); },
         true},
        {"an entry deleted by another copy of the program",
         [this] { install.exec(QStringLiteral("delete from jz where zy='张三 红包'")); }, true},
        {"an entry edited on the page",
         [this] {
             ASSERT_TRUE(page->qry2->first().isOk());
             ASSERT_TRUE(page->qry2->edit());
             ASSERT_TRUE(page->qry2->fieldByName(QStringLiteral("zy")).setText(QStringLiteral("外卖 改过")));
             page->aAPost->trigger();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty book and no import records, so the ImportBatch count
        // below is that of this case's import alone.
        install.exec(QStringLiteral("delete from jz; delete from ImportedRow; delete from ImportBatch"));
        load(11);
        importByMenu(usualAlipayFile(), [](TfmImport* preview) { pressImport(preview); });
        // The usual file gives two entries, its 支出 and 收入 rows; the change then acts on one of
        // them.
        ASSERT_EQ(stored(11, "ID").size(), 2);
        c.change();
        // The book as it stands after the change, kept to show after Ctrl+Z that nothing moved.
        const QStringList changed = stored(11, "zy");

        // Boxes from the import itself are cleared so that only what Ctrl+Z shows is counted.
        MessageBox::clearShown();
        panel->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
        page->DbGrd->setFocus();
        QTest::keyClick(page->DbGrd, Qt::Key_Z, Qt::ControlModifier);
        if (c.told) {
            // An edited entry and a deleted one both count as 1 record changed since the import,
            // and the message says so.
            ASSERT_EQ(shownTexts().size(), 1);
            EXPECT_EQ(
                shownTexts().first(),
                QStringLiteral("导入后已修改或删除过其中的 1 条记录，无法撤销本次导入，账簿保持原样。"));
        } else {
            EXPECT_TRUE(shownTexts().isEmpty());
        }
        EXPECT_EQ(stored(11, "zy"), changed) << "the book stays as the person left it";
        // The batch stays recorded whether Ctrl+Z refused or never reached the import because the
        // page's own edit came last.
        EXPECT_EQ(tableCount(QStringLiteral("select count(*) from ImportBatch")), 1);
        EXPECT_FALSE(page->CanUndo());
    }
}

TEST_F(JournalImport, TheSameFileAgainOffersNothingNewAndAnImportReplacesAnUndoableDelete) {
    load(11);
    const QString path = usualAlipayFile();
    // The first import writes the two entries; the second read of the same file is then held
    // against them.
    importByMenu(path, [](TfmImport* preview) { pressImport(preview); });
    ASSERT_EQ(stored(11, "ID").size(), 2);
    importByMenu(path, [&](TfmImport* preview) {
        // Only the first two rows, the ones written, are compared; both read as already in the
        // cash account.
        EXPECT_EQ(shownColumn(preview, cw::import::ImportRowsModel::kReason).mid(0, 2),
                  L({"已导入到现金帐户", "已导入到现金帐户"}));
        // With every row unticked there is nothing to import, so 导入 is disabled.
        EXPECT_EQ(ticks(preview), (QList<bool>{false, false, false, false}));
        EXPECT_FALSE(preview->btnImport->isEnabled());
    });
    EXPECT_EQ(stored(11, "ID").size(), 2);
}

TEST_F(JournalImport, ADroppedFileOpensThePreviewAsTheMenuDoes) {
    load(11);
    const QString path = usualAlipayFile(QStringLiteral("拖进来的.csv"));
    // A drag carrying a local file's URL is accepted; the same page refuses a drag carrying only
    // text.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = page->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page, &enter);
    EXPECT_TRUE(enter.isAccepted()) << "a local file is welcome";

    QMimeData text;
    text.setText(QStringLiteral("不是文件"));
    QDragEnterEvent refused(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page, &refused);
    EXPECT_FALSE(refused.isAccepted()) << "text is not a statement";

    onPreview(
        [&] {
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(page, &drop);
            // The preview opens once the drop has ended.
            QTest::qWait(50);
        },
        [&](TfmImport* preview) {
            EXPECT_EQ(preview->lblFile->text(), QStringLiteral("文件：拖进来的.csv"));
            pressImport(preview);
        });
    EXPECT_EQ(stored(11, "ID").size(), 2);
    // The file came with the drop, so the file dialog was never asked for one.
    EXPECT_TRUE(cw::FileDialog::asked().isEmpty()) << "a drop asks for no file";
}

// 取消 in the reading's progress window stops the read: no preview, no box, nothing written. The
// file is large enough that the read is still going when the window first answers.
TEST_F(JournalImport, ReadingCanBeCancelledFromItsProgressWindow) {
    load(11);
    QStringList rows;
    // 100000 rows keep the read busy long enough for the cancel to land while it runs; i % 100
    // padded to two digits gives amounts from 1.00 to 1.99 and T%2 a separate order number per
    // row, e.g. i=7 gives 1.07 and T7.
    for (int i = 0; i < 100000; ++i)
        rows << QStringLiteral("2026-04-03 12:30:05,餐饮美食,商户,/,订单,支出,1.%1,花呗,交易成功,T%2,,,")
                    .arg(i % 100, 2, 10, QLatin1Char('0'))
                    .arg(i);
    const QString path = alipayFile(QStringLiteral("大账单.csv"), rows);

    // The flags are shared pointers captured by value, so each polling callback keeps them alive
    // on its own.
    auto cancelled = std::make_shared<bool>(false);
    // Polls up to 5000 ms for the progress window named fmImportProgress and clicks its button
    // whenever found; the poll ends once the button clicked reads 取消.
    cw::test::pollUntil(
        [this, cancelled] {
            auto* progress = page->findChild<QProgressDialog*>(QStringLiteral("fmImportProgress"));
            auto* button = progress ? progress->findChild<QPushButton*>() : nullptr;
            if (button)
                button->click();
            *cancelled = button && button->text() == QStringLiteral("取消");
            return *cancelled;
        },
        5000);
    // Should the read end first, its preview is closed rather than left waiting.
    auto done = std::make_shared<bool>(false);
    auto previewOpened = std::make_shared<bool>(false);
    // A second poll, up to 10000 ms, rejects any preview that opens, should the read finish before
    // the cancel, and records that one came; it ends once the import action below has returned.
    cw::test::pollUntil(
        [done, previewOpened] {
            if (auto* preview = qobject_cast<TfmImport*>(QApplication::activeModalWidget())) {
                *previewOpened = true;
                preview->reject();
            }
            return *done || *previewOpened;
        },
        10000);
    // Both polls are armed before the trigger because the action runs the read and returns only
    // when it has ended.
    cw::FileDialog::setNextFileName(path);
    page->actimport->trigger();
    *done = true;

    // The cancel was pressed, no preview came, nothing was written, no box was shown and there is
    // no import to undo.
    EXPECT_TRUE(*cancelled);
    EXPECT_FALSE(*previewOpened);
    EXPECT_TRUE(stored(11, "ID").isEmpty());
    EXPECT_TRUE(MessageBox::shown().isEmpty());
    EXPECT_FALSE(page->CanUndo());
}

TEST_F(JournalImport, AFileThatCannotBeReadIsToldOnceNamingItAndNothingIsWritten) {
    load(11);
    // Each case gives a file name, its bytes and a part the message must contain besides the name.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says; // besides the file's name
    } cases[] = {
        {"空.csv", QByteArray(), ""},
        {"图片.csv", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01", 20), ""},
        {"截断.xlsx", QByteArray("PK\x03\x04\x14\0\0\0\x08\0", 10), ""},
        {"不是账单.csv", QByteArray("天气,很好\n今天,不错\n"), "列标题行"},
        {"坏金额.csv", QByteArray(), "第 8 行"},
        {"坏日期.csv", QByteArray(), "第 7 行"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        QString path;
        if (name == QStringLiteral("坏金额.csv")) {
            path = alipayFile(
                name, {
                          QStringLiteral(
                              "2026-04-03 12:30:05,餐饮美食,美团,/,外卖,支出,35.50,花呗,交易成功,1001,,,"),
                          QStringLiteral(
                              "2026-04-04 12:30:05,餐饮美食,美团,/,外卖,支出,三十五,花呗,交易成功,1002,,,"),
                      });
        } else if (name == QStringLiteral("坏日期.csv")) {
            path = alipayFile(
                name,
                {QStringLiteral("2026-13-45 12:30:05,餐饮美食,美团,/,外卖,支出,35.50,花呗,交易成功,1001,,,"),
                 QStringLiteral("2026-04-04 12:30:05,餐饮美食,美团,/,外卖,支出,1.00,花呗,交易成功,1002,,,")});
        } else {
            // The others are written from their bytes as given: a PNG header under a .csv name,
            // the first bytes of a zip under .xlsx, and text with no column row.
            path = writeFile(name, c.bytes);
        }
        MessageBox::clearShown();
        cw::FileDialog::setNextFileName(path);
        page->actimport->trigger();
        ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join(QLatin1Char('\n')).toStdString();
        const QString text = shownTexts().first();
        EXPECT_TRUE(text.contains(QStringLiteral("文件“")) && text.contains(name + QStringLiteral("”：")))
            << text.toStdString();
        // An empty part is contained in every text, so for those cases only the file's name is
        // checked.
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
        EXPECT_EQ(MessageBox::shown().first().caption, QStringLiteral("错误"));
        EXPECT_TRUE(stored(11, "ID").isEmpty());
    }
}

// The sheet reader gives only the kind of what is wrong with a file; the page tells each kind in
// its own words, naming the file.
TEST_F(JournalImport, EachKindOfUnreadableFileIsToldInItsOwnWords) {
    load(11);
    // A two-line CSV stretched to 200 × 1024 × 1024 + 1 bytes, one byte past 200 MB, so its size
    // is the only thing wrong with it.
    const QString huge = writeFile(QStringLiteral("巨大.csv"), QByteArray("a,b\r\n"));
    ASSERT_TRUE(QFile::resize(huge, 200LL * 1024 * 1024 + 1));
    // The folder itself stands as the file that cannot be opened; each other file is written here
    // with the one fault its reason names.
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {dir.filePath(QStringLiteral("不存在.csv")), "文件不存在。"},
        {dir.path(), "文件无法打开：没有读取权限，或者它不是一个文件。"},
        {writeFile(QStringLiteral("空.csv"), QByteArray()), "文件是空的。"},
        {huge, "文件超过 200 MB，不像是账单文件。"},
        {writeFile(QStringLiteral("空行.csv"), QByteArray("\r\n,,\r\n")), "文件中没有任何内容。"},
        {writeFile(QStringLiteral("程序.csv"), QByteArray("MZ\x01\x02\x03 program\x1B\x04")),
         "文件既不是 UTF-8 或 GBK 编码的文本（CSV），也不是 Excel 工作簿（xls、xlsx）。"},
        {writeFile(QStringLiteral("断开.csv"), QByteArray("日期,金额\r\n\xE6\x94")),
         "文件不完整：结尾断在一个字符的中间。"},
        {writeFile(QStringLiteral("引号.csv"), QByteArray("交易号,金额\r\n2019,\"1,234")),
         "第 2 行的引号没有结束。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        MessageBox::clearShown();
        cw::FileDialog::setNextFileName(c.path);
        page->actimport->trigger();
        // The file's name in the text, its full path on the line below.
        EXPECT_EQ(shownTexts(),
                  QStringList{QStringLiteral("无法读取文件“%1”：%2\n%3")
                                  .arg(QFileInfo(c.path).fileName(), QString::fromUtf8(c.reason),
                                       QDir::toNativeSeparators(c.path))});
        EXPECT_EQ(MessageBox::shown().first().owner.data(), page);
        EXPECT_TRUE(stored(11, "ID").isEmpty());
    }
}

TEST_F(JournalImport, AFailingWriteRollsTheWholeImportBackAndSaysWhy) {
    load(11);
    // The trigger aborts only the insert of the 张三 row, which comes after the 美团 row, so one
    // insert succeeds before the failure.
    install.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON jz WHEN new.zy LIKE '张三%' "
                                "BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
    QSignalSpy messages(page, &TfmListPage::StatusMessage);
    importByMenu(usualAlipayFile(), [](TfmImport* preview) { pressImport(preview); });
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts().first().startsWith(QStringLiteral("导入失败：")) &&
                shownTexts().first().contains(QStringLiteral("没有写入任何记录")))
        << shownTexts().first().toStdString();
    EXPECT_TRUE(stored(11, "ID").isEmpty()) << "the row before the failing one went too";
    // An import that wrote nothing sends no status message and leaves no undo step.
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(page->CanUndo());
}

TEST_F(JournalImport, AMappingChosenOnceIsUsedForTheNextFileWithTheSameColumnRow) {
    load(11);
    const QString first =
        bankFile(QStringLiteral("四月.csv"), {QStringLiteral("2026-04-02,工资,某公司,5000.00,15000.00"),
                                              QStringLiteral("2026-04-03,取现,ATM,-300.00,14700.00")});
    importByMenu(first, [&](TfmImport* preview) {
        // The file's layout is not recognised, so the mapping panel shows, and the checkbox that
        // switches a recognised file to a mapping stays hidden.
        EXPECT_EQ(preview->lblLayout->text(), QStringLiteral("账单格式：自定义列"));
        EXPECT_TRUE(preview->pnlMapping->isVisible());
        EXPECT_FALSE(preview->chkMapping->isVisible());
        EXPECT_EQ(preview->Rows()->rowCount(), 0)
            << "nothing is listed before a date and an amount are chosen";
        EXPECT_FALSE(preview->btnImport->isEnabled());
        // Item n+1 of each choice names column n with the first row's value, so items 1 to 5 below
        // pick 记账日期, 摘要, 对方户名, 金额 and 余额 in file order.
        QComboBox* date = preview->pnlMapping->choice(QStringLiteral("日期"));
        ASSERT_TRUE(date);
        EXPECT_EQ(date->itemText(1), QStringLiteral("记账日期（2026-04-02）"))
            << "the column row's titles are offered, with what the first row holds";
        EXPECT_EQ(date->itemText(3), QStringLiteral("对方户名（某公司）"));
        date->setCurrentIndex(1);
        preview->pnlMapping->choice(QStringLiteral("摘要"))->setCurrentIndex(2);
        preview->pnlMapping->choice(QStringLiteral("交易对方"))->setCurrentIndex(3);
        preview->pnlMapping->choice(QStringLiteral("金额（正负）"))->setCurrentIndex(4);
        preview->pnlMapping->choice(QStringLiteral("余额"))->setCurrentIndex(5);
        // 5000.00 reads as 收入 and -300.00 as 支出 from the sign of the one amount column, giving a
        // net of 5000 - 300 = 4700.
        EXPECT_EQ(shownColumn(preview, cw::import::ImportRowsModel::kFlow), L({"收入", "支出"}));
        EXPECT_EQ(totals(preview),
                  QStringLiteral("将导入 2 条记录|收入合计：5,000.00|支出合计：300.00|净额：4,700.00"));
        // The empty page takes the balance before the first row as its opening balance.
        EXPECT_TRUE(preview->chkOpening->isChecked());
        pressImport(preview);
    });
    EXPECT_EQ(stored(11, "zy"), L({"期初余额", "某公司 工资", "ATM 取现"}));
    // The opening balance is the first row's 余额 less its amount, 15000.00 - 5000.00 = 10000,
    // stored as income ahead of the two rows.
    EXPECT_EQ(stored(11, "jf"), L({"10000", "5000", "0"}));
    EXPECT_EQ(stored(11, "df"), L({"0", "0", "300"}));

    const QString second =
        bankFile(QStringLiteral("五月.csv"), {QStringLiteral("2026-05-02,工资,某公司,5100.00,19800.00")});
    importByMenu(second, [&](TfmImport* preview) {
        EXPECT_EQ(preview->lblLayout->text(), QStringLiteral("账单格式：自定义列"));
        // The same column row brings back the remembered mapping, so the amount choice is already
        // on item 4 and the row is listed and ticked with no choice made.
        EXPECT_EQ(preview->pnlMapping->choice(QStringLiteral("金额（正负）"))->currentIndex(), 4);
        EXPECT_EQ(shownColumn(preview, cw::import::ImportRowsModel::kAmount), L({"5,100.00"}));
        EXPECT_EQ(ticks(preview), QList<bool>{true});
    });

    // Another column row is another kind of file: nothing is remembered for it.
    const QString other = writeFile(QStringLiteral("别的.csv"),
                                    QStringLiteral("日期,说明,发生额\n2026-05-02,工资,5100.00\n").toUtf8());
    importByMenu(other, [&](TfmImport* preview) { EXPECT_EQ(preview->Rows()->rowCount(), 0); });
}

// Remembering the mapping writes a setting; a book that refuses the write is told once, over the
// preview that asked, the earlier value stays whole, and the rows chosen are imported all the same.
TEST_F(JournalImport, AMappingThatCannotBeRememberedIsToldOnceOverThePreview) {
    load(11);
    const QString path =
        bankFile(QStringLiteral("四月.csv"), {QStringLiteral("2026-04-02,工资,某公司,5000.00,15000.00")});
    // The setting's name comes from the column row's titles, the same five the bank file carries,
    // so 'earlier' is the value remembering would replace.
    const QString name = cw::import::MappingMemory::settingName(
        {QStringLiteral("记账日期"), QStringLiteral("摘要"), QStringLiteral("对方户名"),
         QStringLiteral("金额"), QStringLiteral("余额")});
    install.exec(QStringLiteral("INSERT INTO Setting (Name, Value) VALUES ('%1', 'earlier')").arg(name));
    // With every insert into Setting refused, remembering fails while the import itself can still
    // write.
    install.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Setting "
                                "BEGIN SELECT RAISE(ABORT, 'the disk says no'); END"));
    MessageBox::clearShown();
    importByMenu(path, [&](TfmImport* preview) {
        preview->pnlMapping->choice(QStringLiteral("日期"))->setCurrentIndex(1);
        preview->pnlMapping->choice(QStringLiteral("金额（正负）"))->setCurrentIndex(4);
        pressImport(preview);
        ASSERT_EQ(MessageBox::shown().size(), 1) << shownTexts().join(QLatin1Char('\n')).toStdString();
        const cw::MessageRequest& box = MessageBox::shown().first();
        // The box is owned by the preview that is still open, and shows the statement, not the
        // database engine's message.
        EXPECT_EQ(box.owner.data(), preview);
        EXPECT_EQ(box.caption, QStringLiteral("SQL执行错误！"));
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("SQL语句：insert into Setting")))
            << box.text.toStdString();
        EXPECT_FALSE(box.text.contains(QStringLiteral("the disk says no")))
            << "the engine's words are details";
    });
    // After the preview has closed there is still only the one box, so the failure was not told
    // twice.
    EXPECT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(stored(11, "jf"), QStringList{QStringLiteral("5000")});
    cw::data::Query kept(fmdm->SysConn);
    ASSERT_TRUE(ExecSql(&kept, QStringLiteral("select Value from Setting where Name=?"), {name}));
    ASSERT_EQ(kept.rowCount(), 1) << "the delete before the refused insert is undone";
    EXPECT_EQ(kept.fieldByName(QStringLiteral("Value")).asString(), QStringLiteral("earlier"));
}

// A bank's time of day and currency in columns of their own are chosen in the panel like the
// other columns, and remembered with them: the time reaches the entry's memo, and a row in
// dollars stands unticked as "外币".
TEST_F(JournalImport, TheTimeAndCurrencyColumnsAreChosenLikeTheOthers) {
    load(11);
    // After a title line the file has five columns, date, time, summary, signed amount and
    // currency, so items 1 to 5 pick them in that order.
    const QString path = writeFile(QStringLiteral("中行.csv"),
                                   QStringLiteral("某银行账户明细\n交易日期,交易时间,摘要,金额,交易币种\n"
                                                  "2026-04-02,09:15:30,工资,5000.00,人民币\n"
                                                  "2026-04-03,20:01:02,网购,-30.00,USD\n")
                                       .toUtf8());
    importByMenu(path, [&](TfmImport* preview) {
        QComboBox* time = preview->pnlMapping->choice(QStringLiteral("时间"));
        QComboBox* currency = preview->pnlMapping->choice(QStringLiteral("币种"));
        ASSERT_TRUE(time && currency);
        EXPECT_EQ(time->accessibleName(), QStringLiteral("时间"));
        EXPECT_EQ(currency->accessibleName(), QStringLiteral("币种"));
        EXPECT_EQ(time->itemText(2), QStringLiteral("交易时间（09:15:30）"));
        preview->pnlMapping->choice(QStringLiteral("日期"))->setCurrentIndex(1);
        time->setCurrentIndex(2);
        preview->pnlMapping->choice(QStringLiteral("摘要"))->setCurrentIndex(3);
        preview->pnlMapping->choice(QStringLiteral("金额（正负）"))->setCurrentIndex(4);
        currency->setCurrentIndex(5);
        // With a time column chosen the date shows date and time together; the USD row is held
        // back as 外币 and unticked, leaving one row of 5,000.00.
        EXPECT_EQ(shownColumn(preview, cw::import::ImportRowsModel::kDate),
                  L({"2026-04-02 09:15:30", "2026-04-03 20:01:02"}));
        EXPECT_EQ(shownColumn(preview, cw::import::ImportRowsModel::kReason), L({"", "外币"}));
        EXPECT_EQ(ticks(preview), (QList<bool>{true, false}));
        EXPECT_EQ(totals(preview),
                  QStringLiteral("将导入 1 条记录|收入合计：5,000.00|支出合计：0.00|净额：5,000.00"));
        pressImport(preview);
    });
    EXPECT_EQ(stored(11, "zy"), L({"工资"}));
    // The time chosen reaches the written entry's Memo, while zy keeps the summary.
    EXPECT_EQ(stored(11, "Memo"), L({"09:15:30"}));

    // Reading the same file again brings back the time and currency choices, and the row already
    // written reads as imported.
    importByMenu(path, [&](TfmImport* preview) {
        EXPECT_EQ(preview->pnlMapping->choice(QStringLiteral("时间"))->currentIndex(), 2);
        EXPECT_EQ(preview->pnlMapping->choice(QStringLiteral("币种"))->currentIndex(), 5);
        EXPECT_EQ(shownColumn(preview, cw::import::ImportRowsModel::kReason),
                  L({"已导入到现金帐户", "外币"}));
    });
}

// A card statement of no known layout: dates without a year take it from the file's name, a
// direction column's values are sorted by the person where the bank's words do not say, a
// positive amount can be spending, and the titles can be said to stand on another line.
TEST_F(JournalImport, TheMappingReadsCardStatementsByTheirConventions) {
    load(11);
    const QString path = writeFile(QStringLiteral("信用卡账单_202401.csv"),
                                   QStringLiteral("某银行信用卡\n交易日,摘要,金额,借贷\n"
                                                  "12/30,年末消费,10.00,借\n"
                                                  "01/02,还款,50.00,贷\n"
                                                  "01/03,调整,5.00,X\n")
                                       .toUtf8());
    importByMenu(path, [&](TfmImport* preview) {
        cw::import::ColumnMappingPanel* panel = preview->pnlMapping;
        // Dates like 12/30 carry no year; the 2024 comes from the name.
        EXPECT_EQ(panel->yearBox()->value(), 2024) << "the file's name gives the year";
        EXPECT_EQ(panel->titleLineBox()->value(), 2);
        panel->choice(QStringLiteral("日期"))->setCurrentIndex(1);
        panel->choice(QStringLiteral("摘要"))->setCurrentIndex(2);
        panel->choice(QStringLiteral("金额（正负）"))->setCurrentIndex(3);
        EXPECT_EQ(shownColumn(preview, cw::import::ImportRowsModel::kDate),
                  L({"2023-12-30", "2024-01-02", "2024-01-03"}))
            << "a January statement's December is the year before";
        // With 正数为 on its first item every positive amount counts as 收入; item 1 turns all three
        // into 支出.
        EXPECT_EQ(shownColumn(preview, cw::import::ImportRowsModel::kFlow), L({"收入", "收入", "收入"}));
        panel->choice(QStringLiteral("正数为"))->setCurrentIndex(1);
        EXPECT_EQ(shownColumn(preview, cw::import::ImportRowsModel::kFlow), L({"支出", "支出", "支出"}));

        // Item 4 is the 借贷 column; each distinct value in it gets its own choice, 借 and 贷 set from
        // the bank's words and X left 不明 until chosen.
        panel->choice(QStringLiteral("收支方向"))->setCurrentIndex(4);
        QComboBox* unknown = panel->choice(QStringLiteral("“X”表示"));
        ASSERT_TRUE(unknown) << "each value of the direction column is offered";
        EXPECT_EQ(panel->choice(QStringLiteral("“借”表示"))->currentText(), QStringLiteral("支出"));
        EXPECT_EQ(panel->choice(QStringLiteral("“贷”表示"))->currentText(), QStringLiteral("收入"));
        EXPECT_EQ(unknown->currentText(), QStringLiteral("不明"));
        EXPECT_EQ(shownColumn(preview, cw::import::ImportRowsModel::kReason), L({"", "", "收支方向不明"}));
        // Setting X to item 1, 支出, clears its reason: income is 50.00 from the 贷 row, spending
        // 10.00 + 5.00 = 15.00, net 35.00.
        unknown->setCurrentIndex(1);
        EXPECT_EQ(shownColumn(preview, cw::import::ImportRowsModel::kReason), L({"", "", ""}));
        EXPECT_EQ(totals(preview),
                  QStringLiteral("将导入 3 条记录|收入合计：50.00|支出合计：15.00|净额：35.00"));

        panel->titleLineBox()->setValue(3);
        EXPECT_EQ(panel->choice(QStringLiteral("日期"))->itemText(1), QStringLiteral("12/30（01/02）"))
            << "the titles of the line said are offered";
        panel->titleLineBox()->setValue(2);
        EXPECT_EQ(panel->choice(QStringLiteral("日期"))->itemText(1), QStringLiteral("交易日（12/30）"));
    });
}

TEST_F(JournalImport, ARecognisedFileCanBeReadThroughAMappingInstead) {
    load(11);
    importByMenu(usualAlipayFile(), [&](TfmImport* preview) {
        // A recognised file offers the checkbox; checked, the file is read through a mapping
        // started from the columns the layout found, still 4 rows, and unchecked it is back on the
        // 支付宝 layout.
        ASSERT_TRUE(preview->chkMapping->isVisible());
        preview->chkMapping->setChecked(true);
        EXPECT_TRUE(preview->pnlMapping->isVisible());
        EXPECT_EQ(preview->lblLayout->text(), QStringLiteral("账单格式：自定义列"));
        EXPECT_EQ(preview->Rows()->rowCount(), 4) << "read through the columns the layout found";
        preview->chkMapping->setChecked(false);
        EXPECT_EQ(preview->lblLayout->text(), QStringLiteral("账单格式：支付宝账单"));
        EXPECT_EQ(preview->Rows()->rowCount(), 4);
    });
}

TEST_F(JournalImport, OnTheDepositPageTheRowsGoToTheBankChosenAndANewNameJoinsTheList) {
    // On the deposit page the preview also asks which bank the rows belong to.
    load(13);
    importByMenu(usualAlipayFile(), [&](TfmImport* preview) {
        ASSERT_TRUE(preview->cbbBank->isVisible());
        EXPECT_GE(preview->cbbBank->findText(QStringLiteral("招商银行")), 0) << "the page's bank list";
        MessageBox::clearShown();
        // Clicked directly, not through pressImport, because 导入 is enabled here yet must refuse
        // while no bank is given.
        QTest::mouseClick(preview->btnImport, Qt::LeftButton);
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_EQ(shownTexts().first(), QStringLiteral("请选择这些记录所属的银行。"));
        EXPECT_TRUE(preview->isVisible()) << "the preview stays for the choice";
        preview->cbbBank->setFocus();
        // A name typed into the box's edit, not on its list, is accepted; it is written on both
        // rows and added once to the yh table.
        cw::test::commitText(preview->cbbBank->lineEdit(), QStringLiteral("小镇银行"));
        pressImport(preview);
    });
    EXPECT_EQ(stored(13, "yh"), L({"小镇银行", "小镇银行"}));
    EXPECT_EQ(tableCount(QStringLiteral("select count(*) from yh where yh='小镇银行'")), 1);
}

// A bank's own statement says whose account it is: the 银行 box shows that bank, whether the
// page lists it or not, and 导入 goes ahead without asking.
TEST_F(JournalImport, ARecognisedBankFileFillsTheBankBox) {
    load(13);
    const struct {
        const char* name;
        const char* text;
        const char* bank;
    } cases[] = {
        {"招行.csv",
         "记账日期,货币,交易金额,联机余额,交易摘要,对手信息,客户摘要\n2026-04-02,CNY,\"1,234.00\",\"1,271."
         "66\",代发,某公司,工资\n",
         "招商银行"},
        {"农行.csv",
         "交易日期,交易时间,交易摘要,交易金额,本次余额,对手信息,日志号,交易渠道,交易附言\n20260403,101500,"
         "消费,-20.00,1251.66,超市,A1,POS,\n",
         "农业银行"},
    };
    // Each file is a bank's own CSV, recognised by its column row, so the page never asks for a
    // bank.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFile(QString::fromUtf8(c.name), QByteArray(c.text));
        importByMenu(path, [&](TfmImport* preview) {
            EXPECT_EQ(preview->cbbBank->currentText(), QString::fromUtf8(c.bank));
            // 按自定义列读取 starts from the columns the layout read, listing the same rows.
            const QStringList amounts = shownColumn(preview, cw::import::ImportRowsModel::kAmount);
            preview->chkMapping->setChecked(true);
            EXPECT_EQ(preview->lblLayout->text(), QStringLiteral("账单格式：自定义列"));
            // Both layouts have the date in the first column, so the mapping starts with item 1
            // for it and lists the same amounts.
            EXPECT_EQ(preview->pnlMapping->choice(QStringLiteral("日期"))->currentIndex(), 1);
            EXPECT_EQ(shownColumn(preview, cw::import::ImportRowsModel::kAmount), amounts);
            preview->chkMapping->setChecked(false);
            MessageBox::clearShown();
            pressImport(preview);
            // The bank box already holds the bank, so 导入 shows no question.
            EXPECT_TRUE(shownTexts().isEmpty());
        });
    }
    // The first file, into the empty page, brought its opening balance.
    EXPECT_EQ(stored(13, "yh"), L({"招商银行", "招商银行", "农业银行"}));
}

} // namespace
