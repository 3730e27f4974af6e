// The panel's mouse, cursor, hint, popup menu and drags, driven by real input over its GL window
// (through the X server, or through the X server a Wayland compositor runs on), and its inherited
// properties and events through a form file.
#include "PanelFixture.h"
#include "platform/vcl/classes/TextCodec.h"
#include "tests/support/FakeInput.h"
#include "tests/support/qt/CompositorScene.h"

#include <QApplication>
#include <QMenu>
#include <QStyleHints>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

using namespace openglpanel::vcl;

namespace {

std::string ButtonName(TMouseButton button)
{
    return button == mbLeft ? "L" : button == mbRight ? "R" : "M";
}

std::string ShiftText(TShiftState shift)
{
    static const char* const names[] = {"Shift", "Alt", "Ctrl", "Left", "Right", "Middle", "Double"};
    std::string text = "[";
    for (int flag = ssShift; flag <= ssDouble; ++flag) {
        if (shift.Contains(static_cast<TShiftStateFlag>(flag))) {
            text += text.size() > 1 ? " " : "";
            text += names[flag];
        }
    }
    return text + "]";
}

std::string NameOf(TObject* object)
{
    auto* component = dynamic_cast<TComponent*>(object);
    return component == nullptr ? "nil" : component->Name().str();
}

// Every mouse, focus and drag event as a line of text, in the order raised.
class InputLog : public TObject {
public:
    void Down(TObject*, TMouseButton b, TShiftState s, int x, int y)
    {
        Add("down " + ButtonName(b) + " " + ShiftText(s) + " " + Point(x, y));
        if (throwOnDown) {
            throw Exception("panne du gestionnaire");
        }
    }
    void Up(TObject*, TMouseButton b, TShiftState s, int x, int y)
    {
        Add("up " + ButtonName(b) + " " + ShiftText(s) + " " + Point(x, y));
    }
    void Move(TObject*, TShiftState s, int x, int y) { moves.push_back(ShiftText(s) + " " + Point(x, y)); }
    void Click(TObject* sender) { Add("click " + NameOf(sender)); }
    void DblClick(TObject*) { Add("dblclick"); }
    void Enter(TObject* sender) { Add("enter " + NameOf(sender)); }
    void Exit(TObject* sender) { Add("exit " + NameOf(sender)); }
    void StartDrag(TObject* sender, TDragObject*&) { Add("startdrag " + NameOf(sender)); }
    void DragOver(TObject* sender, TObject* source, int, int, TDragState state, bool& accept)
    {
        static const char* const states[] = {"enter", "leave", "move"};
        const std::string line =
            "dragover " + NameOf(sender) + " " + states[state] + " from " + NameOf(source);
        if (events.empty() || events.back() != line) { // moves come as often as the pointer reports
            Add(line);
        }
        accept = acceptDrops;
    }
    void DragDrop(TObject* sender, TObject* source, int x, int y)
    {
        Add("dragdrop " + NameOf(sender) + " from " + NameOf(source) + " " + Point(x, y));
    }
    void EndDrag(TObject* sender, TObject* target, int x, int y)
    {
        Add("enddrag " + NameOf(sender) + " on " + NameOf(target));
        endedAt = Point(x, y);
    }
    void Popup(TObject*) { Add("popup"); }

    void Add(const std::string& line) { events.push_back(line); }
    static std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

    std::vector<std::string> events;
    std::vector<std::string> moves;
    std::string endedAt;
    bool throwOnDown = false;
    bool acceptDrops = true;
};

// A form of panels and a plain panel beside them, shown on the test screen, with every handler
// of the panel logged; the pointer is driven with XTest.
class PanelMouseTest : public PanelTest {
protected:
    void SetUp() override
    {
        if (OnWayland() && std::getenv("BATEAU_SEAT_DISPLAY") == nullptr) {
            GTEST_SKIP() << "real pointer input needs a seat, which weston's headless compositor lacks "
                            "(WESTON_SEAT=x11 gives one)";
        }
        PanelTest::SetUp();
        // A press too soon after the previous test's would make a double click.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        panel = AddPanel(events);
        panel->SetName("GL");
        panel->OnMouseDown = TMouseEvent(&log, &InputLog::Down);
        panel->OnMouseUp = TMouseEvent(&log, &InputLog::Up);
        panel->OnMouseMove = TMouseMoveEvent(&log, &InputLog::Move);
        panel->OnClick = TNotifyEvent(&log, &InputLog::Click);
        panel->OnDblClick = TNotifyEvent(&log, &InputLog::DblClick);
        other = new TPanel(form);
        other->SetName("Other");
        other->SetBounds(170, 0, 140, 120);
        other->SetParent(form);
        // Away from the screen's corner: the panel's pixels and the screen's differ, and a pixel
        // before the panel's left edge is on the screen.
        form->SetBounds(100, 80, 320, 240);
        ShowForm();
        scale = form->Widget()->devicePixelRatioF();
        if (OnWayland()) {
            // The compositor places the window, in its logical pixels; the toolkit does not know
            // where. Its X server counts the output's pixels, from the window's origin.
            const QRect place = CompositorPlaceOfFirstSubsurface(QSize(160, 120) / scale);
            ASSERT_FALSE(place.isEmpty()) << "the compositor does not show the panel's surface";
            panelOnTheSeat = QPointF(place.topLeft()) * scale;
        } else {
            panelOnTheSeat = OnScreen(panel, 0, 0) * scale;
            ASSERT_EQ(panelOnTheSeat, QPointF(100, 80));
        }
    }
    void TearDown() override
    {
        if (panel == nullptr) { // skipped before anything was made
            return;
        }
        fake_input::Release(fake_input::Left);
        fake_input::Release(fake_input::Right);
        QTest::qWait(20);
        PanelTest::TearDown();
    }

    // A Wayland compositor activates a window itself (weston: a new one); only an X client asks.
    void Activate()
    {
        form->Widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->Widget()->isActiveWindow(); }, 5000));
    }
    // (x, y) in the control's pixels, as a point on the screen as the toolkit counts it.
    QPointF OnScreen(TControl* control, int x, int y) const
    {
        return control->Widget()->mapToGlobal(QPointF(x, y) / scale);
    }
    // (x, y) in the panel's pixels, as a point of another control's pixels.
    QPoint InPanel(TControl* control, int x, int y) const
    {
        return ((OnScreen(control, x, y) - OnScreen(panel, 0, 0)) * scale).toPoint();
    }
    // Moves the pointer to a point of the screen as the toolkit counts it.
    void PointAt(QPointF onScreen)
    {
        const QPoint at = (panelOnTheSeat + (onScreen - OnScreen(panel, 0, 0)) * scale).toPoint();
        fake_input::MoveTo(at.x(), at.y());
        QTest::qWait(10);
    }
    void PointAt(TControl* control, int x, int y) { PointAt(OnScreen(control, x, y)); }
    void Click(fake_input::Button button)
    {
        fake_input::Press(button);
        fake_input::Release(button);
    }
    // Lets the toolkit take in what the server sent until the log holds count events.
    bool WaitForEvents(std::size_t count)
    {
        return QTest::qWaitFor([&] { return log.events.size() >= count; }, 3000);
    }

    EventLog events;
    InputLog log;
    // The device pixels per toolkit pixel, and the panel's origin on the X server whose pointer
    // the test drives: the test's own server, or the one a Wayland compositor runs on.
    double scale = 1;
    QPointF panelOnTheSeat;
    TOpenGLPanel* panel = nullptr;
    TPanel* other = nullptr;
};

TEST_F(PanelMouseTest, TheGlWindowPassesThePointerToThePanel)
{
    ASSERT_NE(panel->Handle(), nullptr);
    ASSERT_NE(WindowPixel(*panel).size(), 0u); // the GL window is there, under the pointer
    PointAt(panel, 30, 40);
    Click(fake_input::Left);
    ASSERT_TRUE(WaitForEvents(3));
    EXPECT_EQ(log.events, (std::vector<std::string>{"down L [Left] 30,40", "click GL", "up L [] 30,40"}));
}

struct ButtonCase {
    const char* name;
    fake_input::Button button;
    const char* key; // held during the click, or null
    std::vector<std::string> expected;
};

class PanelMouseButtons : public PanelMouseTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(PanelMouseButtons, RaiseDownAndUpWithTheButtonTheKeysAndThePanelPixels)
{
    const ButtonCase& c = GetParam();
    PointAt(panel, 100, 7);
    if (c.key != nullptr) {
        fake_input::Key(c.key, true);
    }
    Click(c.button);
    if (c.key != nullptr) {
        fake_input::Key(c.key, false);
    }
    ASSERT_TRUE(WaitForEvents(c.expected.size()));
    QTest::qWait(50); // nothing more follows
    EXPECT_EQ(log.events, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PanelMouseButtons,
    testing::Values(
        ButtonCase{"Right", fake_input::Right, nullptr, {"down R [Right] 100,7", "up R [] 100,7"}},
        ButtonCase{"Middle", fake_input::Middle, nullptr, {"down M [Middle] 100,7", "up M [] 100,7"}},
        ButtonCase{"ShiftLeft",
                   fake_input::Left,
                   "Shift_L",
                   {"down L [Shift Left] 100,7", "click GL", "up L [Shift] 100,7"}},
        ButtonCase{
            "CtrlRight", fake_input::Right, "Control_L", {"down R [Ctrl Right] 100,7", "up R [Ctrl] 100,7"}},
        ButtonCase{
            "AltMiddle", fake_input::Middle, "Alt_L", {"down M [Alt Middle] 100,7", "up M [Alt] 100,7"}}),
    [](const testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST_F(PanelMouseTest, MovesReportThePositionAndTheButtonsHeld)
{
    PointAt(panel, 10, 10);
    PointAt(panel, 50, 60);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.moves.empty() && log.moves.back() == "[] 50,60"; }, 3000));
    fake_input::Press(fake_input::Left);
    PointAt(panel, 70, 80);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.moves.back() == "[Left] 70,80"; }, 3000));
    fake_input::Release(fake_input::Left);
    ASSERT_TRUE(WaitForEvents(3));
}

// The class library's order: down, click, up for the first click; the second raises the double
// click, a down with ssDouble and an up, and no click of its own.
TEST_F(PanelMouseTest, ADoubleClickComesInTheClassLibrarysOrder)
{
    PointAt(panel, 20, 30);
    Click(fake_input::Left);
    Click(fake_input::Left);
    ASSERT_TRUE(WaitForEvents(6));
    QTest::qWait(50);
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"down L [Left] 20,30", "click GL", "up L [] 20,30", "dblclick",
                                        "down L [Left Double] 20,30", "up L [] 20,30"}));
}

TEST_F(PanelMouseTest, AReleaseAwayFromThePanelIsNoClick)
{
    PointAt(panel, 20, 30);
    fake_input::Press(fake_input::Left);
    PointAt(other, 40, 40);
    fake_input::Release(fake_input::Left);
    ASSERT_TRUE(WaitForEvents(2));
    QTest::qWait(50);
    // The panel keeps the pointer while the button is held, so the release is its own.
    const QPoint away = InPanel(other, 40, 40);
    EXPECT_EQ(log.events, (std::vector<std::string>{"down L [Left] 20,30",
                                                    "up L [] " + InputLog::Point(away.x(), away.y())}));
}

// The click is the left button's, released inside the panel: its last pixel counts, one past an
// edge does not (the panel holds the pointer while the button is down, so the release is its own).
struct ReleaseCase {
    const char* name;
    int x, y; // where the release is, in the panel's pixels; 160 x 120 is the panel's size
    bool clicks;
};

void PrintTo(const ReleaseCase& c, std::ostream* out)
{
    *out << c.name;
}

class PanelMouseRelease : public PanelMouseTest, public testing::WithParamInterface<ReleaseCase> {};

TEST_P(PanelMouseRelease, ClicksOnlyInsideThePanel)
{
    const ReleaseCase& c = GetParam();
    ASSERT_EQ(panel->Width(), 160);
    ASSERT_EQ(panel->Height(), 120);
    PointAt(panel, 20, 30);
    fake_input::Press(fake_input::Left);
    ASSERT_TRUE(WaitForEvents(1));
    PointAt(panel, c.x, c.y);
    fake_input::Release(fake_input::Left);
    const std::string up = "up L [] " + InputLog::Point(c.x, c.y);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.events.empty() && log.events.back() == up; }, 3000))
        << testing::PrintToString(log.events);
    const std::vector<std::string> clicked = {"down L [Left] 20,30", "click GL", up};
    const std::vector<std::string> notClicked = {"down L [Left] 20,30", up};
    EXPECT_EQ(log.events, c.clicks ? clicked : notClicked);
}

INSTANTIATE_TEST_SUITE_P(Places, PanelMouseRelease,
                         testing::Values(ReleaseCase{"FirstPixel", 0, 0, true},
                                         ReleaseCase{"LastPixel", 159, 119, true},
                                         ReleaseCase{"OnePastTheRightEdge", 160, 60, false},
                                         ReleaseCase{"OnePastTheBottomEdge", 80, 120, false},
                                         ReleaseCase{"OneBeforeTheLeftEdge", -1, 60, false}),
                         [](const testing::TestParamInfo<ReleaseCase>& info) {
                             return std::string(info.param.name);
                         });

// A pending drag starts once the pointer has moved five pixels along either axis from the press.
struct ThresholdCase {
    const char* name;
    int dx, dy;
    bool starts;
};

void PrintTo(const ThresholdCase& c, std::ostream* out)
{
    *out << c.name;
}

class PanelDragThreshold : public PanelMouseTest, public testing::WithParamInterface<ThresholdCase> {};

TEST_P(PanelDragThreshold, StartsAtFivePixelsAlongEitherAxis)
{
    const ThresholdCase& c = GetParam();
    panel->OnDragOver = TDragOverEvent(&log, &InputLog::DragOver);
    panel->OnEndDrag = TEndDragEvent(&log, &InputLog::EndDrag);
    PointAt(panel, 60, 60);
    fake_input::Press(fake_input::Left);
    ASSERT_TRUE(WaitForEvents(1));
    panel->BeginDrag(false);
    PointAt(panel, 60 + c.dx, 60 + c.dy);
    QTest::qWait(50);
    fake_input::Release(fake_input::Left);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->Dragging(); }, 3000));
    const bool started =
        std::find(log.events.begin(), log.events.end(), "dragover GL enter from GL") != log.events.end();
    EXPECT_EQ(started, c.starts) << testing::PrintToString(log.events);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, PanelDragThreshold,
    testing::Values(ThresholdCase{"FourAcross", 4, 0, false}, ThresholdCase{"FiveAcross", 5, 0, true},
                    ThresholdCase{"FourDown", 0, 4, false}, ThresholdCase{"FiveDown", 0, 5, true}),
    [](const testing::TestParamInfo<ThresholdCase>& info) { return std::string(info.param.name); });

// DragMode dmAutomatic belongs to the left button: the others still press and release.
TEST_F(PanelMouseTest, AnAutomaticDragIsTheLeftButtonsOnly)
{
    panel->SetDragMode(dmAutomatic);
    panel->OnStartDrag = TStartDragEvent(&log, &InputLog::StartDrag);
    PointAt(panel, 40, 50);
    Click(fake_input::Right);
    ASSERT_TRUE(WaitForEvents(2));
    QTest::qWait(50);
    EXPECT_FALSE(panel->Dragging());
    EXPECT_EQ(log.events, (std::vector<std::string>{"down R [Right] 40,50", "up R [] 40,50"}));
}

TEST_F(PanelMouseTest, AnExceptionFromAHandlerIsShownAndTheProgramGoesOn)
{
    log.throwOnDown = true;
    PointAt(panel, 20, 30);
    Click(fake_input::Left);
    ASSERT_TRUE(WaitForEvents(3));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"panne du gestionnaire"});
    log.throwOnDown = false;
    log.events.clear();
    PointAt(panel, 60, 30);
    Click(fake_input::Right);
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_EQ(log.events, (std::vector<std::string>{"down R [Right] 60,30", "up R [] 60,30"}));
}

TEST_F(PanelMouseTest, TheCursorIsTheDesktopsCursorOfTheSameMeaning)
{
    EXPECT_FALSE(panel->Widget()->testAttribute(Qt::WA_SetCursor)); // crDefault: the form's
    const std::pair<TCursor, Qt::CursorShape> cases[] = {
        {crHandPoint, Qt::PointingHandCursor}, {crCross, Qt::CrossCursor}, {crIBeam, Qt::IBeamCursor},
        {crHourGlass, Qt::WaitCursor},         {crNone, Qt::BlankCursor},  {crSizeWE, Qt::SizeHorCursor}};
    for (const auto& [cursor, shape] : cases) {
        panel->SetCursor(cursor);
        EXPECT_EQ(panel->Widget()->cursor().shape(), shape) << CursorName(cursor);
    }
    panel->SetCursor(crDefault);
    EXPECT_FALSE(panel->Widget()->testAttribute(Qt::WA_SetCursor));
}

TEST_F(PanelMouseTest, TheHintShowsAsATooltipOverTheViewOnlyWithShowHint)
{
    panel->SetHint("Faites tourner la vue|Glissez avec le bouton gauche");
    EXPECT_TRUE(panel->Widget()->toolTip().isEmpty()); // ShowHint follows the form's, false
    panel->SetShowHint(true);
    EXPECT_FALSE(panel->ParentShowHint());
    Activate(); // tooltips show over the active window
    PointAt(panel, 40, 40);
    PointAt(panel, 42, 41);
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000));
    EXPECT_EQ(QToolTip::text(), QString("Faites tourner la vue"));
    QToolTip::hideText();

    // Following the parent again takes the form's ShowHint, and changes with it.
    panel->SetParentShowHint(true);
    EXPECT_FALSE(panel->ShowHint());
    form->SetShowHint(true);
    EXPECT_TRUE(panel->ShowHint());
    EXPECT_EQ(panel->Widget()->toolTip(), QString("Faites tourner la vue"));
}

TEST_F(PanelMouseTest, ARightClickOpensThePopupMenuAndAnItemRaisesItsOnClick)
{
    auto* menu = new TPopupMenu(form);
    menu->SetName("Menu");
    menu->OnPopup = TNotifyEvent(&log, &InputLog::Popup);
    const char* captions[] = {"&Réinitialiser la vue", "-", "Désactivé", "Coché"};
    std::vector<TMenuItem*> items;
    for (const char* caption : captions) {
        auto* item = new TMenuItem(form);
        item->SetName(("Item" + std::to_string(items.size())).c_str());
        item->SetCaption(FromQString(QString::fromUtf8(caption)));
        item->OnClick = TNotifyEvent(&log, &InputLog::Click);
        menu->Items()->Add(item);
        items.push_back(item);
    }
    items[2]->SetEnabled(false);
    items[3]->SetChecked(true);
    panel->SetPopupMenu(menu);

    PointAt(panel, 50, 50);
    Click(fake_input::Right);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 3000));
    ASSERT_TRUE(WaitForEvents(3));
    EXPECT_EQ(log.events, (std::vector<std::string>{"down R [Right] 50,50", "popup", "up R [] 50,50"}));
    EXPECT_EQ(menu->PopupComponent(), panel);
    auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(shown, nullptr);
    EXPECT_LE((shown->geometry().topLeft() - OnScreen(panel, 50, 50).toPoint()).manhattanLength(), 2)
        << "under the pointer";
    const QList<QAction*> actions = shown->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), QString::fromUtf8("&Réinitialiser la vue"));
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_FALSE(actions[2]->isEnabled());
    EXPECT_TRUE(actions[3]->isChecked());

    // Chosen with the pointer, as a user does.
    log.events.clear();
    PointAt(shown->mapToGlobal(shown->actionGeometry(actions[0]).center()));
    QTest::qWait(40);
    Click(fake_input::Left);
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(log.events, std::vector<std::string>{"click Item0"});
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 3000));

    // A menu that goes is no longer the panel's.
    delete menu;
    EXPECT_EQ(panel->PopupMenu(), nullptr);
}

// dmAutomatic: the left button starts a drag instead of raising OnMouseDown; the other panel
// hears the drag enter, move and leave, takes the drop, and the panel hears the end.
TEST_F(PanelMouseTest, ADragFromThePanelToAnotherControlRaisesEachDragEvent)
{
    panel->SetDragMode(dmAutomatic);
    panel->SetDragCursor(crMultiDrag);
    panel->OnStartDrag = TStartDragEvent(&log, &InputLog::StartDrag);
    panel->OnEndDrag = TEndDragEvent(&log, &InputLog::EndDrag);
    other->OnDragOver = TDragOverEvent(&log, &InputLog::DragOver);
    other->OnDragDrop = TDragDropEvent(&log, &InputLog::DragDrop);

    PointAt(panel, 20, 20);
    fake_input::Press(fake_input::Left);
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_TRUE(panel->Dragging());
    PointAt(panel, 40, 20); // past the threshold, over the panel, which takes no drops
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::overrideCursor() != nullptr; }, 3000));
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    PointAt(other, 30, 30);
    ASSERT_TRUE(WaitForEvents(2));
    PointAt(other, 35, 30);
    ASSERT_TRUE(WaitForEvents(3)) << testing::PrintToString(log.events);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::DragCopyCursor); // the panel's DragCursor
    fake_input::Release(fake_input::Left);
    ASSERT_TRUE(WaitForEvents(6));
    EXPECT_FALSE(panel->Dragging());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"startdrag GL", "dragover Other enter from GL",
                                        "dragover Other move from GL", "dragover Other leave from GL",
                                        "dragdrop Other from GL 35,30", "enddrag GL on Other"}));
}

TEST_F(PanelMouseTest, ADragThatNoControlAcceptsEndsOnNone)
{
    log.acceptDrops = false;
    panel->OnStartDrag = TStartDragEvent(&log, &InputLog::StartDrag);
    panel->OnEndDrag = TEndDragEvent(&log, &InputLog::EndDrag);
    other->OnDragOver = TDragOverEvent(&log, &InputLog::DragOver);
    other->OnDragDrop = TDragDropEvent(&log, &InputLog::DragDrop);

    PointAt(panel, 20, 20);
    fake_input::Press(fake_input::Left);
    ASSERT_TRUE(WaitForEvents(1));
    panel->BeginDrag(true); // from OnMouseDown's place, as a program does with dmManual
    PointAt(other, 30, 30);
    ASSERT_TRUE(WaitForEvents(3));
    fake_input::Release(fake_input::Left);
    ASSERT_TRUE(WaitForEvents(5));
    QTest::qWait(50);
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"down L [Left] 20,20", "startdrag GL", "dragover Other enter from GL",
                                        "dragover Other leave from GL", "enddrag GL on nil"}));
}

// A drag the program begins and ends itself, the pointer away from its windows by then, ends where
// the pointer is, not where the panel last saw it.
TEST_F(PanelMouseTest, ADragTheProgramEndsEndsWhereThePointerIsNow)
{
    if (OnWayland()) {
        GTEST_SKIP() << "a Wayland client is not told where the pointer is away from its windows";
    }
    panel->OnEndDrag = TEndDragEvent(&log, &InputLog::EndDrag);
    PointAt(panel, 20, 30);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.moves.empty(); }, 3000));
    PointAt(panel, -100, -70); // off the form, which is at (100, 80)
    QTest::qWait(50);
    panel->BeginDrag(false);
    panel->EndDrag(false);
    EXPECT_EQ(log.endedAt, "-100,-70");
}

TEST_F(PanelMouseTest, EnterAndExitFollowTheFocus)
{
    auto* edit = new TEdit(form);
    edit->SetName("Edit");
    edit->SetBounds(170, 130, 100, 24);
    edit->SetParent(form);
    panel->OnEnter = TNotifyEvent(&log, &InputLog::Enter);
    panel->OnExit = TNotifyEvent(&log, &InputLog::Exit);
    panel->SetTabStop(true);
    Activate();
    edit->SetFocus();
    QTest::qWait(20);
    log.events.clear();
    panel->SetFocus();
    ASSERT_TRUE(WaitForEvents(1));
    edit->SetFocus();
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter GL", "exit GL"}));
}

} // namespace
