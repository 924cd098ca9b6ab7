#pragma once

#include "platform/core/Status.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <vector>

// Tabular files as rows of text: CSV, xls and xlsx, whatever their names say, for the readers of
// bank and payment statements above. Nothing here knows a statement's layout; the rows come as
// the file holds them, preamble and footer included, and finding the column row is the caller's.
//
// Why these libraries:
// - Text encodings through QStringDecoder (QtCore with its ICU backend): GB18030 is a superset of
//   the GBK that statements are written in, and the decoder reports bytes it cannot decode, which
//   is how a file in neither encoding is told apart from text.
// - xls through a reader of our own (CompoundFile, BiffWorkbook). libfreexl, the xls library
//   Debian packages for C, refuses any shared string of no characters as a "crafted file", and
//   banks' generators write their empty cells exactly so; it then reports success and gives no
//   workbook, and it reads only from a path, so the bytes cannot be mended on the way in. The
//   other readers Debian has are an office suite or Python modules. What a statement needs of
//   the format is small: the compound document's sector chains and directory, and of the BIFF5
//   and BIFF8 records the shared strings, number formats and cells. Every offset and count in it
//   is checked against the bytes before use, and a fuzz target (tests/fuzz/FuzzXls.cpp) runs on
//   it.
// - xlsx through QuaZip (minizip under a Qt interface, packaged by Debian) for the zip container,
//   and QXmlStreamReader for its parts: both stream, so a large worksheet is read without being
//   held whole, and the entry sizes of the zip's directory let a zip bomb be refused before it is
//   inflated. The XML reader expands no external entities, and documents with a DOCTYPE are
//   refused outright.
namespace cw::sheet {

struct SheetRow {
    // 1-based: the line of a CSV file where the row starts, the row number of a workbook.
    int line = 0;
    // Every cell trimmed of blanks, TABs and full-width blanks; empty cells kept.
    QStringList cells;
};

struct Sheet {
    // "csv", "xls" or "xlsx".
    QString format;
    // For CSV: "UTF-8", "UTF-16" or "GB18030", as found from the bytes; empty for workbooks.
    QString encoding;
    // Blank lines (rows whose every cell is empty) left out.
    std::vector<SheetRow> rows;
};

// Told how far a read has come, in bytes, characters or rows of `total`; returning false cancels.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// Reads the file as what its bytes say it is (zip signature -> xlsx, OLE2/BIFF signature -> xls,
// else text -> CSV), never by its name's ending; a workbook gives its first worksheet. A file
// that cannot be read, holds no rows or is none of these gives an error of its kind, with no
// words (the window that tells it names the file and says why: NotFound, NoAccess, EmptyFile,
// TooLarge with the limit in MB as detail, ReadFailed with the system's words, Unrecognised,
// CutOff, NoContent with the format as detail), or, for damage inside a workbook or a CSV text,
// a failure whose words name the line or part at fault; `out` is then left empty. `progress` is
// called now and then; when it returns false the read stops with the kind Cancelled.
[[nodiscard]] cw::Status readSheet(const QString& path, Sheet& out, const Progress& progress = {});

// Whether `status` came from a read that `progress` cancelled (its kind).
bool isCancelled(const cw::Status& status);

// The text of `bytes`: UTF-16 behind its byte-order mark; UTF-8 with or without a byte-order mark
// when they are UTF-8, else GB18030
// (with the byte 0x80 that Windows' GBK writes for the euro sign). `encoding`, when given,
// receives "UTF-8" or "GB18030". Bytes that neither encoding decodes become replacement
// characters.
QString decodeText(const QByteArray& bytes, QString* encoding);

// Comma-separated text by RFC 4180 (quoted cells with commas, doubled quotes and line breaks; CR
// LF, LF or CR line ends), read as leniently as real statements need: blanks before an opening
// quote or after a closing one, rows of different lengths, trailing commas. A quote that is never
// closed is an error naming its line. `progress` counts characters of `text`.
[[nodiscard]] cw::Status parseCsv(QStringView text, std::vector<SheetRow>& rows,
                                  const Progress& progress = {});

} // namespace cw::sheet
