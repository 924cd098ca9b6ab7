// The program's logging rules: the web engine's start-up report stays quiet unless the person
// set rules of their own.
#include "main/app/LoggingRules.h"

#include <QLoggingCategory>
#include <gtest/gtest.h>

namespace {

TEST(LoggingRules, QuietTheWebEnginesStartUpReportUnlessThePersonSetRules) {
    // Saves the person's own rule variable so it can be put back at the end. isNull tells an unset
    // variable apart from an empty one.
    const QByteArray personsRules = qgetenv("QT_LOGGING_RULES");
    const QLoggingCategory context("qt.webenginecontext");
    const QLoggingCategory graphics("qt.rhi.general");
    const QLoggingCategory other("qt.widgets.gestures");

    qputenv("QT_LOGGING_RULES", "qt.webenginecontext.info=true");
    // With QT_LOGGING_RULES set, ApplyLoggingRules returns false and adds no rules, so info stays
    // on for both categories.
    EXPECT_FALSE(ApplyLoggingRules()) << "the person's rules decide alone";
    EXPECT_TRUE(context.isInfoEnabled());
    EXPECT_TRUE(graphics.isInfoEnabled());

    qunsetenv("QT_LOGGING_RULES");
    EXPECT_TRUE(ApplyLoggingRules());
    EXPECT_FALSE(context.isInfoEnabled());
    EXPECT_FALSE(context.isDebugEnabled());
    EXPECT_FALSE(graphics.isInfoEnabled());
    EXPECT_TRUE(context.isWarningEnabled()) << "warnings still show";
    EXPECT_TRUE(graphics.isWarningEnabled());
    EXPECT_TRUE(other.isInfoEnabled()) << "other categories are left as they are";

    // Clearing the filter rules removes what ApplyLoggingRules installed, so later tests see the
    // default logging.
    QLoggingCategory::setFilterRules(QString());
    if (!personsRules.isNull())
        qputenv("QT_LOGGING_RULES", personsRules);
}

} // namespace
