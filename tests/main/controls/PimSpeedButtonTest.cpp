/*
 * Renders TPimSpeedButton to images and counts pixels by colour to check the caption colour, the
 * latched fill, hover frames and fills, and how the hover style setter picks colours. Hover is
 * simulated by sending enter and leave events directly, so these tests need no shown window. Only
 * the focus test builds an active window, because a click can only be shown not to steal focus
 * from a focused edit.
 */
#include "main/controls/PimSpeedButton.h"
#include "main/controls/PimColors.h"

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Counts the pixels of `image` for which `match` holds.
template <typename Match> int countPixels(const QImage& image, Match match) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += match(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

bool reddish(const QColor& c) {
    // reddish and dark cannot both match, since one needs red above 150 and the other below 90.
    // Anti-aliased pixels in between count as neither.
    return c.red() > 150 && c.green() < 90 && c.blue() < 90;
}
bool dark(const QColor& c) {
    return c.red() < 90 && c.green() < 90 && c.blue() < 90;
}

QImage picture(QWidget* widget) {
    // Converting to RGB32 makes every pixel opaque, so exact comparisons with the pim colours do
    // not depend on the grab's alpha.
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void enter(QWidget* widget) {
    // The enter point (2,2) lies inside the 60x24 button, so it counts as the mouse entering it.
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(widget, &event);
}

void leave(QWidget* widget) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

class PimSpeedButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        button.setText(QStringLiteral("OK"));
        button.setFlat(true);
        // The fixed 60x24 size makes the "more than half the pixels" thresholds refer to a known
        // area.
        button.resize(60, 24);
    }
    TPimSpeedButton button;
};

// The red palette sets both text roles, yet no reddish pixel appears while dark caption pixels do,
// so the caption colour ignores the palette.
TEST_F(PimSpeedButtonTest, CaptionIsBlackWhateverColourTheWindowGivesIt) {
    QPalette red = button.palette();
    red.setColor(QPalette::ButtonText, pim::clRed);
    red.setColor(QPalette::WindowText, pim::clRed);
    button.setPalette(red);
    const QImage image = picture(&button);
    EXPECT_EQ(countPixels(image, reddish), 0);
    EXPECT_GT(countPixels(image, dark), 0);
}

// A checked button is mostly sky blue with a red caption and no dark pixels. Unchecking removes
// every sky-blue pixel.
TEST_F(PimSpeedButtonTest, LatchedButtonHasARedCaptionOnSkyBlue) {
    button.setCheckable(true);
    button.setChecked(true);
    const QImage image = picture(&button);
    const int skyBlue = countPixels(image, [](const QColor& c) { return c == pim::clSkyBlue; });
    EXPECT_GT(skyBlue, image.width() * image.height() / 2);
    EXPECT_GT(countPixels(image, reddish), 0);
    EXPECT_EQ(countPixels(image, dark), 0);

    button.setChecked(false);
    EXPECT_EQ(countPixels(picture(&button), [](const QColor& c) { return c == pim::clSkyBlue; }), 0);
}

// Each style choice overwrites the hover colour: ssNone leaves the navy set earlier, ssBorder sets
// green, and ssAll sets blue and makes the button flat again.
TEST_F(PimSpeedButtonTest, StyleSetterChoosesTheHoverColour) {
    button.setMouseEnterColor(pim::clNavy);
    button.setMouseEnterStyle(TPimSpeedButton::ssNone);
    EXPECT_EQ(button.mouseEnterColor(), pim::clNavy);
    button.setMouseEnterStyle(TPimSpeedButton::ssBorder);
    EXPECT_EQ(button.mouseEnterColor(), pim::clGreen);
    button.setFlat(false);
    button.setMouseEnterStyle(TPimSpeedButton::ssAll);
    EXPECT_EQ(button.mouseEnterColor(), pim::clBlue);
    EXPECT_TRUE(button.isFlat());
    // A colour set after the style stays.
    ASSERT_TRUE(button.setProperty("Orvo_MouseEnterColor", QColor(pim::clRed)));
    EXPECT_EQ(button.property("Orvo_MouseEnterColor").value<QColor>(), pim::clRed);
    EXPECT_EQ(button.property("Orvo_MouseEnterStyle").value<TPimSpeedButton::TShowStyle>(),
              TPimSpeedButton::ssAll);
}

// While hovered and enabled, the frame reaches both corners and the top middle. Leaving removes
// it, and a disabled button ignores the enter event.
TEST_F(PimSpeedButtonTest, BorderHoverDrawsAFrameInTheHoverColourWhileEnabled) {
    button.setMouseEnterStyle(TPimSpeedButton::ssBorder);
    enter(&button);
    QImage image = picture(&button);
    EXPECT_EQ(image.pixelColor(0, 0), pim::clGreen);
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), pim::clGreen);
    EXPECT_EQ(image.pixelColor(image.width() / 2, 0), pim::clGreen);

    leave(&button);
    EXPECT_NE(picture(&button).pixelColor(0, 0), pim::clGreen);

    button.setEnabled(false);
    enter(&button);
    EXPECT_NE(picture(&button).pixelColor(0, 0), pim::clGreen);
}

// No yellow shows before the mouse enters. Hovering fills more than half the face with yellow
// while the caption stays dark, and leaving clears it.
TEST_F(PimSpeedButtonTest, AllHoverFillsTheFaceWithTheHoverColour) {
    button.setMouseEnterStyle(TPimSpeedButton::ssAll);
    button.setMouseEnterColor(pim::clYellow);
    const auto yellow = [](const QColor& c) { return c == pim::clYellow; };
    EXPECT_EQ(countPixels(picture(&button), yellow), 0);
    enter(&button);
    const QImage image = picture(&button);
    EXPECT_GT(countPixels(image, yellow), image.width() * image.height() / 2);
    EXPECT_GT(countPixels(image, dark), 0) << "the caption stays black";
    leave(&button);
    EXPECT_EQ(countPixels(picture(&button), yellow), 0);
}

TEST(PimSpeedButton, NeverTakesTheFocusAndIsNamedByItsCaption) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit(&window);
    auto* button = new TPimSpeedButton(QStringLiteral("登录"), &window);
    layout->addWidget(edit);
    layout->addWidget(button);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    int clicks = 0;
    // The click must register exactly once while the focus stays on the edit.
    QObject::connect(button, &QToolButton::clicked, [&] { ++clicks; });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(edit->hasFocus());

    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Button);
    // The accessible name comes from the caption text.
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("登录"));
}

} // namespace
