#pragma once

#include <QString>

// The program's logging rules: the web engine's start-up report (its init parameters, the GPU
// and the graphics back end) and the graphics layer's notes stay quiet, since a person starting
// the program from a terminal has no use for them; warnings still show.
QString QuietLoggingRules();

// Sets QuietLoggingRules() unless the person asked for rules of their own with QT_LOGGING_RULES,
// which then decide alone. True when the program's rules were set. Called before the
// application object exists, so that nothing is logged before.
bool ApplyLoggingRules();
