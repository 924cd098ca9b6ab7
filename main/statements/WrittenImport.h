#pragma once

#include "main/statements/TransferLinks.h"
#include "platform/core/Status.h"

#include <QString>
#include <QVariantList>
#include <cstddef>
#include <vector>

namespace cw::data {
class Connection;
}

namespace cw::import {

// The entries of one import as the book held them when the import was written: each entry's ID
// and a digest of every column of its row. Taking the import back compares the book with it, so
// that the undo never takes away what the person changed afterwards.
class WrittenImport final {
public:
    // Reads the entries that batch `batchId` has just written, in the write's own transaction: the
    // rows of IDs `firstId` to `lastId`, which the batch wrote and nothing else did.
    [[nodiscard]] static cw::Status read(cw::data::Connection* connection, qint64 batchId, qint64 firstId,
                                         qint64 lastId, WrittenImport* out);

    qint64 batchId() const { return m_batchId; }
    // The links the import made to entries the book held before, which its undo takes back.
    const std::vector<TransferLink>& links() const { return m_links; }
    void setLinks(std::vector<TransferLink> links) { m_links = std::move(links); }
    // How many of the remembered entries the book no longer holds as they were written: changed in
    // any column, moved to another page, or deleted. Reads only.
    [[nodiscard]] cw::Status countChanged(cw::data::Connection* connection, int* changed) const;

private:
    struct Entry {
        qint64 id = 0;
        // A 64-bit digest of every column's storage class and value; a whole number kept as a
        // real and the same number kept as an integer are one value.
        size_t digest = 0;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    // Entries of the rows `sql` selects: their ID, then every column of jz.
    static cw::Status readEntries(cw::data::Connection* connection, const QString& sql,
                                  const QVariantList& params, std::vector<Entry>* out);

    qint64 m_batchId = 0;
    std::vector<Entry> m_entries;
    std::vector<TransferLink> m_links;
};

} // namespace cw::import
