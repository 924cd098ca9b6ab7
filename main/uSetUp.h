#pragma once

#include "main/uBase.h"

#include <QDialog>

// The settings viewer of the navigation, grid and bank tables. Opened modally by the main window
// when the access word is typed.
class TfmSetup final : public QDialog, public TfmBase {
    Q_OBJECT
public:
    explicit TfmSetup(QWidget* parent = nullptr);
};
