/*
 * Translates a statement in the Jet dialect into the engine's SQL in two passes. tokenize rewrites
 * lexical forms while splitting: comments become one space, quoted strings and #dates# become
 * single-quoted text, [names] go through quotedName, and & becomes ||. renameFunctions then maps
 * First, Last and argument-less Now and Date onto jet_ names. For a SELECT, analyzeSelect reads
 * the top parenthesis level to decide whether to append a hidden rowid column or an ORDER BY on
 * the GROUP BY keys. Every other statement is its tokens joined back.
 */
#include "platform/data/JetDialect.h"

#include "platform/core/DateText.h"
#include "platform/data/SqlName.h"

#include <QList>

namespace cw::data {
namespace {

enum class TokenKind { Space, Word, Number, Text, Other };

struct Token {
    TokenKind kind;
    QString text;
    // Tokens inside parentheses have depth 1 or more; analyzeSelect looks only at depth 0, so
    // subqueries and call arguments never count as clauses.
    int depth = 0; // parenthesis depth at which the token stands
};

bool isWordStart(QChar c) {
    // Any character above ASCII counts as a letter, so names in Chinese are words.
    return c.isLetter() || c == QLatin1Char('_') || c.unicode() > 127;
}
bool isWordChar(QChar c) {
    return isWordStart(c) || c.isDigit() || c == QLatin1Char('$');
}

QString quoteText(const QString& value) {
    QString escaped = value;
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// Splits the statement into tokens and rewrites the lexical forms of the dialect on the way.
Status tokenize(const QString& sql, QList<Token>* tokens) {
    int depth = 0;
    const int n = int(sql.size());
    for (int i = 0; i < n;) {
        const QChar c = sql[i];
        const int start = i;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            // Whitespace keeps its text; the comments below are replaced by a single space so that
            // neighbouring tokens stay apart.
            tokens->append({TokenKind::Space, sql.mid(start, i - start), depth});
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            tokens->append({TokenKind::Space, QStringLiteral(" "), depth});
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int end = int(sql.indexOf(QStringLiteral("*/"), i + 2));
            i = end < 0 ? n : end + 2;
            tokens->append({TokenKind::Space, QStringLiteral(" "), depth});
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString value;
            ++i;
            bool closed = false;
            while (i < n) {
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) {
                        value += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += sql[i++];
            }
            if (!closed)
                return Status::error(QStringLiteral("字符串缺少结束引号"));
            tokens->append({TokenKind::Text, quoteText(value), depth});
        } else if (c == QLatin1Char('[')) {
            const int end = int(sql.indexOf(QLatin1Char(']'), i + 1));
            if (end < 0)
                return Status::error(QStringLiteral("名称缺少结束的方括号"));
            // The name ends at the first ], with no escape for a bracket inside it.
            tokens->append({TokenKind::Word, quotedName(sql.mid(i + 1, end - i - 1)), depth});
            i = end + 1;
        } else if (c == QLatin1Char('#')) {
            const int end = int(sql.indexOf(QLatin1Char('#'), i + 1));
            if (end < 0)
                return Status::error(QStringLiteral("日期缺少结束的 # 号"));
            const QString literal = sql.mid(i + 1, end - i - 1);
            // The text between # signs is parsed as a date and written as stored date text; a bad
            // date fails the whole translation.
            const auto date = DateText::parse(literal);
            if (!date)
                return Status::error(QStringLiteral("无效的日期：#%1#").arg(literal));
            tokens->append({TokenKind::Text, quoteText(DateText::format(*date)), depth});
            i = end + 1;
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(sql[i]))
                ++i;
            tokens->append({TokenKind::Word, sql.mid(start, i - start), depth});
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit())) {
            // Letters are taken too, so 1e5 or 0x1F stay one number token.
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('.')))
                ++i;
            tokens->append({TokenKind::Number, sql.mid(start, i - start), depth});
        } else {
            // A closing parenthesis takes the depth of its opening one, because the decrement
            // comes before the append and the increment after it.
            if (c == QLatin1Char(')'))
                --depth;
            QString text(c);
            if (c == QLatin1Char('&'))
                text = QStringLiteral("||");
            tokens->append({TokenKind::Other, text, depth});
            if (c == QLatin1Char('('))
                ++depth;
            ++i;
        }
    }
    return Status::ok();
}

// Keywords and function names match without regard to case.
bool is(const Token& t, const char* word) {
    return t.kind == TokenKind::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Index of the next token that is not blank, or -1.
int nextSignificant(const QList<Token>& tokens, int from) {
    for (int i = from; i < tokens.size(); ++i)
        if (tokens[i].kind != TokenKind::Space)
            return i;
    return -1;
}

bool isCall(const QList<Token>& tokens, int i) {
    const int next = nextSignificant(tokens, i + 1);
    return next >= 0 && tokens[next].text == QLatin1String("(");
}

bool isZeroArgumentCall(const QList<Token>& tokens, int i) {
    const int open = nextSignificant(tokens, i + 1);
    if (open < 0 || tokens[open].text != QLatin1String("("))
        return false;
    const int close = nextSignificant(tokens, open + 1);
    return close >= 0 && tokens[close].text == QLatin1String(")");
}

// Function names of the dialect that the engine knows under another name or form.
void renameFunctions(QList<Token>* tokens) {
    for (int i = 0; i < tokens->size(); ++i) {
        Token& t = (*tokens)[i];
        if (t.kind != TokenKind::Word || !isCall(*tokens, i))
            continue;
        if (is(t, "first"))
            t.text = QStringLiteral("jet_first");
        else if (is(t, "last"))
            t.text = QStringLiteral("jet_last");
        else if (is(t, "now") && isZeroArgumentCall(*tokens, i))
            t.text = QStringLiteral("jet_now");
        else if (is(t, "date") && isZeroArgumentCall(*tokens, i))
            t.text = QStringLiteral("jet_date");
    }
}

bool isAggregateName(const Token& t) {
    return is(t, "sum") || is(t, "count") || is(t, "min") || is(t, "max") || is(t, "avg") ||
           is(t, "jet_first") || is(t, "jet_last") || is(t, "total") || is(t, "group_concat");
}

// groupKeysStart to groupKeysEnd is the half-open token range of the GROUP BY keys. singleTable
// means the FROM part holds at most three words and no JOIN or other token, as in "orders o" or
// "orders AS o".
struct SelectShape {
    int fromIndex = -1;
    int groupIndex = -1;     // the GROUP keyword
    int groupKeysStart = -1; // first token after BY
    int groupKeysEnd = -1;   // one past the last token of the keys
    bool hasOrderBy = false;
    bool hasUnion = false;
    bool hasDistinct = false;
    bool hasAggregate = false;
    bool singleTable = false;
};

bool isClauseKeyword(const Token& t) {
    return is(t, "where") || is(t, "group") || is(t, "having") || is(t, "order") || is(t, "union") ||
           is(t, "limit") || is(t, "window");
}

SelectShape analyzeSelect(const QList<Token>& tokens, int selectIndex) {
    SelectShape shape;
    const int afterSelect = nextSignificant(tokens, selectIndex + 1);
    // DISTINCT is recognised only as the first word after SELECT.
    shape.hasDistinct = afterSelect >= 0 && is(tokens[afterSelect], "distinct");
    for (int i = selectIndex + 1; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.depth != 0)
            continue;
        if (shape.fromIndex < 0 && is(t, "from"))
            shape.fromIndex = i;
        else if (shape.fromIndex < 0 && isAggregateName(t) && isCall(tokens, i))
            shape.hasAggregate = true;
        else if (is(t, "group")) {
            shape.groupIndex = i;
            const int by = nextSignificant(tokens, i + 1);
            // The keys start one token past the word after GROUP, which is taken to be BY.
            shape.groupKeysStart = by < 0 ? int(tokens.size()) : by + 1;
        } else if (is(t, "order"))
            shape.hasOrderBy = true;
        else if (is(t, "union"))
            shape.hasUnion = true;
        // The keys end at the first later HAVING, ORDER, UNION, LIMIT or semicolon at depth 0, or
        // else at the end of the statement.
        if (shape.groupKeysStart >= 0 && shape.groupKeysEnd < 0 && i >= shape.groupKeysStart &&
            (is(t, "having") || is(t, "order") || is(t, "union") || is(t, "limit") ||
             t.text == QLatin1String(";")))
            shape.groupKeysEnd = i;
    }
    if (shape.groupKeysStart >= 0 && shape.groupKeysEnd < 0)
        shape.groupKeysEnd = int(tokens.size());
    if (shape.fromIndex >= 0) {
        int words = 0;
        shape.singleTable = true;
        for (int i = shape.fromIndex + 1; i < tokens.size(); ++i) {
            const Token& t = tokens[i];
            if (t.depth == 0 && (isClauseKeyword(t) || t.text == QLatin1String(";")))
                break;
            if (t.kind == TokenKind::Space)
                continue;
            // Each non-space token after FROM must be a word other than JOIN, and a fourth word
            // ends the single-table case; a comma or parenthesis counts as another kind of token.
            if (t.kind != TokenKind::Word || is(t, "join") || ++words > 3)
                shape.singleTable = false;
        }
    }
    return shape;
}

QString join(const QList<Token>& tokens, int from, int to) {
    QString out;
    for (int i = from; i < to; ++i)
        out += tokens[i].text;
    return out;
}

} // namespace

Status translateJet(const QString& jetSql, Translation* out) {
    QList<Token> tokens;
    if (Status s = tokenize(jetSql, &tokens); !s)
        return s;
    renameFunctions(&tokens);

    out->hasHiddenRowId = false;
    const int first = nextSignificant(tokens, 0);
    if (first < 0 || !is(tokens[first], "select")) {
        out->sql = join(tokens, 0, int(tokens.size()));
        return Status::ok();
    }

    const SelectShape shape = analyzeSelect(tokens, first);
    QString sql;
    // A plain select from one table gets its rowid as an extra column named by kHiddenRowIdColumn,
    // inserted just before FROM: "SELECT a FROM t" becomes "SELECT a , rowid AS <name> FROM t".
    if (shape.fromIndex >= 0 && shape.singleTable && shape.groupIndex < 0 && !shape.hasAggregate &&
        !shape.hasDistinct && !shape.hasUnion) {
        sql = join(tokens, 0, shape.fromIndex) + QStringLiteral(", rowid AS ") +
              QLatin1String(kHiddenRowIdColumn) + QLatin1Char(' ') +
              join(tokens, shape.fromIndex, int(tokens.size()));
        out->hasHiddenRowId = true;
    } else if (shape.groupIndex >= 0 && !shape.hasOrderBy && !shape.hasUnion) {
        const QString keys = join(tokens, shape.groupKeysStart, shape.groupKeysEnd).trimmed();
        sql = join(tokens, 0, shape.groupKeysEnd);
        // Trailing blanks before the keys' end are dropped so that the inserted clause follows
        // after a single space.
        while (sql.endsWith(QLatin1Char(' ')))
            sql.chop(1);
        sql += QStringLiteral(" ORDER BY ") + keys + QLatin1Char(' ') +
               join(tokens, shape.groupKeysEnd, int(tokens.size()));
    } else {
        // Everything else, such as DISTINCT, UNION, joins and aggregates without GROUP BY, is the
        // rewritten tokens joined back.
        sql = join(tokens, 0, int(tokens.size()));
    }
    out->sql = sql;
    return Status::ok();
}

} // namespace cw::data
