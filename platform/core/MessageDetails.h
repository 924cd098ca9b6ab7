#pragma once

#include <QString>

namespace cw {

// A message for a person may carry words meant for whoever looks into a failure (a database
// engine's own English, say) between two of these marks, anywhere in its text. A message box
// shows them in its details part, never in its text.
inline constexpr QChar kDetailsMark = QChar(0x1F);

// `text` followed by `details` between marks, when there are any.
QString withDetails(const QString& text, const QString& details);

struct SplitMessage {
    QString text;    // what the person reads
    QString details; // the marked words, one part a line
};
// Takes the marked words out of `message`; a last mark without its pair marks the rest.
SplitMessage splitDetails(const QString& message);

} // namespace cw
