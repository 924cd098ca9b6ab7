/*
 * Defines the main window's global pointer and sets its name, title and size.
 */
#include "main/uMain.h"

TfmMain_TY* fmMain_TY = nullptr;

TfmMain_TY::TfmMain_TY(QWidget* parent) : QMainWindow(parent), TfmBase(this) {
    setObjectName(QStringLiteral("fmMain_TY"));
    setWindowTitle(QStringLiteral("Cashwren"));
    resize(923, 603);
}
