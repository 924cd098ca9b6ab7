#pragma once

#include "setup/SetupPage.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

// The layout shared by the target-folder, program-folder, ready and installation pages (492 by
// 348): a white header band with a bold title, a subtitle and the product's icon, a rule, the
// page's body, a rule with "Installation " over its left end, and Back, Next and Cancel at the
// bottom right. Back and Next return their results unless a page connects Next itself.
class WizardPage : public SetupPage {
    Q_OBJECT
public:
    WizardPage(TfmMainForm* host, const QString& name, const QString& title, const QString& subtitle,
               bool nextHasHandler = false);

    QPushButton* BnPrior;
    QPushButton* BnNext;
    QPushButton* BnCancel;

protected:
    // Where a page puts its controls.
    QVBoxLayout* body() const { return m_body; }
    // A label of the body that wraps nothing and keeps its text whole.
    QLabel* addLine(const QString& text);

private:
    QVBoxLayout* m_body;
};
