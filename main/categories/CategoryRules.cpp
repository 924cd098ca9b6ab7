/*
 * Decides which category a journal entry or statement row belongs to by running an ordered list of
 * text rules over it, and renders rules as the one-line texts of the rules window. A RuleSet sorts
 * its rules once and keeps each pattern case-folded, with a 64-bit character mask beside it.
 * categoryFor folds the subject once into a FoldedSubject, then walks the rules. For each rule it
 * checks the cheap limits in withinLimits, then the mask, then the real comparison in holds, and
 * returns the category of the first rule that passes. load rebuilds the whole set from the
 * CategoryRule table.
 */
#include "main/categories/CategoryRules.h"

#include "platform/core/MoneyText.h"
#include "platform/data/Query.h"

#include <algorithm>

namespace cw::categories {
namespace {

// Whether the case-folded `text` holds the case-folded `pattern` as `match` says.
bool holds(QStringView text, QStringView pattern, MatchKind match) {
    // Both sides arrive already case-folded, and the pattern is already trimmed. Only Equals trims
    // the text, so blanks around a field never stop an exact match.
    switch (match) {
    case MatchKind::Contains:
        return text.contains(pattern);
    case MatchKind::StartsWith:
        return text.startsWith(pattern);
    case MatchKind::Equals:
        return text.trimmed() == pattern;
    }
    return false;
}

// Which characters a text holds, each hashed to one of 64 bits: a text can hold a pattern only
// when it holds every bit of the pattern's, so most rules are passed over with one test per row.
quint64 charactersOf(QStringView text) {
    quint64 mask = 0;
    for (const QChar c : text)
        mask |= quint64(1) << ((quint32(c.unicode()) * 2654435761u) >> 26);
    return mask;
}

// A subject's texts case-folded, as the rules compare them, with the characters of each.
struct FoldedSubject {
    // Folds each field once, so that categoryFor can compare one subject with every rule without
    // folding its texts again for each rule.
    explicit FoldedSubject(const RuleSubject& s)
        : summary(s.summary.toCaseFolded()), counterparty(s.counterparty.toCaseFolded()),
          memo(s.memo.toCaseFolded()), summaryChars(charactersOf(summary)),
          counterpartyChars(charactersOf(counterparty)), memoChars(charactersOf(memo)) {}
    QString summary;
    QString counterparty;
    QString memo;
    quint64 summaryChars;
    quint64 counterpartyChars;
    quint64 memoChars;
};

// The rule's conditions besides its text.
bool withinLimits(const CategoryRule& rule, const RuleSubject& subject) {
    // An empty pattern has mask 0, which passes the character test for every text, and containing
    // an empty string is always true. This test is what keeps such a rule out.
    if (rule.pattern.isEmpty())
        return false;
    if (rule.page && *rule.page != subject.page)
        return false;
    // load stores the rule's bank trimmed and the subject's bank is trimmed here, so padding on
    // either side does not matter. Both amount bounds are inclusive: a 100.00 entry passes a
    // minimum of 100.00.
    if (!rule.bank.isEmpty() && rule.bank != subject.bank.trimmed())
        return false;
    return !(rule.minAmount && subject.amount < *rule.minAmount) &&
           !(rule.maxAmount && subject.amount > *rule.maxAmount);
}

bool textMatches(const CategoryRule& rule, QStringView pattern, quint64 patternChars,
                 const FoldedSubject& folded) {
    const auto in = [&](const QString& text, quint64 textChars) {
        // A field is searched only when every mask bit of the pattern is also set in the field's
        // mask. For Any, the fields are tried in turn, so a pattern found only in the memo still
        // matches.
        return (patternChars & ~textChars) == 0 && holds(text, pattern, rule.match);
    };
    switch (rule.field) {
    case RuleField::Summary:
        return in(folded.summary, folded.summaryChars);
    case RuleField::Counterparty:
        return in(folded.counterparty, folded.counterpartyChars);
    case RuleField::Memo:
        return in(folded.memo, folded.memoChars);
    case RuleField::Any:
        return in(folded.summary, folded.summaryChars) || in(folded.counterparty, folded.counterpartyChars) ||
               in(folded.memo, folded.memoChars);
    }
    return false;
}

// A stored amount, whatever kind of cell the engine kept it in; nothing for an empty one.
std::optional<cw::Money> amountOf(const QVariant& value) {
    // A NULL cell means no bound. Any other value not held as Money is read as text, trimmed and
    // parsed.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.metaType() == QMetaType::fromType<cw::Money>())
        return value.value<cw::Money>();
    return cw::Money::parse(value.toString().trimmed());
}

} // namespace

QString CounterpartyOf(const QString& summary) {
    const QString trimmed = summary.trimmed();
    // Only the space character splits. "  美团 外卖订单 " trims to "美团 外卖订单" and gives "美团"; a tab does
    // not count as a blank here.
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    return blank < 0 ? trimmed : trimmed.left(blank);
}

RuleSubject SubjectOfEntry(const QString& summary, const QString& memo, cw::Money jf, cw::Money jfother,
                           cw::Money df, cw::Money dfother, int page, const QString& bank) {
    const cw::Money in = jf + jfother;
    const cw::Money out = df + dfother;
    // Incoming money wins whenever it is non-zero. Example: jf 0, jfother 0, df 30 and dfother 5
    // give in = 0, so moved is 35; a moved of -35 would be stored as 35, which keeps amount from
    // being negative.
    const cw::Money moved = in != cw::Money() ? in : out;
    return {summary, CounterpartyOf(summary), memo, moved < cw::Money() ? -moved : moved, page, bank};
}

RuleSet::RuleSet(std::vector<CategoryRule> rules) : m_rules(std::move(rules)) {
    // An equal SortOrder falls back to the rule number. The stable sort keeps the given order only
    // among rules that are equal in both.
    std::stable_sort(m_rules.begin(), m_rules.end(), [](const CategoryRule& a, const CategoryRule& b) {
        return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.id < b.id;
    });
    m_folded.reserve(m_rules.size());
    m_characters.reserve(m_rules.size());
    // m_folded[i] and m_characters[i] belong to m_rules[i], so all three vectors must be filled in
    // the same order.
    for (const CategoryRule& rule : m_rules) {
        m_folded.push_back(rule.pattern.trimmed().toCaseFolded());
        m_characters.push_back(charactersOf(m_folded.back()));
    }
}

cw::Status RuleSet::load(cw::data::Connection* connection) {
    *this = RuleSet();
    cw::data::Query query(connection);
    query.setSql(
        QStringLiteral("select ID, SortOrder, Field, MatchKind, Pattern, MinAmount, MaxAmount, iType, "
                       "yh, CategoryID from CategoryRule"));
    if (cw::Status s = query.open(); !s)
        return s;
    std::vector<CategoryRule> rules;
    rules.reserve(std::size_t(query.rowCount()));
    for (int row = 0; row < query.rowCount(); ++row) {
        CategoryRule r;
        r.id = query.valueAt(row, 0).toLongLong();
        r.sortOrder = query.valueAt(row, 1).toInt();
        // Stored values out of range are pulled to the nearest end: a Field of 7 becomes 3 (Memo),
        // and a MatchKind of -1 becomes 0 (Contains).
        r.field = RuleField(std::clamp(query.valueAt(row, 2).toInt(), 0, 3));
        r.match = MatchKind(std::clamp(query.valueAt(row, 3).toInt(), 0, 2));
        r.pattern = query.stringAt(row, 4).trimmed();
        r.minAmount = amountOf(query.valueAt(row, 5));
        r.maxAmount = amountOf(query.valueAt(row, 6));
        // A NULL iType leaves page empty, so the rule puts no limit on the journal page.
        if (const QVariant page = query.valueAt(row, 7); page.isValid() && !page.isNull())
            r.page = page.toInt();
        r.bank = query.stringAt(row, 8).trimmed();
        r.categoryId = query.valueAt(row, 9).toLongLong();
        rules.push_back(std::move(r));
    }
    *this = RuleSet(std::move(rules));
    return cw::Status::ok();
}

bool RuleSet::matches(const CategoryRule& rule, const RuleSubject& subject) {
    // A rule with nothing to look for would catch every entry: it never matches.
    const QString pattern = rule.pattern.trimmed().toCaseFolded();
    return withinLimits(rule, subject) &&
           textMatches(rule, pattern, charactersOf(pattern), FoldedSubject(subject));
}

std::optional<qint64> RuleSet::categoryFor(const RuleSubject& subject) const {
    const FoldedSubject folded(subject);
    // Runs in sorted order and stops at the first rule that passes, so a broader rule placed
    // earlier hides a narrower one after it.
    for (std::size_t i = 0; i < m_rules.size(); ++i) {
        if (withinLimits(m_rules[i], subject) &&
            textMatches(m_rules[i], m_folded[i], m_characters[i], folded))
            return m_rules[i].categoryId;
    }
    return std::nullopt;
}

QString fieldName(RuleField field) {
    switch (field) {
    case RuleField::Any:
        return QStringLiteral("任一项");
    case RuleField::Summary:
        return QStringLiteral("摘要");
    case RuleField::Counterparty:
        return QStringLiteral("对方");
    case RuleField::Memo:
        return QStringLiteral("备注");
    }
    return QString();
}

QString matchName(MatchKind match) {
    switch (match) {
    case MatchKind::Contains:
        return QStringLiteral("包含");
    case MatchKind::StartsWith:
        return QStringLiteral("开头是");
    case MatchKind::Equals:
        return QStringLiteral("等于");
    }
    return QString();
}

QString pageName(int code) {
    for (const JournalPage& page : kJournalPages) {
        if (page.code == code)
            return QString::fromUtf8(page.name);
    }
    // An unknown code gives an empty name.
    return QString();
}

QString conditionText(const CategoryRule& rule) {
    return QStringLiteral("%1 %2 “%3”").arg(fieldName(rule.field), matchName(rule.match), rule.pattern);
}

QString limitsText(const CategoryRule& rule) {
    QStringList parts;
    // With one bound only, the text reads "≥ 100.00" or "≤ 200.00"; with both it reads
    // "100.00–200.00".
    if (rule.minAmount || rule.maxAmount) {
        const QString low = rule.minAmount ? cw::MoneyText(*rule.minAmount) : QString();
        const QString high = rule.maxAmount ? cw::MoneyText(*rule.maxAmount) : QString();
        if (rule.minAmount && rule.maxAmount)
            parts << low + QStringLiteral("–") + high;
        else
            parts << (rule.minAmount ? QStringLiteral("≥ ") + low : QStringLiteral("≤ ") + high);
    }
    // The bank is shown only beside a page, so a rule with a bank but no page lists nothing for
    // the bank. The parts are joined with a full-width comma.
    if (rule.page)
        parts << (rule.bank.isEmpty() ? pageName(*rule.page)
                                      : QString(pageName(*rule.page) + QLatin1Char(' ') + rule.bank));
    return parts.join(QStringLiteral("，"));
}

} // namespace cw::categories
