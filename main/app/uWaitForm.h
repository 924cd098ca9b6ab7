#pragma once

#include "main/app/uBase.h"

#include <QDialog>

class QLabel;

// The "please wait" window: created hidden at start, centred on its parent (the main window)
// and always on top when shown.
class TfmWaitForm final : public QDialog, public TfmBase {
    Q_OBJECT
public:
    explicit TfmWaitForm(QWidget* parent = nullptr);

    QLabel* lbmsg;
};

extern TfmWaitForm* fmWaitForm;
