/*
 * Builds the progress dialogs of the journal page with one common set-up: named, titled,
 * window-modal and shown only after a delay.
 */
#include "main/journal/ProgressWindow.h"

#include <QProgressDialog>

namespace {

// A step finished faster than this shows no progress window.
constexpr int kProgressDelayMs = 300;

} // namespace

std::unique_ptr<QProgressDialog> MakeProgressWindow(QWidget* owner, const QString& objectName,
                                                    const QString& caption, const QString& label,
                                                    int maximum) {
    auto progress = std::make_unique<QProgressDialog>(label, QStringLiteral("取消"), 0, maximum, owner);
    progress->setObjectName(objectName);
    progress->setWindowTitle(caption);
    progress->setAccessibleName(caption);
    // Window-modal blocks only the owner's window, not the rest of the program.
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(kProgressDelayMs);
    // The delay before showing is measured from this first value.
    progress->setValue(0);
    return progress;
}
