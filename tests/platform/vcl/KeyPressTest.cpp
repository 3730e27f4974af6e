// Keys on a shown form: a typed character reaches the focused control's OnKeyPress; Tab and
// Shift+Tab move the focus and are never typed characters.
#include "platform/vcl/Vcl.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

namespace {

// Appends each character that reaches OnKeyPress, so typed shows every key delivered to either
// button, in order.
struct TypedKeys : TObject {
    void KeyPress(TObject*, char& key) { typed += key; }
    std::string typed;
};

TEST(KeyPress, TabMovesTheFocusAndIsNeverATypedCharacter)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    TypedKeys keys;
    TButton* first = new TButton(&form);
    TButton* second = new TButton(&form);
    first->SetBounds(8, 8, 80, 25);
    second->SetBounds(100, 8, 80, 25);
    for (TButton* button : {first, second}) {
        button->SetParent(&form);
        // Both buttons share one handler, so a Tab typed as a character on either of them would
        // show in typed.
        button->OnKeyPress = TKeyPressEvent(&keys, &TypedKeys::KeyPress);
    }
    form.Show();
    form.Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
    first->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->Focused(); }, 2000));

    // Each key goes to whichever widget holds the focus at that moment, so 'b' reaches the second
    // button only if the Tab moved the focus there.
    QTest::keyClick(QApplication::focusWidget(), 'a');
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(second->Focused());
    QTest::keyClick(QApplication::focusWidget(), 'b');
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(first->Focused());
    // "ab" means only the two letters arrived; neither Tab nor Shift+Tab reached OnKeyPress as a
    // character.
    EXPECT_EQ(keys.typed, "ab");
}

} // namespace
