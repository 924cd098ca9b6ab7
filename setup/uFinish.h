#pragma once

#include "setup/SetupPage.h"

class QCheckBox;
class QLabel;
class QPushButton;

// The finish page: says the product is installed and, however it is closed, starts the installed
// program and opens the read-me when their boxes are ticked, then ends the setup.
class TfmFinish final : public SetupPage {
    Q_OBJECT
public:
    explicit TfmFinish(TfmMainForm* host);

    QLabel* lbInfo;
    QCheckBox* chkbRun;
    QCheckBox* chkbReadme;
    QPushButton* BnFinish;

protected:
    void refresh() override;
    void done(int result) override;
    void reject() override;

private:
    QString readmePath() const;
};
