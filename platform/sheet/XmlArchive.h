#pragma once

#include "platform/core/Status.h"

#include <QString>
#include <memory>

class QuaZip;

namespace cw::sheet {

// A zip archive of XML parts (an xlsx workbook), opened for reading parts one at a time by
// XmlPart. Part names are matched without regard to case, as the package format wants.
class XmlArchive final {
public:
    explicit XmlArchive(const QString& path);
    ~XmlArchive();
    XmlArchive(const XmlArchive&) = delete;
    XmlArchive& operator=(const XmlArchive&) = delete;

    // Fails when the file is no zip archive, or a damaged or cut-off one.
    Status open();
    bool contains(const QString& part);
    QuaZip& zip() { return *m_zip; }

private:
    std::unique_ptr<QuaZip> m_zip;
};

} // namespace cw::sheet
