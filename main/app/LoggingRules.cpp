/*
 * Silences the debug and info messages of the web engine context and of every rhi category, unless
 * QT_LOGGING_RULES is set in the environment.
 */
#include "main/app/LoggingRules.h"

#include <QLoggingCategory>

QString QuietLoggingRules() {
    return QStringLiteral("qt.webenginecontext.debug=false\n"
                          "qt.webenginecontext.info=false\n"
                          "qt.rhi.*.debug=false\n"
                          "qt.rhi.*.info=false");
}

bool ApplyLoggingRules() {
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        return false;
    QLoggingCategory::setFilterRules(QuietLoggingRules());
    return true;
}
