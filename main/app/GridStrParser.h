#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The lexical rules of the grid configuration strings (table GridStr): how a text is cut into
// elements, how an element's key and value are found, and how values read as numbers and yes/no.
// A character is a QChar of the text: a Chinese character is one character, never a delimiter
// or a blank.
namespace GridStrParser {

// True for the characters with codes 1 to 32 (control characters and the blank).
bool isBlank(QChar c);

// The text without the characters of code 0 to 32 at both ends.
QString trimBlanks(const QString& text);

// Cuts `text` into elements at `delimiter`:
// - blanks before an element are skipped;
// - an element opening with '"' runs to the next lone '"' (a doubled '"' inside stands for one,
//   the enclosing quotes are dropped); without a closing quote it runs to the end of the text;
// - any other element ends at the delimiter, at a blank or at the end, so "x y" gives x and y;
// - blanks after an element are skipped, and a delimiter there is consumed with the blanks after
//   it; a delimiter that is the very last character of the text adds one empty element;
// - two delimiters in a row give an empty element between them.
// The text ends at a character of code 0, if it holds one.
QStringList splitList(const QString& text, QChar delimiter);

// The text before the first '='; empty when the element has no '='.
QString keyOf(const QString& element);

// The value looked up for `key` in `list`: the text after the first '=' of the first element
// whose key equals `key` without regard to letter case. Empty when no element has that key.
QString valueOf(const QStringList& list, const QString& key);

// An optional sign and decimal digits, or hexadecimal digits after '$', 'x' or "0x"; the value
// must fit a 32-bit integer. Anything else, empty text included, gives `fallback`.
int integerOr(const QString& value, int fallback);

// A number (fractions and exponents allowed) is true when it is not zero; the words True and
// False in any letter case are themselves; anything else gives `fallback`.
bool booleanOr(const QString& value, bool fallback);

// The text without its first and its last character (empty for texts shorter than three).
QString withoutFrame(const QString& text);

} // namespace GridStrParser
