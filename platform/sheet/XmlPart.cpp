/*
 * Streams one zip part as XML tokens. open selects the part as the zip's current file, refuses one
 * whose directory size exceeds rows::kMaxBytes, and opens a QuaZipFile on it. next then pulls
 * tokens, inflating 64 KiB more whenever the reader runs short. A failure is kept in m_status,
 * after which next always returns false and callers read the error through status.
 */
#include "platform/sheet/XmlPart.h"
#include "platform/sheet/SheetRows.h"
#include "platform/sheet/XmlArchive.h"

#include <algorithm>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

namespace cw::sheet {
namespace {

constexpr qint64 kChunk = 64 * 1024;

} // namespace

XmlPart::XmlPart(XmlArchive& archive, QString name) : m_archive(archive), m_name(std::move(name)) {}

XmlPart::~XmlPart() = default;

Status XmlPart::open() {
    QuaZip& zip = m_archive.zip();
    QuaZipFileInfo64 info;
    if (!zip.setCurrentFile(m_name, QuaZip::csInsensitive) || !zip.getCurrentFileInfo(&info))
        return Status::error(QStringLiteral("Excel 工作簿（xlsx）已损坏：缺少“%1”。").arg(m_name));
    // The size in the zip's directory is also where inflating stops, so a part cannot grow
    // past it however its data was made.
    if (info.uncompressedSize > quint64(rows::kMaxBytes))
        return Status::error(QStringLiteral("Excel 工作簿（xlsx）中的“%1”解压后超过 %2 MB，已拒绝读取。")
                                 .arg(m_name)
                                 .arg(rows::kMaxBytes / (1024 * 1024)));
    m_size = qint64(info.uncompressedSize);
    m_file = std::make_unique<QuaZipFile>(&zip);
    if (!m_file->open(QIODevice::ReadOnly))
        return Status::error(QStringLiteral("Excel 工作簿（xlsx）中的“%1”已损坏，无法解压。").arg(m_name));
    return Status::ok();
}

bool XmlPart::next() {
    if (!m_status)
        return false;
    for (;;) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token == QXmlStreamReader::Invalid) {
            // Running out of data is an error only after the whole part has been inflated; until
            // then it just means another chunk is needed.
            if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && !m_inflated) {
                if (!feed())
                    return false;
                continue;
            }
            return fail(QStringLiteral("Excel 工作簿（xlsx）中的“%1”已损坏（第 %2 行）。")
                            .arg(m_name)
                            .arg(m_xml.lineNumber()));
        }
        // A document type declaration fails the part instead of being passed to the caller.
        if (token == QXmlStreamReader::DTD)
            return fail(
                QStringLiteral("Excel 工作簿（xlsx）中的“%1”含有文档类型声明（DOCTYPE），已拒绝读取。")
                    .arg(m_name));
        // EndDocument returns false with the status still ok, which is how loops over next finish
        // normally.
        return token != QXmlStreamReader::EndDocument;
    }
}

bool XmlPart::feed() {
    const QByteArray chunk = m_file->read(kChunk);
    if (chunk.isEmpty()) {
        m_inflated = true;
        m_file->close();
        // Closing checks the inflated bytes against the directory's checksum.
        if (m_file->getZipError() != UNZ_OK || m_read != m_size)
            return fail(QStringLiteral("Excel 工作簿（xlsx）中的“%1”已损坏或不完整。").arg(m_name));
        return true;
    }
    m_read += chunk.size();
    m_xml.addData(chunk);
    return true;
}

bool XmlPart::fail(const QString& message) {
    m_status = Status::error(message);
    return false;
}

qint64 XmlPart::done() const {
    // characterOffset counts characters, not bytes, so it is clamped to the part's byte size to
    // keep progress within its total.
    return std::min(m_xml.characterOffset(), m_size);
}

bool XmlPart::isStart(QLatin1StringView localName) const {
    // Names compare by local name only, so a namespace prefix does not matter.
    return m_xml.isStartElement() && m_xml.name() == localName;
}

bool XmlPart::isEnd(QLatin1StringView localName) const {
    return m_xml.isEndElement() && m_xml.name() == localName;
}

QString XmlPart::attribute(QLatin1StringView localName) const {
    for (const QXmlStreamAttribute& a : m_xml.attributes()) {
        if (a.name() == localName)
            return a.value().toString();
    }
    return QString();
}

QString XmlPart::elementText() {
    QString text;
    // Call on a start element: it collects character data at every depth and returns after that
    // element's end tag.
    for (int depth = 1; depth > 0 && next();) {
        if (m_xml.isCharacters())
            text += m_xml.text();
        else if (m_xml.isStartElement())
            ++depth;
        else if (m_xml.isEndElement())
            --depth;
    }
    return text;
}

} // namespace cw::sheet
