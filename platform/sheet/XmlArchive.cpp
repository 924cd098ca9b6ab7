/*
 * Owns the QuaZip for an xlsx path. The constructor only prepares it, and open must succeed before
 * contains or any XmlPart is used.
 */
#include "platform/sheet/XmlArchive.h"

#include <quazip/quazip.h>

namespace cw::sheet {

XmlArchive::XmlArchive(const QString& path) : m_zip(std::make_unique<QuaZip>(path)) {}

XmlArchive::~XmlArchive() = default;

Status XmlArchive::open() {
    if (!m_zip->open(QuaZip::mdUnzip))
        return Status::error(QStringLiteral("文件已损坏或不完整，无法作为 Excel 工作簿（xlsx）打开。"));
    return Status::ok();
}

bool XmlArchive::contains(const QString& part) {
    // Also makes the part the zip's current file.
    return m_zip->setCurrentFile(part, QuaZip::csInsensitive);
}

} // namespace cw::sheet
