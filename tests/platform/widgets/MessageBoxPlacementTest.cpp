// Where a message box opens: in the middle of the window the person is looking at, whole on the
// screen, also when its owner is not on screen yet.
#include "platform/widgets/BoxPlacement.h"
#include "platform/widgets/MessageBox.h"
#include "tests/support/Gui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Shows boxes for real (tests answer them unattended otherwise) and answers each from a timer.
class MessageBoxPlacement : public ::testing::Test {
protected:
    void SetUp() override {
        cw::MessageBox::clearShown();
        cw::MessageBox::setUnattended(false);
    }
    void TearDown() override {
        cw::MessageBox::setUnattended(true);
        cw::MessageBox::clearShown();
    }

    // Shows a box for `owner` and gives back where it stood as it showed.
    static QRect boxGeometry(QWidget* owner) {
        QRect geometry;
        cw::test::onNextModal([&geometry](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            geometry = box->geometry();
            box->buttons().first()->click();
        });
        cw::MessageRequest request =
            cw::MessageBox::forKind(QStringLiteral("密码错误！"), 1, QString(), cw::MessageButtons::Ok);
        request.owner = owner;
        cw::MessageBox::show(request);
        (void)cw::MessageBox::shown();
        return geometry;
    }

    static std::unique_ptr<QWidget> window(const QRect& geometry) {
        auto widget = std::make_unique<QWidget>();
        widget->setGeometry(geometry);
        widget->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
        widget->activateWindow();
        return widget;
    }

    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(MessageBoxPlacement, CentredOnTheWindowInViewWhateverItsOwner) {
    const std::unique_ptr<QWidget> shown =
        window(QRect(120, 90, 560, 400)); // inside the 800 x 600 offscreen screen
    QWidget hiddenOwner;                  // a window not shown yet, such as a dialog about to open
    hiddenOwner.setGeometry(0, 0, 100, 100);
    QWidget hiddenChild(&hiddenOwner);
    struct Case {
        const char* owner;
        QWidget* widget;
    };
    const Case cases[] = {
        {"the shown window", shown.get()},
        {"a window not on screen yet", &hiddenOwner},
        {"a widget of a window not on screen yet", &hiddenChild},
        {"none", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        const QRect box = boxGeometry(c.widget);
        ASSERT_TRUE(box.isValid());
        EXPECT_LE(std::abs(box.center().x() - shown->geometry().center().x()), 1);
        EXPECT_LE(std::abs(box.center().y() - shown->geometry().center().y()), 1);
    }
}

TEST_F(MessageBoxPlacement, AWindowAtTheEdgeOfTheScreenKeepsTheBoxWhole) {
    const QRect screen = available();
    for (const QRect& where : {QRect(screen.topLeft(), QSize(80, 60)),
                               QRect(screen.bottomRight() - QPoint(79, 59), QSize(80, 60))}) {
        const std::unique_ptr<QWidget> shown = window(where);
        const QRect box = boxGeometry(shown.get());
        EXPECT_TRUE(screen.contains(box))
            << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
    }
}

// Enter answers the default button: 是, or 否 for a question whose 是 deletes or replaces data.
TEST_F(MessageBoxPlacement, EnterAnswersNoWhereYesWouldLoseData) {
    for (const bool defaultNo : {false, true}) {
        cw::test::onNextModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Return); });
        cw::MessageRequest request = cw::MessageBox::forKind(QStringLiteral("是否要删除该记录？"), 0,
                                                             QString(), cw::MessageButtons::YesNo);
        request.defaultNo = defaultNo;
        EXPECT_EQ(cw::MessageBox::show(request), defaultNo ? cw::MessageAnswer::No : cw::MessageAnswer::Yes);
    }
    (void)cw::MessageBox::shown();
}

// The title bar writes the caption and the program's name in a bold font beside the window's
// icon and buttons; a box with a short text is still wide enough for all of it.
TEST_F(MessageBoxPlacement, ABoxIsWideEnoughForItsWholeTitle) {
    const QString program = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Cashwren"));
    const struct {
        const char* caption;
        cw::MessageButtons buttons;
    } cases[] = {{"", cw::MessageButtons::Ok},
                 {"", cw::MessageButtons::YesNo},
                 {"数据库无法重新打开的详细原因", cw::MessageButtons::Ok}};
    for (const auto& c : cases) {
        const QString caption = QString::fromUtf8(c.caption);
        SCOPED_TRACE(c.caption);
        int width = 0;
        QString title;
        QFont font;
        cw::test::onNextModal([&](QWidget* modal) {
            width = modal->width();
            title = modal->windowTitle();
            font = modal->font();
            modal->close();
        });
        cw::MessageBox::show(cw::MessageBox::forKind(QStringLiteral("好"), 0, caption, c.buttons));
        (void)cw::MessageBox::shown();
        font.setBold(true);
        const int written = QFontMetrics(font).horizontalAdvance(title + QStringLiteral(" \u2014 Cashwren"));
        // Three buttons and an icon of the title bar take at least 100 pixels more.
        EXPECT_GE(width, written + 100) << title.toStdString();
    }
    QGuiApplication::setApplicationDisplayName(program);
}

TEST(BoxPlacementRule, CentresAndMovesTheLeastThatKeepsTheBoxWhole) {
    const QRect screen(0, 0, 1024, 768);
    struct Case {
        QRect over;
        QPoint expected;
    };
    const Case cases[] = {
        {QRect(100, 100, 400, 300), QPoint(200, 200)}, // centred
        {QRect(0, 0, 100, 50), QPoint(0, 0)},          // at the top-left corner
        {QRect(980, 740, 40, 20), QPoint(824, 668)},   // at the bottom-right corner
        {QRect(-500, 300, 400, 200), QPoint(0, 350)},  // partly off the screen to the left
        {QRect(0, 0, 1024, 768), QPoint(412, 334)},    // the whole screen
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cw::BoxPlacement::centred(c.over, QSize(200, 100), screen), c.expected)
            << c.over.x() << "," << c.over.y();
    }
}

} // namespace
