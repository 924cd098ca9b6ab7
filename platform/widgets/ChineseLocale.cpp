#include "platform/widgets/ChineseLocale.h"

#include <QByteArray>
#include <QtGlobal>

namespace cw {

void UseChineseSystemLocale() {
    // A locale set for everything would win over the parts set here.
    if (const QByteArray all = qgetenv("LC_ALL"); !all.isEmpty()) {
        for (const char* part : {"LC_CTYPE", "LC_COLLATE"}) {
            if (qEnvironmentVariableIsEmpty(part))
                qputenv(part, all);
        }
        qunsetenv("LC_ALL");
    }
    for (const char* part : {"LC_MESSAGES", "LC_TIME", "LC_NUMERIC", "LC_MONETARY", "LC_MEASUREMENT"})
        qputenv(part, "zh_CN.UTF-8");
}

} // namespace cw
