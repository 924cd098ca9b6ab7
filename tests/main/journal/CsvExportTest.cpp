// 导出到CSV文件 on the journal page: what a spreadsheet program (here Python's csv module) reads
// back from the file, and a failed or declined export leaving an existing file as it was.
#include "platform/core/FileFaults.h"
#include "platform/widgets/FileDialog.h"
#include "tests/main/journal/JournalPageFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

using cw::FileDialog;
using cw::MessageAnswer;
using cw::MessageBox;

class CsvExport : public JournalPageFixture {
protected:
    void SetUp() override {
        JournalPageFixture::SetUp();
        // Five rows go in: four for account 11 and one for account 13. The text cells hold a
        // comma, doubled quotes, CR LF and LF inside one memo, a summary opening with a quote, and
        // a memo ending in a lone CR. The amounts are zero, 0.0001, NULL, -20 and 1000000, so
        // quoting and number text are both put to the test.
        install.exec(QStringLiteral(
            "INSERT INTO jz (iType,WriteDate,jf,df,jfother,dfother,zy,Memo) VALUES "
            "(11,'2026-05-02',1234.5,0,0,0,'工资,五月','他说\"好\"'),"
            "(11,'2026-05-02',0,0.0001,0,0,'','第一行'||char(13,10)||'第二行'||char(10)||'第三行'),"
            "(11,'2026-05-03',NULL,-20,0,0,'\"引号\"开头',NULL),"
            "(11,'2026-05-04',1000000,0,0,0,'期初余额','行尾'||char(13)),"
            "(13,'2026-05-02',5,0,0,0,'别的帐户',NULL)"));
        // Only dialogs a test opens itself are counted, so none asked during set-up may remain.
        FileDialog::clearAsked();
    }

    void TearDown() override {
        // Injected faults are process-wide, so none may outlive the test that set it.
        cw::FileFaults::clear();
        FileDialog::clearAsked();
        JournalPageFixture::TearDown();
    }

    // Chooses `path` in the save dialog and runs 导出到CSV文件...
    void exportTo(const QString& path) {
        // An empty name here stands for a cancelled dialog. The ASSERT below returns only from
        // this helper, so the caller's later checks still run.
        FileDialog::setNextFileName(path);
        page->actexportcsv->trigger();
        ASSERT_EQ(FileDialog::asked().size(), 1);
        FileDialog::clearAsked();
    }

    // The file as Python's csv module reads it (UTF-8 with its byte-order mark).
    static QList<QStringList> readByPython(const QString& path) {
        QProcess python;
        // The utf-8-sig encoding drops the byte-order mark, and newline='' lets the csv module
        // keep the CR and LF that sit inside quoted cells. The rows come back as a JSON list of
        // lists of strings.
        python.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import csv, json, sys\n"
                                     "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                                     "    print(json.dumps(list(csv.reader(f))))\n"),
                      path});
        // These are EXPECTs, not ASSERTs, so a failed run still returns an empty list, and the
        // caller's comparison then shows what was expected.
        EXPECT_TRUE(python.waitForFinished(30000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        QList<QStringList> rows;
        // Output that is not a JSON array gives an empty array here, so the result is an empty
        // list.
        for (const QJsonValue& row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
            QStringList cells;
            for (const QJsonValue& cell : row.toArray())
                cells << cell.toString();
            rows << cells;
        }
        return rows;
    }

    // A file already at `path`, which an export over it must leave as it was unless it succeeds.
    static void placeOldFile(const QString& path, const QByteArray& content) {
        // WriteOnly truncates any earlier file. The QFile closes when it goes out of scope, so the
        // bytes are on disk before the export runs.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(content);
    }

    static QByteArray contents(const QString& path) {
        QFile file(path);
        // A missing file reads as a text no expected content equals, so its absence fails the
        // comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }

    // Each test gets its own fresh directory, removed with the fixture.
    QTemporaryDir dir;
};

// The header record comes first in every export.
const QStringList kTitles = L({"记帐日期", "金额 收入金额", "金额 支出金额", "分类", "摘要信息", "备注信息"});

TEST_F(CsvExport, ASpreadsheetReadsBackEveryListedRowAsTheGridShowsIt) {
    load(11);
    QSignalSpy messages(page, &TfmListPage::StatusMessage);
    const QString path = dir.filePath(QStringLiteral("现金.csv"));
    exportTo(path);

    // Zero amounts come out as empty cells, a NULL income is also empty, and 0.0001 is not
    // rounded. 1000000 has no grouping or exponent. The account-13 row is absent, and the category
    // cells are empty.
    const QList<QStringList> expected{
        kTitles,
        L({"2026-05-02", "1234.5", "", "", "工资,五月", "他说\"好\""}),
        L({"2026-05-02", "", "0.0001", "", "", "第一行\r\n第二行\n第三行"}),
        L({"2026-05-03", "", "-20", "", "\"引号\"开头", ""}),
        L({"2026-05-04", "1000000", "", "", "期初余额", "行尾\r"}),
    };
    EXPECT_EQ(readByPython(path), expected);
    const QByteArray bytes = contents(path);
    // EF BB BF is the UTF-8 byte-order mark.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "a byte-order mark opens the file";
    EXPECT_TRUE(bytes.contains("\xE5\xA4\x87\xE6\xB3\xA8\xE4\xBF\xA1\xE6\x81\xAF\r\n"))
        << "records end in CR LF";
    ASSERT_FALSE(messages.isEmpty());
    // The count is 4: the header is not counted, and neither is the row of the other account.
    EXPECT_TRUE(messages.last().first().toString().startsWith(QStringLiteral("已导出 4 条记录到")));
}

TEST_F(CsvExport, TheSaveDialogOffersCsvFilesAndANameWithoutExtensionGetsOne) {
    // jmDate with 3 May lists only the one row of that day, so the export must follow the listing,
    // not the table.
    load(11, jmDate, cw::DateText::make(QDate(2026, 5, 3)));
    page->setWindowTitle(QStringLiteral("现金/帐户"));
    FileDialog::setNextFileName(dir.filePath(QStringLiteral("五月三日")));
    page->actexportcsv->trigger();
    ASSERT_EQ(FileDialog::asked().size(), 1);
    const cw::FileDialogRequest request = FileDialog::asked().first();
    EXPECT_EQ(request.kind, cw::FileDialogRequest::Kind::Save);
    EXPECT_EQ(request.caption, QStringLiteral("导出到CSV文件"));
    EXPECT_TRUE(request.filter.contains(QStringLiteral("*.csv")));
    // The proposed name comes from the window title, with its slash turned into an underscore and
    // .csv added: "现金/帐户" becomes 现金_帐户.csv.
    EXPECT_TRUE(request.folder.endsWith(QStringLiteral("现金_帐户.csv"))) << request.folder.toStdString();
    EXPECT_EQ(readByPython(dir.filePath(QStringLiteral("五月三日.csv"))),
              (QList<QStringList>{kTitles, L({"2026-05-03", "", "-20", "", "\"引号\"开头", ""})}))
        << "only the rows the page lists";

    // The next export starts where the last one went.
    FileDialog::clearAsked();
    // Cancelling still opens the dialog, and the dialog starts at the full path of the previous
    // export.
    FileDialog::setNextFileName(QString());
    page->actexportcsv->trigger();
    ASSERT_EQ(FileDialog::asked().size(), 1);
    EXPECT_EQ(FileDialog::asked().first().folder, dir.filePath(QStringLiteral("五月三日.csv")));
}

TEST_F(CsvExport, AFailedWriteIsToldOnceAndLeavesTheOldFileAsItWas) {
    load(11);
    const QString path = dir.filePath(QStringLiteral("old.csv"));
    const struct {
        const char* name;
        cw::FileFaults::Fault fault;
    } cases[] = {{"disk full", cw::FileFaults::Fault::DiskFull},
                 {"no permission", cw::FileFaults::Fault::NoPermission},
                 {"rename refused", cw::FileFaults::Fault::RenameRefused}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old file is rewritten for each case, so every case starts from the same bytes.
        placeOldFile(path, "old,content\r\n");
        MessageBox::clearShown();
        // The first message asks whether to replace old.csv; Yes lets the export reach the
        // injected fault.
        MessageBox::setNextAnswer(MessageAnswer::Yes); // replace the existing file
        cw::FileFaults::inject(c.fault, 20);
        exportTo(path);
        cw::FileFaults::clear();
        EXPECT_EQ(contents(path), QByteArray("old,content\r\n"));
        // Exactly two messages appear, the replace question and then one error, so a failure is
        // reported once.
        ASSERT_EQ(shownTexts().size(), 2);
        EXPECT_TRUE(shownTexts()[0].contains(QStringLiteral("已存在")));
        EXPECT_TRUE(shownTexts()[1].startsWith(QStringLiteral("导出失败：")))
            << shownTexts()[1].toStdString();
        EXPECT_EQ(MessageBox::shown()[1].caption, QStringLiteral("错误"));
        // Files only: a temporary file left by a write that failed part way would show up here.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.csv")})
            << "no temporary file is left behind";
    }
}

// An empty cell would pass for an amount of nothing: an amount no amount can hold stops the
// export with a message naming its row, and an existing file stays as it was.
TEST_F(CsvExport, AnAmountOutOfRangeStopsTheExportNamingItsRow) {
    // Dated 5 May, this row is listed after the four seeded rows, which is why the message must
    // name 第 5 行.
    install.exec(QStringLiteral("INSERT INTO jz (iType,WriteDate,jf,df,jfother,dfother,zy) VALUES "
                                "(11,'2026-05-05',9e15,0,0,0,'别处导入')"));
    load(11);
    const QString path = dir.filePath(QStringLiteral("old.csv"));
    placeOldFile(path, "old,content\r\n");
    MessageBox::clearShown();
    MessageBox::setNextAnswer(MessageAnswer::Yes); // replace the existing file
    exportTo(path);
    EXPECT_EQ(contents(path), QByteArray("old,content\r\n"));
    ASSERT_EQ(shownTexts().size(), 2);
    const QString told = shownTexts()[1];
    EXPECT_TRUE(told.contains(QStringLiteral("第 5 行"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("2026-05-05"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("别处导入"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("超出可记录的范围"))) << told.toStdString();
    // Hidden files count too, so a dot-named temporary file would also fail the check.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.csv")});
}

TEST_F(CsvExport, ACancelledDialogOrADeclinedReplacementWritesNothing) {
    load(11);
    // With the dialog cancelled, no file is written and no message is shown.
    FileDialog::setNextFileName(QString());
    page->actexportcsv->trigger();
    ASSERT_EQ(FileDialog::asked().size(), 1);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(MessageBox::shown().isEmpty());

    const QString path = dir.filePath(QStringLiteral("keep.csv"));
    placeOldFile(path, "keep");
    // Declining the replace question ends the export; that question is the only message, and the
    // old bytes stay.
    MessageBox::setNextAnswer(MessageAnswer::No);
    FileDialog::clearAsked();
    exportTo(path);
    EXPECT_EQ(contents(path), QByteArray("keep"));
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown().first().caption, QStringLiteral("询问"));
}

} // namespace
