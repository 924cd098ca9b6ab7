/*
 * Fills the navigation headers from ToolsList. One query reads the top rows (PID 0) in ID order.
 * Then, for each visible top row, a second query on its own Query object reads the children whose
 * PID is that row's iType.
 */
#include "main/shell/NavigationRows.h"

#include "main/app/SqlRunner.h"
#include "platform/data/Query.h"

namespace {

NavigationEntry entryOf(const cw::data::Query* query) {
    return {query->fieldByName(QStringLiteral("Caption")).asString(),
            int(query->fieldByName(QStringLiteral("iType")).asInteger())};
}

} // namespace

cw::Status ReadNavigation(cw::data::Query* tops, cw::data::Query* children, QList<NavigationHeader>* headers,
                          cw::Status* childrenRefused) {
    // Both outputs are reset first, so a failed read of the top rows leaves an empty list.
    headers->clear();
    *childrenRefused = cw::Status::ok();
    if (const cw::Status read =
            ExecSql(tops, QStringLiteral("Select * from ToolsList Where PID=0 order by ID"));
        !read)
        return read;
    // A failed next() ends the loop quietly: the headers read so far are kept, and the answer is
    // still ok.
    for (cw::Status moved = cw::Status::ok(); moved && !tops->eof(); moved = tops->next()) {
        if (!tops->fieldByName(QStringLiteral("vi")).asBoolean())
            continue;
        NavigationHeader header{entryOf(tops), {}};
        const cw::Status read =
            ExecSql(children, QStringLiteral("select * from ToolsList Where PID=%1").arg(header.header.tag));
        // Only the first refusal is kept: once childrenRefused is no longer ok, later refusals
        // leave it alone.
        if (!read && *childrenRefused)
            *childrenRefused = read;
        if (read) {
            for (cw::Status childMoved = cw::Status::ok(); childMoved && !children->eof();
                 childMoved = children->next()) {
                if (children->fieldByName(QStringLiteral("vi")).asBoolean())
                    header.children.append(entryOf(children));
            }
        }
        headers->append(header);
    }
    return cw::Status::ok();
}
