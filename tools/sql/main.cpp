// tallyo-sql DBFILE "STATEMENT": runs one statement of the program's dialect on a database file
// through the program's own data layer, for maintainers who inspect or repair a user's file.
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "tools/sql/ResultPrinter.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: tallyo-sql DBFILE \"STATEMENT\"\n";
        return 2;
    }
    cw::data::Connection connection;
    connection.setDatabasePath(args[1]);
    if (const cw::Status s = connection.open(); !s) {
        err << s.message() << '\n';
        return 1;
    }
    const QString sql = args[2];
    if (sql.trimmed().left(6).toLower() == QLatin1String("select")) {
        cw::data::Query query(&connection);
        query.setSql(sql);
        if (const cw::Status s = query.open(); !s) {
            err << s.message() << '\n';
            return 1;
        }
        printResult(query);
        return 0;
    }
    int changed = 0;
    if (const cw::Status s = connection.execute(sql, {}, &changed); !s) {
        err << s.message() << '\n';
        return 1;
    }
    QTextStream(stdout) << changed << '\n';
    return 0;
}
