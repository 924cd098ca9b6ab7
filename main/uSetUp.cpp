/*
 * Gives the settings dialog its name, title, starting size and a resize grip.
 */
#include "main/uSetUp.h"

TfmSetup::TfmSetup(QWidget* parent) : QDialog(parent), TfmBase(this) {
    setObjectName(QStringLiteral("fmSetup"));
    setWindowTitle(QStringLiteral("参数设置"));
    resize(640, 425);
    setSizeGripEnabled(true);
}
