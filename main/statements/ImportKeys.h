#pragma once

#include "main/statements/StatementRow.h"

#include <QStringList>

namespace cw::import {

// What tells a statement row apart from every other, so that the book recognises it when the same
// file, or a later one that overlaps it, is imported again.
//
// A row with a transaction number is known by its layout's identifier (StatementLayout::id), the number,
// whether the money left (Out, or In and Neutral alike) and its amount: side and amount keep apart
// the rows that share a number (a refund written under its purchase's number), and a refund that
// one file reads as neutral and another as incoming stays one row. A row without a number (a
// bank's) is known by its moment, side, amount, 摘要, counterparty and, where the file gives it,
// the balance after it. Keys that
// come out the same inside one file (two identical coffees on the same day) get an occurrence
// suffix in file order ("#2", "#3"), so both are written and a re-import of the file matches both.
//
// The key is made of the row as its layout read it: rows passed to the writer must be the ones
// read, not changed by the person.

// Whether the row's key names it for certain: a transaction number, or the balance after the row.
// A row without either may be the same as one imported before whose 摘要 was written differently.
bool HasCertainKey(const StatementRow& row);

// The import key of every row of `statement`, in its order.
QStringList ImportKeys(const Statement& statement);

// What the book keeps of each key (ImportedRow.KeyDigest): its cw::digest64, in the rows' order;
// those the statement carries already (Statement::keyDigests) when it has them for every row.
// The book's keys written as text before were turned into the same digests, so that those rows are
// still recognised.
QList<qint64> ImportKeyDigests(const Statement& statement);

} // namespace cw::import
