/*
 * Gives every wizard page its common behaviour: a fixed-size dialog whose Cancel paths all lead to
 * the host's close, and builders for the white panels, side picture and buttons the pages share.
 * m_endingForHost tells a page that the host is ending it. endForHost sets it before finishing the
 * dialog, reject then ends the page directly instead of asking the host again, and showEvent
 * clears it on each showing.
 */
#include "setup/SetupPage.h"

#include "setup/uMainForm.h"

#include "platform/widgets/ProgramFont.h"
#include "setup/SetupPictures.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

SetupPage::SetupPage(TfmMainForm* host, const QString& name, QSize clientSize)
    : QDialog(host, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint),
      m_host(host) {
    setObjectName(name);
    setFont(SetupFont(12));
    setFixedSize(clientSize);
}

// The record lives in the host, so every page reads and edits the same one.
SetupInfo& SetupPage::info() const {
    return m_host->Info;
}

QString SetupPage::SetupTitle() const {
    // With AppName "X" and AppVersion "1.0" this gives 安装《X》1.0.
    return QStringLiteral("安装《") + info().AppName.text() + QStringLiteral("》") + info().AppVersion.text();
}

QFont SetupPage::SetupFont(int pixelSize, bool bold) {
    QFont font = cw::programFont(pixelSize);
    font.setBold(bold);
    return font;
}

void SetupPage::showEvent(QShowEvent* event) {
    // The caption and refresh come before the base handler, so the page appears already filled.
    m_endingForHost = false;
    setWindowTitle(SetupTitle());
    refresh();
    QDialog::showEvent(event);
}

void SetupPage::reject() {
    // The host is already closing, so the exec simply ends with prCancel.
    if (m_endingForHost) {
        QDialog::done(prCancel);
        return;
    }
    // The host decides: its abort question either ends everything (and this page with it) or
    // leaves the person here with the page as it was.
    m_host->close();
}

void SetupPage::endForHost() {
    if (!isVisible())
        return;
    m_endingForHost = true;
    // The qualified call ends the exec without passing through a page's own done. The flag lets an
    // overriding done tell this ending apart.
    QDialog::done(0);
}

void SetupPage::paintWhite(QWidget* panel) {
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
}

QLabel* SetupPage::sidePicture(QWidget* parent, QSize size) {
    auto* picture = new QLabel(parent);
    picture->setObjectName(QStringLiteral("imgSide"));
    picture->setScaledContents(true);
    picture->setPixmap(SetupPictures::sidePicture(size));
    picture->setAccessibleName(QStringLiteral("图片"));
    return picture;
}

QPushButton* SetupPage::nextButton(bool ownHandler) {
    auto* button = new QPushButton(QStringLiteral("下一步(&N) >"), this);
    button->setObjectName(QStringLiteral("BnNext"));
    // Default, so Enter presses Next.
    button->setDefault(true);
    if (!ownHandler)
        connect(button, &QPushButton::clicked, this, [this] { done(prNext); });
    return button;
}

QPushButton* SetupPage::cancelButton() {
    auto* button = new QPushButton(QStringLiteral("取消(&C)"), this);
    button->setObjectName(QStringLiteral("BnCancel"));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, &SetupPage::reject);
    return button;
}
