// The main of every test program: one application object under the offscreen platform, message
// boxes and file dialogs in unattended mode (an unscripted one is recorded and answered, never
// left waiting), and a test fails that shows a box or a dialog it neither scripted nor read back.
#include "platform/core/Clock.h"
#include "platform/widgets/ErrorBarrier.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"

#include <gtest/gtest.h>

namespace {

class UnexpectedDialogs final : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        const QStringList boxes = cw::MessageBox::takeUnreadUnscripted();
        for (const QString& text : boxes)
            ADD_FAILURE() << "a message box nobody expected: " << text.toStdString();
        if (const int dialogs = cw::FileDialog::takeUnreadUnscripted())
            ADD_FAILURE() << dialogs << " file dialog(s) nobody expected";
        cw::Clock::unpin();
    }
};

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    cw::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cashwren"));
    cw::MessageBox::setUnattended(true);
    cw::FileDialog::setUnattended(true);
    ::testing::InitGoogleTest(&argc, argv);
    // Listeners hear the end of a test in reverse order: the check runs before the result is
    // printed, so a failure it adds shows with its test.
    ::testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedDialogs);
    return RUN_ALL_TESTS();
}
