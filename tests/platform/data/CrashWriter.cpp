// Writes journal entries into the database named on the command line, one post at a time, and
// prints each entry's ID on its own line once its post has returned. The crash-safety test kills
// it at random moments.
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    cw::data::Connection connection;
    connection.setDatabasePath(QString::fromLocal8Bit(argv[1]));
    if (!connection.open())
        return 1;
    cw::data::Query journal(&connection);
    journal.setSql(QStringLiteral("Select ID,iType,WriteDate,jf,df,jfother,dfother,zy from Jz where iType=11"));
    if (!journal.open())
        return 1;
    for (qint64 n = 1;; ++n) {
        if (!journal.append() || !journal.fieldByName(QStringLiteral("iType")).setValue(11) ||
            !journal.fieldByName(QStringLiteral("WriteDate")).setValue(QStringLiteral("2026-12-13")) ||
            !journal.fieldByName(QStringLiteral("jf")).setValue(QStringLiteral("%1.25").arg(n)) ||
            !journal.fieldByName(QStringLiteral("df")).setValue(0) ||
            !journal.fieldByName(QStringLiteral("jfother")).setValue(0) ||
            !journal.fieldByName(QStringLiteral("dfother")).setValue(0) ||
            !journal.fieldByName(QStringLiteral("zy")).setValue(QStringLiteral("第%1笔").arg(n)) ||
            !journal.post())
            return 1;
        std::printf("%lld\n", journal.fieldByName(QStringLiteral("ID")).asInteger());
        std::fflush(stdout);
    }
}
