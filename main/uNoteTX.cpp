/*
 * Defines the reminder dialog's global pointer and sets its name and title.
 */
#include "main/uNoteTX.h"

TfmNoteTx* fmNoteTx = nullptr;

TfmNoteTx::TfmNoteTx(QWidget* parent) : QDialog(parent), TfmBase(this) {
    setObjectName(QStringLiteral("fmNoteTx"));
    setWindowTitle(QStringLiteral("事件提醒"));
}
