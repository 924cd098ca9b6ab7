#pragma once

#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

// The progress window of the journal page's long steps (an export, reading or writing a
// statement): window-modal over `owner`, so the page cannot change under the step while setValue
// lets the program paint and answer; with a 取消 button; shown only once the step has taken a
// noticeable time, so a quick one shows nothing at all. `maximum` 0 shows a busy bar.
std::unique_ptr<QProgressDialog> MakeProgressWindow(QWidget* owner, const QString& objectName,
                                                    const QString& caption, const QString& label,
                                                    int maximum);
