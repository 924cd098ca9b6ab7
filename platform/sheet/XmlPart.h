#pragma once

#include "platform/core/Status.h"

#include <QLatin1StringView>
#include <QString>
#include <QXmlStreamReader>
#include <memory>

class QuaZipFile;

namespace cw::sheet {

class XmlArchive;

// One XML part of an archive, inflated a piece at a time into a stream reader, so that a large
// worksheet is never held whole. A part whose size is beyond what any statement needs, or that
// declares a document type (the way to entity bombs), is refused; so is malformed XML.
//
//     XmlPart part(archive, name);
//     if (Status s = part.open(); !s)
//         return s;
//     while (part.next())
//         if (part.isStart("row")) ...
//     return part.status();
class XmlPart final {
public:
    XmlPart(XmlArchive& archive, QString name);
    ~XmlPart();
    XmlPart(const XmlPart&) = delete;
    XmlPart& operator=(const XmlPart&) = delete;

    // Fails when the archive lacks the part, or the part is too large or cannot be inflated.
    Status open();
    // Moves to the next token; false at the end of the part and at an error (see status()).
    bool next();
    // OK at the end of a well-formed part; the error that stopped next() otherwise.
    const Status& status() const { return m_status; }

    bool isStartElement() const { return m_xml.isStartElement(); }
    bool isEndElement() const { return m_xml.isEndElement(); }
    bool isStart(QLatin1StringView localName) const;
    bool isEnd(QLatin1StringView localName) const;
    // The attribute of the current start element with this local name (any prefix); empty when
    // it has none.
    QString attribute(QLatin1StringView localName) const;
    // The text inside the current start element, nested elements' included, read up to its end.
    QString elementText();

    // How far the reading has come in the part, of its size: the characters read, which is
    // about the bytes for the ASCII of markup.
    qint64 done() const;
    qint64 size() const { return m_size; }

private:
    bool feed();
    bool fail(const QString& message);

    XmlArchive& m_archive;
    QString m_name;
    std::unique_ptr<QuaZipFile> m_file;
    QXmlStreamReader m_xml;
    Status m_status = Status::ok();
    qint64 m_size = 0;
    qint64 m_read = 0;
    bool m_inflated = false;
};

} // namespace cw::sheet
