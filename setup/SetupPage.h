#pragma once

#include <QDialog>
#include <QFont>

class QLabel;
class QPushButton;
class TfmMainForm;
struct SetupInfo;

// What a page returns to the host.
enum PageResult { prNext = 1, prCancel = 2, prBack = 4 };

// The base of the wizard's pages: a fixed-size modal window with the close box only, centred over
// the host, captioned with the setup's title whenever it is shown, when it refills itself from the
// setup record. Closing a page with Cancel (its Cancel button, Esc or the close box) does not
// close it: the host is asked to close instead, which asks whether to abort; the page stays
// unless the host goes.
class SetupPage : public QDialog {
    Q_OBJECT
public:
    SetupPage(TfmMainForm* host, const QString& name, QSize clientSize);

    // Ends a shown page because the host is closing; no question is asked.
    void endForHost();
    // "安装《AppName》AppVersion".
    QString SetupTitle() const;
    // The setup's Chinese face ("宋体" where it exists, the installed CJK face elsewhere).
    static QFont SetupFont(int pixelSize, bool bold = false);

protected:
    TfmMainForm* host() const { return m_host; }
    SetupInfo& info() const;
    // Fills the page from the setup record; called on every showing, after the caption is set.
    virtual void refresh() {}
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool endingForHost() const { return m_endingForHost; }

    // What the pages share of their looks.
    // Gives `panel` the white background of the header band and the picture pages.
    static void paintWhite(QWidget* panel);
    // The side picture of the welcome and finish pages, drawn for `size`; the caller fixes its
    // extent in the layout.
    static QLabel* sidePicture(QWidget* parent, QSize size);
    // Next, the page's default button; it ends the page with prNext unless the page connects it
    // itself (`ownHandler`).
    QPushButton* nextButton(bool ownHandler = false);
    // Cancel, never the default; it asks the host to close.
    QPushButton* cancelButton();

private:
    TfmMainForm* m_host;
    bool m_endingForHost = false;
};
