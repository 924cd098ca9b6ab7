#pragma once

#include <QString>

// What a tool bar button of the main window does, for its tooltip: told by the navigation code
// it runs, naming its caption where the caption names what it opens (the captions come from
// ToolsList and may be changed). A code without a tip of its own gives the caption.
QString ToolTipFor(int code, const QString& caption);
