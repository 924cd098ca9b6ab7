#pragma once

#include "main/uBase.h"

#include <QDialog>

// The reminder pop-up of today's events; created hidden at start.
class TfmNoteTx final : public QDialog, public TfmBase {
    Q_OBJECT
public:
    explicit TfmNoteTx(QWidget* parent = nullptr);
};

extern TfmNoteTx* fmNoteTx;
