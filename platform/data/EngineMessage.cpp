/*
 * Turns an engine error into a line a person reads. Words that already hold CJK ideographs pass
 * unchanged. Otherwise, a missing table, column or function named in the engine's English becomes
 * a Chinese sentence that quotes the name, and any other error gets a Chinese sentence chosen by
 * its primary result code. The chosen line is then joined with the engine's own words as details
 * through withDetails.
 */
#include "platform/data/EngineMessage.h"

#include "platform/core/MessageDetails.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace cw::data {
namespace {

// The engine's English for a missing or unknown piece of the database, in a person's words. The
// names in it come from the statement or the file; they are only shown, in quotes.
QString missingPart(const QString& english) {
    struct Pattern {
        const char* expression;
        const char* chinese;
    };
    // The patterns are tried in order and the first match wins. Each Chinese template has as many
    // placeholders as its pattern has capture groups. For "no such table: main.orders" the
    // optional main. prefix is dropped and orders is captured.
    static const Pattern patterns[] = {
        {R"(^no such table: (?:main\.)?(.+)$)", "数据库缺少数据表“%1”。"},
        {R"(^no such column: (.+)$)", "数据库缺少字段“%1”。"},
        {R"(^table (\S+) has no column named (.+)$)", "数据表“%1”缺少字段“%2”。"},
        {R"(^no such function: (.+)$)", "数据库不认识函数“%1”。"},
    };
    for (const Pattern& p : patterns) {
        const QRegularExpressionMatch m =
            QRegularExpression(QString::fromLatin1(p.expression)).match(english);
        if (!m.hasMatch())
            continue;
        const QString text = QString::fromUtf8(p.chinese);
        // Only the third pattern has two groups, so lastCapturedIndex decides which arg overload
        // fills the template.
        return m.lastCapturedIndex() >= 2 ? text.arg(m.captured(1), m.captured(2)) : text.arg(m.captured(1));
    }
    return QString();
}

// What a result code means for a person.
QString meaningOf(int code) {
    // Extended codes carry the primary code in their low byte, so masking with 0xff maps
    // SQLITE_IOERR_WRITE to SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_NOTADB:
        return QStringLiteral("文件不是数据库文件，或已损坏。");
    case SQLITE_CORRUPT:
        return QStringLiteral("数据库文件已损坏。");
    case SQLITE_READONLY:
        return QStringLiteral("数据库文件只能读取，不能写入。");
    case SQLITE_CANTOPEN:
        return QStringLiteral("无法打开数据库文件，或无法在其文件夹中建立临时文件。");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("没有操作该文件的权限。");
    case SQLITE_FULL:
        return QStringLiteral("磁盘已满。");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("数据库正被其他程序使用。");
    case SQLITE_IOERR:
        return QStringLiteral("读写数据库文件时出错。");
    case SQLITE_NOMEM:
        return QStringLiteral("内存不足。");
    case SQLITE_TOOBIG:
        return QStringLiteral("数据过大。");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("数据不符合数据库的约束（例如编号重复）。");
    case SQLITE_MISMATCH:
        return QStringLiteral("数据类型不符。");
    case SQLITE_RANGE:
        return QStringLiteral("语句的参数个数不符。");
    default:
        return QStringLiteral("数据库语句执行出错。");
    }
}

// True when any character lies in the CJK Unified Ideographs block, U+4E00 to U+9FFF.
bool isChinese(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}

} // namespace

QString engineReason(int code, const QString& engineWords) {
    // Our own functions already speak the person's language.
    if (isChinese(engineWords))
        return engineWords;
    // A missing-part sentence is preferred because it names the table or column; the code's
    // general meaning is the fallback.
    QString first = missingPart(engineWords);
    if (first.isEmpty())
        first = meaningOf(code);
    return withDetails(first, engineWords);
}

QString engineMessage(sqlite3* db) {
    return engineReason(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace cw::data
