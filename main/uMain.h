/*
 * Declares the main window class and the global pointer through which it is reached.
 */
#pragma once

#include "main/uBase.h"

#include <QMainWindow>

// The application's main window.
class TfmMain_TY final : public QMainWindow, public TfmBase {
    Q_OBJECT
public:
    explicit TfmMain_TY(QWidget* parent = nullptr);
};

extern TfmMain_TY* fmMain_TY;
