#include "main/shell/NavigationRows.h"

#include "main/app/SqlRunner.h"
#include "platform/data/Query.h"

namespace {

NavigationEntry entryOf(const cw::data::Query* query) {
    return {query->fieldByName(QStringLiteral("Caption")).asString(),
            int(query->fieldByName(QStringLiteral("iType")).asInteger())};
}

} // namespace

bool ReadNavigation(cw::data::Query* tops, cw::data::Query* children, QList<NavigationHeader>* headers) {
    headers->clear();
    if (!ExecSql(tops, QStringLiteral("Select * from ToolsList Where PID=0 order by ID")))
        return false;
    for (cw::Status moved = cw::Status::ok(); moved && !tops->eof(); moved = tops->next()) {
        if (!tops->fieldByName(QStringLiteral("vi")).asBoolean())
            continue;
        NavigationHeader header{entryOf(tops), {}};
        if (ExecSql(children,
                    QStringLiteral("select * from ToolsList Where PID=%1").arg(header.header.tag))) {
            for (cw::Status childMoved = cw::Status::ok(); childMoved && !children->eof();
                 childMoved = children->next()) {
                if (children->fieldByName(QStringLiteral("vi")).asBoolean())
                    header.children.append(entryOf(children));
            }
        }
        headers->append(header);
    }
    return true;
}
