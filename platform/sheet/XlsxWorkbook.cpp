/*
 * Finds where an xlsx keeps its first worksheet, shared strings and styles, and reads its date
 * system. read follows the package relationships to the workbook part and reads sheet ids and
 * workbookPr through readWorkbook. It then reads the workbook's own relationships and resolves
 * each target against the workbook's folder, since targets are relative to the part whose
 * relationships name them.
 */
#include "platform/sheet/XlsxWorkbook.h"
#include "platform/sheet/XmlArchive.h"
#include "platform/sheet/XmlPart.h"

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace cw::sheet {
namespace {

struct Relationship {
    QString id;
    QString type;
    QString target;
};

// A relationship's target is relative to the folder of the part it belongs to, unless it begins
// with a slash.
QString resolved(const QString& folder, const QString& target) {
    if (target.startsWith(u'/'))
        return target.mid(1);
    // cleanPath joins and folds the path: folder "xl/" and target "worksheets/sheet1.xml" give
    // "xl/worksheets/sheet1.xml".
    return QDir::cleanPath(folder + target);
}

QString folderOf(const QString& part) {
    // "xl/workbook.xml" gives "xl/"; a name without a slash gives "", since lastIndexOf returns
    // -1.
    return part.left(part.lastIndexOf(u'/') + 1);
}

Status readRelationships(XmlArchive& archive, const QString& name, std::vector<Relationship>& out) {
    XmlPart part(archive, name);
    if (Status s = part.open(); !s)
        return s;
    while (part.next()) {
        // External targets point outside the zip and are dropped.
        if (part.isStart(QLatin1StringView("Relationship")) &&
            part.attribute(QLatin1StringView("TargetMode")) != QLatin1StringView("External"))
            out.push_back(Relationship{part.attribute(QLatin1StringView("Id")),
                                       part.attribute(QLatin1StringView("Type")),
                                       part.attribute(QLatin1StringView("Target"))});
    }
    return part.status();
}

// The target of the first relationship whose type ends in `kind` ("/styles"), or empty.
QString targetOf(const std::vector<Relationship>& relationships, QStringView kind) {
    for (const Relationship& r : relationships) {
        if (r.type.endsWith(kind))
            return r.target;
    }
    return QString();
}

QString notAWorkbook() {
    return QStringLiteral("文件是一个压缩包，但不是 Excel 工作簿（xlsx）。");
}

} // namespace

Status XlsxWorkbook::read(XmlArchive& archive) {
    // Used when the package has no _rels/.rels or no officeDocument relationship.
    QString workbook = QStringLiteral("xl/workbook.xml");
    const QString packageRelationships = QStringLiteral("_rels/.rels");
    if (archive.contains(packageRelationships)) {
        std::vector<Relationship> package;
        if (Status s = readRelationships(archive, packageRelationships, package); !s)
            return s;
        if (const QString target = targetOf(package, u"/officeDocument"); !target.isEmpty())
            workbook = resolved(QString(), target);
    }
    if (!archive.contains(workbook))
        return Status::error(notAWorkbook());

    QStringList sheetIds;
    if (Status s = readWorkbook(archive, workbook, sheetIds); !s)
        return s;
    const QString folder = folderOf(workbook);
    std::vector<Relationship> parts;
    const QString workbookName = workbook.mid(folder.size());
    // For "xl/workbook.xml" this reads "xl/_rels/workbook.xml.rels".
    if (Status s =
            readRelationships(archive, folder + QStringLiteral("_rels/") + workbookName + u".rels", parts);
        !s)
        return s;
    // A chart sheet may come first; the first worksheet is the first sheet that is one.
    for (const QString& id : sheetIds) {
        const auto r =
            std::find_if(parts.begin(), parts.end(), [&](const Relationship& p) { return p.id == id; });
        // A sheet id without a matching relationship is skipped, not an error.
        if (r != parts.end() && r->type.endsWith(u"/worksheet")) {
            m_worksheet = resolved(folder, r->target);
            break;
        }
    }
    if (m_worksheet.isEmpty())
        return Status::error(QStringLiteral("Excel 工作簿（xlsx）中没有工作表。"));
    if (const QString target = targetOf(parts, u"/sharedStrings"); !target.isEmpty())
        m_sharedStrings = resolved(folder, target);
    if (const QString target = targetOf(parts, u"/styles"); !target.isEmpty())
        m_styles = resolved(folder, target);
    return Status::ok();
}

Status XlsxWorkbook::readWorkbook(XmlArchive& archive, const QString& name, QStringList& sheetIds) {
    XmlPart part(archive, name);
    if (Status s = part.open(); !s)
        return s;
    while (part.next()) {
        if (part.isStart(QLatin1StringView("workbookPr"))) {
            const QString date1904 = part.attribute(QLatin1StringView("date1904"));
            // Without workbookPr the member keeps its default, the 1900 system.
            m_date1904 = date1904 == u"1" || date1904 == u"true";
        } else if (part.isStart(QLatin1StringView("sheet"))) {
            // attribute matches local names, so this reads the r:id attribute.
            sheetIds << part.attribute(QLatin1StringView("id"));
        }
    }
    return part.status();
}

} // namespace cw::sheet
