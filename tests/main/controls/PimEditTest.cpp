/*
 * Checks TPimEdit's keyboard filtering, Enter and arrow navigation, focus colouring, published
 * properties and password masking, using Qt Test key clicks and input-method commits. The fixture
 * builds a shown, active window for each test and focuses the edit, so navigation checks can
 * assert which neighbour got the focus. Character-class rows all reuse one edit, so each row
 * resets it first. The last two tests build their own edit with no window, since they need no
 * focus.
 */
#include "main/controls/PimEdit.h"
#include "main/controls/PimColors.h"
#include "main/controls/PimSpeedButton.h"
#include "tests/support/Gui.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window with an ordinary edit before and after the edit under test, and a speed button that
// must never take the focus.
class PimEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        // Widgets are created in the order before, edit, button, after, and that creation order
        // sets the default tab chain the navigation tests rely on.
        before = new QLineEdit(&window);
        edit = new TPimEdit(&window);
        button = new TPimSpeedButton(QStringLiteral("确定"), &window);
        after = new QLineEdit(&window);
        layout->addWidget(before);
        layout->addWidget(edit);
        layout->addWidget(button);
        layout->addWidget(after);
        window.show();
        // The window must be active before setFocus can take effect. The ASSERT stops the test
        // here rather than letting every later focus check fail for an unrelated reason.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
    }

    // Types `keys` one key at a time; '\b' is Backspace.
    void type(const QString& keys) {
        // Each character is sent as a Latin-1 char, so only ASCII keys are meaningful here.
        // Input-method text goes through commitText instead.
        for (const QChar c : keys) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(edit, Qt::Key_Backspace);
            else
                QTest::keyClick(edit, c.toLatin1());
        }
    }

    QWidget window;
    QLineEdit* before = nullptr;
    TPimEdit* edit = nullptr;
    TPimSpeedButton* button = nullptr;
    QLineEdit* after = nullptr;
};

// One table row: the class, the valid characters (empty except in tvCustom rows), the keys typed
// and the text expected afterwards.
struct ClassCase {
    TPimEdit::TTextType type;
    const char* validChars;
    const char* keys;
    const char* expected;
};

TEST_F(PimEditTest, EachCharacterClassLetsThroughOnlyItsCharacters) {
    // Worked cases: "12\b3" leaves "13" because Backspace still deletes the 2 under tvDigital.
    // "-12.5" under tvInteger keeps the minus but drops the dot, giving "-125". "1.2.3e" under
    // tvFloat keeps every dot, not just the first, and drops only the 'e'. tvCustom with no valid
    // characters types nothing, and the trailing Backspace on an empty edit leaves "".
    const ClassCase cases[] = {
        {TPimEdit::tvDigital, "", "1a2", "12"},
        {TPimEdit::tvDigital, "", "12\b3", "13"},
        {TPimEdit::tvDigital, "", "-.()Zz 9", "9"},
        {TPimEdit::tvLetter, "", "a1B-z", "aBz"},
        {TPimEdit::tvDigital_Letter, "", "a1-B_ 2", "a1B2"},
        {TPimEdit::tvPhoneCode, "", "(010)-1234", "(010)-1234"},
        {TPimEdit::tvPhoneCode, "", "+86 1.0", "8610"},
        {TPimEdit::tvInteger, "", "-12.5", "-125"},
        {TPimEdit::tvFloat, "", "-1.5", "-1.5"},
        {TPimEdit::tvFloat, "", "1.2.3e", "1.2.3"},
        {TPimEdit::tvAll, "", "A b!-.(", "A b!-.("},
        {TPimEdit::tvCustom, "ABC", "AxBCa\bC", "ABC"},
        {TPimEdit::tvCustom, "", "abc\b", ""},
    };
    for (const ClassCase& c : cases) {
        // Clearing before changing the class keeps text from one row out of the next row's result.
        edit->clear();
        edit->setTextType(c.type);
        edit->setTextValidChars(QString::fromLatin1(c.validChars));
        type(QString::fromLatin1(c.keys));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.expected))
            << "class " << int(c.type) << " keys " << c.keys;
    }
}

// Under tvDigital, Ctrl+V is swallowed whole even though the clipboard holds digits. Under tvAll
// the same shortcut pastes.
TEST_F(PimEditTest, ControlKeysAreDroppedInRestrictedClassesOnly) {
    QApplication::clipboard()->setText(QStringLiteral("99"));
    edit->setTextType(TPimEdit::tvDigital);
    edit->setText(QStringLiteral("1"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("1"));
    // Keys that type no character still edit.
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), QString());

    // Delete has already emptied the edit, so the paste leaves exactly the clipboard's "99".
    edit->setTextType(TPimEdit::tvAll);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("99"));
}

// Filtering applies only to typed keys. setText keeps "abc" under tvDigital, and paste() inserts
// at the cursor, which setText left at the end, giving "abcx-y".
TEST_F(PimEditTest, TextFromTheProgramOrPastedIsNotFiltered) {
    edit->setTextType(TPimEdit::tvDigital);
    edit->setText(QStringLiteral("abc"));
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
    QApplication::clipboard()->setText(QStringLiteral("x-y"));
    edit->paste(); // what the context menu's Paste does
    EXPECT_EQ(edit->text(), QStringLiteral("abcx-y"));
}

// Committed input-method text is filtered one character at a time, in order. "三元五角" with valid
// characters "元角" keeps 元 and 角 and drops 三 and 五.
TEST_F(PimEditTest, InputMethodTextIsFilteredCharacterByCharacter) {
    edit->setTextType(TPimEdit::tvDigital);
    cw::test::commitText(edit, QStringLiteral("1中2"));
    EXPECT_EQ(edit->text(), QStringLiteral("12"));

    edit->clear();
    edit->setTextType(TPimEdit::tvCustom);
    edit->setTextValidChars(QStringLiteral("元角"));
    cw::test::commitText(edit, QStringLiteral("三元五角"));
    EXPECT_EQ(edit->text(), QStringLiteral("元角"));

    edit->clear();
    edit->setTextType(TPimEdit::tvAll);
    cw::test::commitText(edit, QStringLiteral("现金1"));
    EXPECT_EQ(edit->text(), QStringLiteral("现金1"));
}

// Return both emits returnPressed once and moves the focus. It skips the speed button and lands on
// after. Keypad Enter behaves the same way.
TEST_F(PimEditTest, EnterMovesToTheNextTabStopWithoutBeingConsumed) {
    QSignalSpy returns(edit, &QLineEdit::returnPressed);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(after->hasFocus()) << "the speed button takes no focus";
    EXPECT_EQ(returns.count(), 1);

    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(after->hasFocus());
}

// Under tvCustom, Return is treated like any other character: without '\r' among the valid
// characters it is dropped, with no focus move and no returnPressed. Adding "\r" lets it through.
TEST_F(PimEditTest, EnterStaysWhenEnterAsTabIsOffOrEnterIsNotAValidChar) {
    edit->setEnterAsTab(false);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(edit->hasFocus());

    edit->setEnterAsTab(true);
    edit->setTextType(TPimEdit::tvCustom);
    edit->setTextValidChars(QStringLiteral("ABC"));
    QSignalSpy returns(edit, &QLineEdit::returnPressed);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(returns.count(), 0);

    edit->setTextValidChars(QStringLiteral("AB\r"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(after->hasFocus());
}

// Up and Down move to the previous and next control even with EnterAsTab off, and Shift does not
// change that.
TEST_F(PimEditTest, ArrowsMoveToThePreviousAndNextControlWhateverTheSettings) {
    edit->setEnterAsTab(false);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_TRUE(after->hasFocus());
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_TRUE(before->hasFocus());
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(after->hasFocus());
}

// The normal colours are set while the edit lacks focus, so they are what gets saved on entry and
// restored on exit.
TEST_F(PimEditTest, FocusColoursOnEntryAndBackOnExit) {
    edit->setFocusCustomColor(true);
    edit->setFocusFontColor(pim::clBlack);
    edit->setFocusBackColor(pim::clYellow);
    before->setFocus();
    edit->setFontColor(pim::clNavy);
    edit->setBackColor(pim::clWhite);

    edit->setFocus();
    EXPECT_EQ(edit->backColor(), pim::clYellow);
    EXPECT_EQ(edit->fontColor(), pim::clBlack);
    EXPECT_EQ(edit->savedBackColor(), pim::clWhite);
    EXPECT_EQ(edit->savedFontColor(), pim::clNavy);

    after->setFocus();
    EXPECT_EQ(edit->backColor(), pim::clWhite);
    EXPECT_EQ(edit->fontColor(), pim::clNavy);
}

// The default focus colour is yellow. Turning focus colouring off while the edit is focused skips
// the restore on exit, so the yellow stays.
TEST_F(PimEditTest, TurningFocusColoursOffWhileFocusedKeepsThemAfterExit) {
    before->setFocus();
    edit->setBackColor(pim::clWhite);
    edit->setFocus();
    edit->setFocusCustomColor(false);
    after->setFocus();
    EXPECT_EQ(edit->backColor(), pim::clYellow);
}

// setProperty returns true only for a declared Qt property, so the ASSERT also checks that
// Orvo_TextType is published rather than created as a dynamic property.
TEST(PimEdit, PublishesItsSixPropertiesWithTheirDefaults) {
    TPimEdit edit;
    EXPECT_EQ(edit.property("Orvo_TextType").value<TPimEdit::TTextType>(), TPimEdit::tvAll);
    EXPECT_EQ(edit.property("Orvo_TextValidChars").toString(), QString());
    EXPECT_TRUE(edit.property("Orvo_EnterAsTab").toBool());
    EXPECT_TRUE(edit.property("Orvo_FoCusCustomColor").toBool());
    EXPECT_EQ(edit.property("Orvo_FoCusFontColor").value<QColor>(), pim::clBlack);
    EXPECT_EQ(edit.property("Orvo_FoCusBackColor").value<QColor>(), pim::clYellow);
    // Before any focus change the saved back colour already equals the current one.
    EXPECT_EQ(edit.savedBackColor(), edit.backColor());

    ASSERT_TRUE(edit.setProperty("Orvo_TextType", QVariant::fromValue(TPimEdit::tvFloat)));
    EXPECT_EQ(edit.textType(), TPimEdit::tvFloat);
}

TEST(PimEdit, PasswordCharacterMasksTheText) {
    TPimEdit edit;
    edit.setPasswordChar(QLatin1Char('*'));
    edit.setText(QStringLiteral("ab c"));
    // Every character is masked, including the space, while text() still returns the real value.
    EXPECT_EQ(edit.displayText(), QStringLiteral("****"));
    EXPECT_EQ(edit.text(), QStringLiteral("ab c"));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&edit);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::EditableText);
    // The accessible Value must not reveal the real text either.
    EXPECT_FALSE(a->text(QAccessible::Value).contains(QStringLiteral("ab")));
}

} // namespace
