#pragma once

#include "setup/WizardPage.h"

class QLineEdit;
class QListWidget;

// The program-folder page: the name of the applications-menu folder for the shortcuts, typed or
// picked from the folders that exist there. Next stores it; Back leaves it as it was.
class TfmSetProgramGroup final : public WizardPage {
    Q_OBJECT
public:
    explicit TfmSetProgramGroup(TfmMainForm* host);

    QLineEdit* EdtOfItem;
    QListWidget* ListBoxOfItem;

protected:
    void refresh() override;
    void done(int result) override;

private:
    void ListBoxOfItemDblClick();
};
