// OnEnter and OnExit on a shown form: raised when the focus moves between controls, whatever moved
// it, and not when the window itself comes back or a popup closes, which the class library does
// not count as entering a control.
#include "platform/vcl/Vcl.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the focus events in the order they arrive, as "enter Name" or "exit Name", so one log
// shows how events from both controls interleave.
struct FocusLog : TObject {
    void Enter(TObject* sender)
    {
        // The sender is cast to TComponent without a check, so these handlers may only be attached
        // to components; here they are only attached to the two edits.
        events.push_back(std::string("enter ") + static_cast<TComponent*>(sender)->Name().c_str());
    }
    void Exit(TObject* sender)
    {
        events.push_back(std::string("exit ") + static_cast<TComponent*>(sender)->Name().c_str());
    }
    std::vector<std::string> events;
};

TEST(Focus, EnterAndExitForEveryReasonTheFocusMovesBetweenControls)
{
    TForm form(nullptr);
    form.SetBounds(43, 31, 260, 90);
    FocusLog log;
    TEdit* first = new TEdit(&form);
    TEdit* second = new TEdit(&form);
    first->SetName("First");
    second->SetName("Second");
    first->SetBounds(8, 8, 100, 24);
    second->SetBounds(120, 8, 100, 24);
    for (TEdit* edit : {first, second}) {
        edit->SetParent(&form);
        // Both edits share one log, so each round's events must come in exactly the order of the
        // focus moves.
        edit->OnEnter = TNotifyEvent(&log, &FocusLog::Enter);
        edit->OnExit = TNotifyEvent(&log, &FocusLog::Exit);
    }
    form.Show();
    // Waiting for an active window, and then for First to hold the focus, gives every round the
    // same start: First focused.
    form.Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
    first->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->Focused(); }, 2000));

    const struct {
        Qt::FocusReason reason;
        const char* name;
        bool betweenControls;
    } reasons[] = {
        {Qt::MouseFocusReason, "mouse", true},
        {Qt::TabFocusReason, "Tab", true},
        {Qt::BacktabFocusReason, "Shift+Tab", true},
        {Qt::ShortcutFocusReason, "shortcut", true},
        {Qt::MenuBarFocusReason, "menu bar", true},
        {Qt::OtherFocusReason, "other", true},
        {Qt::ActiveWindowFocusReason, "the window activated", false},
        {Qt::PopupFocusReason, "a popup closed", false},
    };
    for (const auto& r : reasons) {
        SCOPED_TRACE(r.name);
        log.events.clear();
        // Each round moves the focus to Second and back to First with the same reason. When events
        // are raised, that logs four of them: exit First, enter Second, exit Second, enter First.
        second->Widget()->setFocus(r.reason);
        // These assertions prove the focus really moved, so an empty log for the last two reasons
        // means no events, not no move.
        ASSERT_TRUE(second->Focused());
        first->Widget()->setFocus(r.reason);
        ASSERT_TRUE(first->Focused());
        const std::vector<std::string> moved = {"exit First", "enter Second", "exit Second", "enter First"};
        // Window activation and popup closing must leave the log empty, even though the focus
        // changed controls twice.
        EXPECT_EQ(log.events, r.betweenControls ? moved : std::vector<std::string>{});
    }
}

} // namespace
