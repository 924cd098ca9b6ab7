/*
 * Wraps details between two marks and unwraps them again; splitting on the mark puts the outside
 * text at even indexes and the marked words at odd ones.
 */
#include "platform/core/MessageDetails.h"

#include <QStringList>

namespace cw {

QString withDetails(const QString& text, const QString& details) {
    return details.isEmpty() ? text : text + kDetailsMark + details + kDetailsMark;
}

SplitMessage splitDetails(const QString& message) {
    const QStringList parts = message.split(kDetailsMark);
    SplitMessage split;
    QStringList details;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // For "a", mark, "b", mark, "c" the parts are a, b, c: the text becomes "ac" and the
        // details "b".
        if (i % 2 == 0)
            split.text += parts[i];
        else if (!parts[i].isEmpty())
            details << parts[i];
    }
    split.details = details.join(QLatin1Char('\n'));
    return split;
}

} // namespace cw
