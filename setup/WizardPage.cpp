/*
 * Builds the shared frame of the wizard pages in one zero-margin column. From top to bottom it
 * holds the header band, a rule, the body that subclasses fill through body() and addLine, the
 * branded rule and the button row. Only the body stretches, so the band and buttons keep their
 * sizes on the fixed page.
 */
#include "setup/WizardPage.h"

#include "setup/SetupPictures.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A sunken horizontal frame, used under the header band and beside the brand label.
QFrame* rule(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
} // namespace

WizardPage::WizardPage(TfmMainForm* host, const QString& name, const QString& title, const QString& subtitle,
                       bool nextHasHandler)
    : SetupPage(host, name, QSize(492, 348)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // No margins or spacing, so the white band reaches the edges and meets the rule.
    outer->setSpacing(0);

    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("pnlHeader"));
    band->setFixedHeight(57);
    paintWhite(band);
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(16, 6, 8, 6);
    auto* titles = new QVBoxLayout();
    auto* lblTitle = new QLabel(title, band);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(SetupFont(12, true));
    auto* lblSubtitle = new QLabel(subtitle, band);
    lblSubtitle->setObjectName(QStringLiteral("lblSubtitle"));
    // Indents the subtitle 16 pixels under the title.
    lblSubtitle->setContentsMargins(16, 0, 0, 0);
    titles->addWidget(lblTitle);
    titles->addWidget(lblSubtitle);
    bandLayout->addLayout(titles, 1);
    auto* icon = new QLabel(band);
    icon->setObjectName(QStringLiteral("imgIcon"));
    icon->setPixmap(SetupPictures::headerIcon());
    icon->setAccessibleName(QStringLiteral("图标"));
    bandLayout->addWidget(icon);
    outer->addWidget(band);
    outer->addWidget(rule(this));

    m_body = new QVBoxLayout();
    m_body->setContentsMargins(18, 12, 18, 4);
    m_body->setSpacing(6);
    // Stretch 1 gives the body all the height the fixed parts leave.
    outer->addLayout(m_body, 1);

    auto* bottom = new QHBoxLayout();
    bottom->setContentsMargins(8, 0, 8, 0);
    auto* brand = new QLabel(QStringLiteral("Installation "), this);
    // Disabled, so the brand is drawn greyed.
    brand->setEnabled(false);
    bottom->addWidget(brand);
    bottom->addWidget(rule(this), 1);
    outer->addLayout(bottom);

    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(8, 8, 12, 12);
    buttons->addStretch(1);
    BnPrior = new QPushButton(QStringLiteral("< 上一步(&B)"), this);
    BnPrior->setObjectName(QStringLiteral("BnPrior"));
    BnNext = nextButton(nextHasHandler);
    BnCancel = cancelButton();
    // None of the three becomes default on focus, so Enter keeps going to Next, which nextButton
    // made default. The shared minimum width keeps the row even.
    for (QPushButton* b : {BnPrior, BnNext, BnCancel}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(80);
    }
    buttons->addWidget(BnPrior);
    buttons->addWidget(BnNext);
    buttons->addSpacing(10);
    buttons->addWidget(BnCancel);
    outer->addLayout(buttons);

    // Back always ends with prBack; the host decides whether that page has a previous one.
    connect(BnPrior, &QPushButton::clicked, this, [this] { done(prBack); });
}

QLabel* WizardPage::addLine(const QString& text) {
    auto* label = new QLabel(text, this);
    m_body->addWidget(label);
    return label;
}
