#pragma once

#include <QMetaType>
#include <QString>

namespace cw {

// The outcome of an operation that can fail: OK, or an error of a kind. Callers decide what
// happened by the kind, never by the words. Code that speaks to a person gives words with the
// error (`message`); platform code gives only the kind and, where there is one, technical
// detail (a file's name, the system's or the engine's own words), and the window that tells the
// person chooses the words.
class [[nodiscard]] Status final {
public:
    enum class Kind {
        Ok,
        Failed,       // any other failure: its words say what
        Cancelled,    // stopped on request (a progress callback answered no)
        Unrecognised, // the input is in no form the reader knows (a file, a statement's layout)
        // A file to read.
        NotFound,      // there is no such file
        NoAccess,      // it cannot be opened (no permission, or not a file)
        EmptyFile,     // it has no bytes; detail: nothing
        NoContent,     // it has bytes but no rows; detail: its format ("csv", "xls", "xlsx")
        TooLarge,      // it is over the size a reader takes; detail: the limit in MB
        CutOff,        // its text ends in the middle of a character
        ReadFailed,    // the system failed to read it; detail: the system's words
        // A data set's write.
        NotOpen,       // the data set is not open
        NotWritable,   // the data set cannot be changed (a join, a sum)
        NotEditing,    // a field was written outside an edit or an insert
        RowGone,       // the row being saved was deleted meanwhile
        NothingToDelete,
        // A statement run on request failed; the words name the statement and the engine's answer.
        StatementFailed,
    };

    // OK; also what a default-made status (a signal's argument, say) is.
    Status() = default;
    static Status ok() { return Status(); }
    // A failure described by `message`, words meant for a person.
    static Status error(QString message) { return Status(Kind::Failed, std::move(message), QString()); }
    // A failure of `kind`, with words for a person when the caller has them, and technical detail.
    static Status error(Kind kind, QString message = QString(), QString detail = QString()) {
        return Status(kind, std::move(message), std::move(detail));
    }

    bool isOk() const { return m_kind == Kind::Ok; }
    explicit operator bool() const { return isOk(); }
    Kind kind() const { return m_kind; }
    bool is(Kind kind) const { return m_kind == kind; }
    // The words for a person; empty when the code that failed left them to the window.
    const QString& message() const { return m_message; }
    // Technical detail for whoever looks into the failure, or what the window's words need.
    const QString& detail() const { return m_detail; }

private:
    Status(Kind kind, QString message, QString detail)
        : m_kind(kind == Kind::Ok ? Kind::Failed : kind), m_message(std::move(message)),
          m_detail(std::move(detail)) {}

    Kind m_kind = Kind::Ok;
    QString m_message;
    QString m_detail;
};

} // namespace cw

Q_DECLARE_METATYPE(cw::Status)
