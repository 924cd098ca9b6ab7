#pragma once

#include "setup/SetupPage.h"

class QPushButton;

// The welcome page: the side picture, a greeting, Next and Cancel.
class TfmWelcome final : public SetupPage {
    Q_OBJECT
public:
    explicit TfmWelcome(TfmMainForm* host);

    QPushButton* BnNext;
    QPushButton* BnCancel;

protected:
    void refresh() override;

private:
    class QLabel* lbInfo;
};
