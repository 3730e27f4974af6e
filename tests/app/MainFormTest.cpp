#include "platform/winapi/TestSeam.h"
#include "tests/app/CaptionFit.h"
#include "tests/app/FormProbe.h"
#include "tests/support/FakeInput.h"
#include "tests/support/WindowPixel.h"

#include <QApplication>
#include <QSlider>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace openglpanel::winapi;

namespace {

using P = TForm1Probe;

// The real main form, made as the program makes it, shown and active.
class MainForm : public testing::Test {
protected:
    void SetUp() override
    {
        Application->SetTitle("Bateau \xE0 voile");
        Application->CreateForm(Form1);
        form = Form1;
    }
    void TearDown() override
    {
        delete form;
        Form1 = nullptr;
        test_seam::TakeMessageBoxes();
    }
    // Shows the window and waits until it has the keyboard.
    void ShowActive()
    {
        form->Show();
        QWidget* window = form->Widget();
        window->activateWindow();
        // A Wayland compositor activates a window itself, when it has a seat (weston: a new one);
        // only an X client asks.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->isActiveWindow(); }, 5000));
        QApplication::processEvents();
    }
    void StopTimers()
    {
        form->TimerdT->SetEnabled(false);
        form->TimerAffichage->SetEnabled(false);
    }
    void DisplayTick() { form->TimerAffichage->OnTimer(form->TimerAffichage); }
    std::string Text(TEdit* box) { return box->Text().c_str(); }

    TForm1* form = nullptr;
};

TEST_F(MainForm, IsBuiltFromItsStoredLayout)
{
    EXPECT_STREQ(form->Caption().c_str(), "Simulation d'un bateau");
    EXPECT_EQ(form->WindowState(), wsMaximized);
    EXPECT_EQ(QCoreApplication::applicationName(), QString::fromUtf8("Bateau à voile"));

    struct Place {
        TControl* control;
        int left, top, width, height;
    };
    const Place places[] = {
        {form->ButtonStart, 72, 8, 89, 25},  {form->TrackBar5, 40, 32, 150, 45},
        {form->Edit7, 48, 72, 121, 21},      {form->Edit8, 48, 104, 121, 21},
        {form->Edit3, 64, 144, 121, 21},     {form->Edit4, 64, 176, 121, 21},
        {form->Edit2, 64, 240, 121, 21},     {form->Edit6, 64, 208, 121, 21},
        {form->Edit5, 88, 400, 121, 21},     {form->Memo1, 197, 24, 124, 353},
        {form->TrackBar3, 88, 544, 150, 41}, {form->TrackBar4, 88, 576, 150, 45},
        {form->TrackBar6, 88, 616, 150, 45},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.control->Name().c_str());
        EXPECT_EQ(p.control->Parent(), form->Panel1);
        EXPECT_EQ(p.control->Left(), p.left);
        EXPECT_EQ(p.control->Top(), p.top);
        EXPECT_EQ(p.control->Width(), p.width);
        EXPECT_EQ(p.control->Height(), p.height);
    }
    struct Caption {
        TLabel* label;
        const char* text;
        int left, top;
    };
    const Caption captions[] = {
        {form->Label1, "V", 24, 40},
        {form->Label8, "fv", 24, 80},
        {form->Label9, "fg", 24, 104},
        {form->Label3, "\xE9tat:", 0, 128},
        {form->Label4, "etat.x", 16, 152},
        {form->Label5, "etat.y", 16, 184},
        {form->Label7, "etat.omega", 8, 216},
        {form->Label2, "etat.v : ", 16, 248},
        {form->Label6, "etat.theta(deg)", 8, 408},
        {form->Label17, "direction", 48, 552},
        {form->Label18, "vitesse cam", 32, 584},
        {form->Label20, "hauteur", 48, 624},
    };
    for (const Caption& c : captions) {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(c.label->Caption().c_str(), c.text);
        EXPECT_EQ(c.label->Left(), c.left);
        EXPECT_EQ(c.label->Top(), c.top);
        EXPECT_GT(c.label->Width(), 0); // sized to its caption
    }
    EXPECT_STREQ(form->ButtonStart->Caption().c_str(), "Start");

    struct Range {
        TTrackBar* bar;
        int min, max, position;
    };
    for (const Range& r : {Range{form->TrackBar5, 0, 20, 10}, Range{form->TrackBar3, -200, 200, -50},
                           Range{form->TrackBar4, -100, 100, 0}, Range{form->TrackBar6, 5, 100, 20}}) {
        EXPECT_EQ(r.bar->Min(), r.min);
        EXPECT_EQ(r.bar->Max(), r.max);
        EXPECT_EQ(r.bar->Position(), r.position);
        auto* slider = static_cast<QSlider*>(r.bar->Widget());
        EXPECT_EQ(slider->orientation(), Qt::Horizontal);
        EXPECT_EQ(slider->tickPosition(), QSlider::TicksBelow);
        EXPECT_EQ(slider->tickInterval(), 1);
    }

    EXPECT_EQ(form->OpenGLPanel1->Align(), alClient);
    EXPECT_EQ(form->Panel1->Align(), alRight);
    EXPECT_EQ(form->Panel1->Width(), 334);
    EXPECT_FALSE(form->OpenGLPanel1->TabStop());
    EXPECT_FALSE(form->Panel1->TabStop());
    EXPECT_EQ(form->OpenGLPanel1->TabOrder(), 0);
    EXPECT_EQ(form->Panel1->TabOrder(), 1);
    EXPECT_STREQ(form->Memo1->Text().c_str(), "Memo1");
    for (TEdit* box :
         {form->Edit2, form->Edit3, form->Edit4, form->Edit5, form->Edit6, form->Edit7, form->Edit8}) {
        EXPECT_EQ(Text(box), "");
    }
}

// The form was laid out for the Windows interface face: with the free face the stand-in gives for
// it, every caption still ends before the control to its right and inside its panel.
TEST_F(MainForm, CaptionsFitBetweenTheirNeighbours)
{
    ShowActive();
    ExpectCaptionsFit(form->Panel1, 12);
}

// The main window on the session's X server (Xvfb; XWayland when CTest runs this again in a
// Wayland session): the scene reaches the screen, and a key pressed on the keyboard reaches the form.
TEST_F(MainForm, DrawsTheSceneAndTakesARealKeyPress)
{
    StopTimers();
    ShowActive();
    DisplayTick();
    QApplication::processEvents();
    // The viewport keeps the panel's size at the view's creation, at the lower left: the sea is
    // at the bottom of a column near the left, the light sky somewhere above it. (Without a window
    // manager the window stands where the form put it, 56 pixels past the screen's left edge.)
    const int x = 100;
    HWND view = form->OpenGLPanel1->Handle();
    // The frame travels on the layer's own X connection and is read back on another one, which
    // the server may serve first (XWayland under load does): the read waits for the frame.
    std::vector<int> sea;
    (void)QTest::qWaitFor(
        [&] {
            sea = WindowPixel(view, x, form->OpenGLPanel1->Height() - 3);
            return sea.size() == 3 && sea[2] > sea[0] + 40;
        },
        3000);
    ASSERT_EQ(sea.size(), 3u) << "the view's window can be read";
    EXPECT_GT(sea[2], sea[0] + 40) << "blue sea below";
    bool skyAbove = false;
    for (int y = 0; y < form->OpenGLPanel1->Height() && !skyAbove; y += 4) {
        const std::vector<int> pixel = WindowPixel(view, x, y);
        skyAbove = pixel.size() == 3 && pixel[0] + pixel[1] + pixel[2] > 500 && pixel[2] >= pixel[0];
    }
    EXPECT_TRUE(skyAbove) << "light sky above";

    // A native Wayland client has its seat's keys while active. Weston gives an X window the input
    // focus only through its seat; the headless one has none, so the keys follow the pointer, over
    // the window once the compositor has placed it there.
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return fake_input::KeysReach(form->Widget()->winId()); }, 5000))
            << "the X server sends the keys to the window";
    }
    ASSERT_TRUE(fake_input::Key("j", true));
    fake_input::Key("j", false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return P::deltag(*form) != 0.0f; }, 5000));
    EXPECT_FLOAT_EQ(P::deltag(*form), 0.1f);
}

TEST_F(MainForm, SetsTheTimerIntervalsFromTheTimeStep)
{
    EXPECT_EQ(form->TimerAffichage->Interval(), 10u);
    EXPECT_EQ(form->TimerdT->Interval(), 100u); // not the layout's 500
    EXPECT_TRUE(form->TimerAffichage->Enabled());
    EXPECT_TRUE(form->TimerdT->Enabled());
    EXPECT_EQ(P::dT(*form), 0.1f);
}

TEST_F(MainForm, ShowsTheStartStateBeforeTheFirstStep)
{
    StopTimers();
    DisplayTick();
    EXPECT_EQ(Text(form->Edit2), "3.000000");
    EXPECT_EQ(Text(form->Edit3), "0.000000");
    EXPECT_EQ(Text(form->Edit4), "1.000000");
    EXPECT_EQ(Text(form->Edit5), "30.000000"); // pi as a float, not 30.000001
    EXPECT_EQ(Text(form->Edit6), "0.000000");
    EXPECT_EQ(Text(form->Edit7), "0.000000");
    EXPECT_EQ(Text(form->Edit8), "0.000000");
}

TEST_F(MainForm, WritesTheForcesAndAnUnreducedHeading)
{
    StopTimers();
    P::etat(*form).V = 10.0;
    form->TimerdT->OnTimer(form->TimerdT);
    P::etat(*form).theta = 400.0f * 3.1415927f / 180.0f;
    DisplayTick();
    EXPECT_EQ(Text(form->Edit7).substr(0, 8), "3449.135");
    EXPECT_EQ(Text(form->Edit8), "0.000000");
    EXPECT_NEAR(std::stod(Text(form->Edit5)), 400.0, 1e-4); // shown unreduced
}

TEST_F(MainForm, RunsTheModelByItselfAndOverwritesTypedReadouts)
{
    ShowActive();
    const float x0 = P::etat(*form).x;
    QTest::qWait(350);
    EXPECT_NE(P::etat(*form).x, x0);
    EXPECT_NE(Text(form->Edit3), "");

    form->TimerAffichage->SetEnabled(false);
    form->Edit4->SetFocus();
    QTest::keyClicks(form->Edit4->Widget(), "hello");
    EXPECT_NE(Text(form->Edit4).find("hello"), std::string::npos);
    DisplayTick();
    EXPECT_EQ(Text(form->Edit4).find("hello"), std::string::npos);
}

TEST_F(MainForm, KeysOnStartTrimTheSailAndTurnTheRudder)
{
    StopTimers();
    ShowActive();
    // Under a compositor's window manager the focus may follow the activation a moment later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->ButtonStart->Focused(); }, 2000))
        << "the first control in tab order takes the focus";
    QWidget* button = form->ButtonStart->Widget();
    QTest::keyClicks(button, "jjn");
    EXPECT_FLOAT_EQ(P::deltag(*form), 0.1f);
    QTest::keyClicks(button, "QWJNxyz"); // upper case does nothing
    EXPECT_FLOAT_EQ(P::deltag(*form), 0.1f);
    EXPECT_FLOAT_EQ(P::deltav(*form), 0.2f);
    QTest::keyClicks(button, "w");
    EXPECT_FLOAT_EQ(P::deltav(*form), 0.1f);
    QTest::keyClicks(button, "q");
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(button, Qt::Key_Q);
    }
    EXPECT_NEAR(P::deltav(*form), 4.2f, 1e-4); // no clamp, no wrap
}

TEST_F(MainForm, StartResetsTheBoatAndTheAnglesButNotTheCamera)
{
    StopTimers();
    ShowActive();
    QTest::keyClicks(form->ButtonStart->Widget(), "qqqqjjjjjjj");
    P::etat(*form).x = 55.0f;
    P::etat(*form).V = 12.0;
    P::camX(*form) = 7.0f;
    form->TrackBar3->SetPosition(100);
    QTest::mouseClick(form->ButtonStart->Widget(), Qt::LeftButton);
    EXPECT_EQ(P::deltav(*form), 0.2f);
    EXPECT_EQ(P::deltag(*form), 0.0f);
    Etat fresh;
    InitEtat(fresh);
    fresh.V = P::etat(*form).V; // a frame may already have copied the wind slider in
    EXPECT_TRUE(P::etat(*form) == fresh);
    EXPECT_EQ(P::camX(*form), 7.0f);
    EXPECT_EQ(form->TrackBar3->Position(), 100);
}

TEST_F(MainForm, TabFromStartResetsTwiceThenWalksTheOtherControls)
{
    StopTimers();
    ShowActive();
    QWidget* window = form->Widget();
    auto disturb = [this] {
        P::etat(*form).x = 99.0f;
        P::deltav(*form) = 2.0f;
    };
    auto wasReset = [this] { return P::etat(*form).x == 0.0f && P::deltav(*form) == 0.2f; };

    ASSERT_TRUE(form->ButtonStart->Focused());
    disturb();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(form->Edit2->Focused());
    EXPECT_TRUE(wasReset());
    disturb();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(form->Edit3->Focused());
    EXPECT_TRUE(wasReset());

    TWinControl* const rest[] = {form->Edit4,     form->Edit5,     form->Edit6,      form->Edit7,
                                 form->Edit8,     form->Memo1,     form->TrackBar3,  form->TrackBar4,
                                 form->TrackBar5, form->TrackBar6, form->ButtonStart};
    for (TWinControl* next : rest) {
        disturb();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(next->Focused()) << next->Name().c_str() << " after Tab";
        EXPECT_FALSE(wasReset()) << next->Name().c_str();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(form->Edit2->Focused());
    EXPECT_TRUE(wasReset());
    (void)window;
}

// A click on an input control takes the keyboard from Start, as on Windows: the four keys then go to
// the box or the slider and trim nothing. The boxes whose OnEnter is Start's click reset the boat
// when a click enters them; a click on Start gives it the keys back.
TEST_F(MainForm, AClickOnABoxOrASliderTakesTheKeysFromStart)
{
    StopTimers();
    ShowActive();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->ButtonStart->Focused(); }, 2000));
    const struct {
        TWinControl* control;
        bool resetsOnEnter;
    } clicks[] = {
        {form->Edit4, false},     {form->Edit3, true},      {form->Edit2, true},
        {form->TrackBar4, false}, {form->TrackBar5, false}, {form->Memo1, false},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.control->Name().c_str());
        QTest::mouseClick(form->ButtonStart->Widget(), Qt::LeftButton);
        ASSERT_TRUE(form->ButtonStart->Focused()) << "a click on Start gives it the keys";
        QTest::keyClicks(QApplication::focusWidget(), "q");
        ASSERT_FLOAT_EQ(P::deltav(*form), 0.3f) << "the keys reach Start";
        P::etat(*form).x = 55.0f;

        QWidget* target = c.control->Widget();
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() / 2, target->height() / 2));
        EXPECT_TRUE(c.control->Focused()) << "the click takes the focus";
        EXPECT_EQ(P::etat(*form).x == 0.0f && P::deltav(*form) == 0.2f, c.resetsOnEnter)
            << "entered by the click";
        const float deltav = P::deltav(*form);
        QTest::keyClicks(QApplication::focusWidget(), "qjwn");
        EXPECT_EQ(P::deltav(*form), deltav) << "the sail stays where it was";
        EXPECT_EQ(P::deltag(*form), 0.0f) << "the rudder stays where it was";
    }
}

TEST_F(MainForm, ShowsItsMemoUntilTheFirstFrame)
{
    EXPECT_STREQ(form->Memo1->Text().c_str(), "Memo1");
}

TEST(Application, ShowsAnEscapedExceptionInItsStandardBox)
{
    test_seam::TakeMessageBoxes();
    const Exception failure("Error reading form TForm1 at line 3: bad");
    Application->SetTitle("Bateau \xE0 voile");
    Application->ShowException(&failure);
    const auto boxes = test_seam::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Error reading form TForm1 at line 3: bad");
    EXPECT_EQ(boxes[0].caption, "Bateau \xE0 voile");
}

} // namespace
