#pragma once

#include "setup/WizardPage.h"

class TfmSetPath_Select;

// The target-folder page: shows the installation folder, lets the person browse for another in
// the folder chooser, and goes on only once the folder exists (it is created when missing).
class TfmSetPath final : public WizardPage {
    Q_OBJECT
public:
    explicit TfmSetPath(TfmMainForm* host);

    QLabel* lbInfo;
    QLabel* LblOfPath;
    QPushButton* BnBrowse;
    TfmSetPath_Select* fmSetPath_Select;

protected:
    void refresh() override;

private:
    void BnBrowseClick();
    void BnNextClick();
};
