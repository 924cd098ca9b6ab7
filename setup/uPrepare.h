#pragma once

#include "setup/WizardPage.h"

// The ready page: says what will be installed and how to go on, back or out.
class TfmPrepare final : public WizardPage {
    Q_OBJECT
public:
    explicit TfmPrepare(TfmMainForm* host);

    QLabel* lbInfo;

protected:
    void refresh() override;
};
