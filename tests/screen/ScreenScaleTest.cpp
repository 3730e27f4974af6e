// The main window on a screen of the scale the run gives the toolkit (BATEAU_TEST_SCALE says which):
// the layout in device pixels, the GL window over the whole panel, the viewport of the panel's
// size, the picture of the one-times window at that scale, and the layout and the view's scene
// following the window whatever the window manager does. Run by own-screen.sh on an X server and
// window manager of its own.
#include "app/Unit1.h"
#include "platform/vcl/controls/DevicePixels.h"
#include "platform/winapi/TestSeam.h"
#include "platform/wintypes/Records.h"
#include "tests/app/CaptionFit.h"
#include "tests/support/FakeInput.h"
#include "tests/support/XServerFixture.h"

#include <GL/gl.h>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

using namespace openglpanel::winapi;

namespace {

double ExpectedScale()
{
    const char* scale = std::getenv("BATEAU_TEST_SCALE");
    return scale != nullptr ? std::atof(scale) : 1.0;
}

// At a fractional scale Qt places widgets in whole pixels of its own, so a length or an edge in
// device pixels may land a pixel or two off the exact product.
int Slack()
{
    const double scale = ExpectedScale();
    return scale == std::floor(scale) ? 0 : 2;
}

// The window manager sizes the window in device pixels, which Qt rounds to its own: above one
// times the form may be a pixel larger than its window (the view's GL window then reaches past
// the window's edge, never short of it).
int WindowSlack()
{
    return ExpectedScale() > 1.0 ? std::max(Slack(), 1) : 0;
}

int Scaled(int designPixels)
{
    return static_cast<int>(std::lround(designPixels * ExpectedScale()));
}

struct XGeometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// Where a window is on the screen, and its size, as the X server has it.
XGeometry GeometryOf(Display* display, Window window)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    Window child = 0;
    XGeometry g{0, 0, attributes.width, attributes.height};
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &g.x, &g.y, &child);
    return g;
}

bool WaitFor(const std::function<bool()>& condition, int milliseconds = 5000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        QTest::qWait(20);
    }
    return true;
}

// The form's own OnInit, and the view's size at that moment.
struct InitRecorder : TObject {
    TForm1* form = nullptr;
    int width = -1, height = -1;
    void Init(TObject* Sender)
    {
        width = form->OpenGLPanel1->Width();
        height = form->OpenGLPanel1->Height();
        form->OpenGLPanel1Init(Sender);
    }
};

// The real main form, its timers stopped so that the picture holds still.
class ScaledForm : public testing::Test {
protected:
    void SetUp() override
    {
        display = OpenTestDisplay();
        ASSERT_NE(display, nullptr);
        Application->CreateForm(Form1);
        form = Form1;
        form->TimerdT->SetEnabled(false);
        form->TimerAffichage->SetEnabled(false);
        init.form = form;
        form->OpenGLPanel1->OnInit = TNotifyEvent(&init, &InitRecorder::Init);
    }
    void TearDown() override
    {
        delete form;
        Form1 = nullptr;
        test_seam::TakeMessageBoxes();
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }

    Window FormWindow() { return static_cast<Window>(form->Widget()->winId()); }
    Window PanelWindow() { return static_cast<Window>(form->OpenGLPanel1->Widget()->winId()); }

    // Shown, with the size the window system gave it held for a moment.
    void ShowAndSettle()
    {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
        Settle();
    }
    void Settle()
    {
        XGeometry last{};
        int steady = 0;
        WaitFor([&] {
            XSync(display, False);
            const XGeometry now = GeometryOf(display, FormWindow());
            steady = (now.width == last.width && now.height == last.height) ? steady + 1 : 0;
            last = now;
            return steady >= 10;
        });
        QApplication::processEvents();
    }

    // The side panel right-aligned over the form's height, the view filling the rest, both in the
    // window's real size; the GL window exactly over the view's native window.
    void ExpectLayoutFollowsTheWindow()
    {
        XSync(display, False);
        const XGeometry window = GeometryOf(display, FormWindow());
        EXPECT_NEAR(form->Width(), window.width, WindowSlack());
        EXPECT_NEAR(form->Height(), window.height, WindowSlack());
        TPanel* side = form->Panel1;
        TOpenGLPanel* view = form->OpenGLPanel1;
        EXPECT_NEAR(side->Width(), Scaled(334), Slack());
        EXPECT_NEAR(side->Left() + side->Width(), form->Width(), Slack());
        EXPECT_EQ(side->Top(), 0);
        EXPECT_NEAR(side->Height(), form->Height(), Slack());
        EXPECT_EQ(view->Left(), 0);
        EXPECT_NEAR(view->Width(), side->Left(), Slack());
        EXPECT_NEAR(view->Height(), form->Height(), Slack());
        ExpectGlWindowCoversTheView();
    }
    void ExpectGlWindowCoversTheView()
    {
        XSync(display, False);
        TOpenGLPanel* view = form->OpenGLPanel1;
        const XGeometry native = GeometryOf(display, PanelWindow());
        EXPECT_EQ(native.width, view->Width());
        EXPECT_EQ(native.height, view->Height());
        const std::vector<unsigned long> children = ChildWindowsOf(display, PanelWindow());
        ASSERT_EQ(children.size(), 1u);
        const XGeometry gl = GeometryOf(display, children[0]);
        EXPECT_EQ(gl.x, native.x);
        EXPECT_EQ(gl.y, native.y);
        EXPECT_EQ(gl.width, native.width);
        EXPECT_EQ(gl.height, native.height);
    }

    // What the screen shows of the form's client area.
    QImage FormPicture()
    {
        XSync(display, False);
        const XGeometry g = GeometryOf(display, FormWindow());
        XImage* image =
            XGetImage(display, DefaultRootWindow(display), g.x, g.y, static_cast<unsigned>(g.width),
                      static_cast<unsigned>(g.height), AllPlanes, ZPixmap);
        if (image == nullptr) {
            return {};
        }
        QImage picture(g.width, g.height, QImage::Format_RGB32);
        for (int y = 0; y < g.height; ++y) {
            for (int x = 0; x < g.width; ++x) {
                picture.setPixel(x, y, static_cast<QRgb>(XGetPixel(image, x, y)) | 0xff000000u);
            }
        }
        XDestroyImage(image);
        return picture;
    }

    Display* display = nullptr;
    TForm1* form = nullptr;
    InitRecorder init;
};

// The captions keep fitting beside their controls at every scale (MS Sans Serif keeps the widths
// of its one-times size).
TEST_F(ScaledForm, CaptionsFitBetweenTheirNeighbours)
{
    ExpectCaptionsFit(form->Panel1, 12);
}

// The class library's popup coordinates are the screen's pixels: the menu opens under the pointer
// at any scale.
TEST_F(ScaledForm, ARightClickOpensThePopupMenuUnderThePointer)
{
    ShowAndSettle();
    auto* menu = new TPopupMenu(form);
    auto* item = new TMenuItem(form);
    item->SetCaption("Vue");
    menu->Items()->Add(item);
    form->OpenGLPanel1->SetPopupMenu(menu);
    const XGeometry view = GeometryOf(display, static_cast<Window>(form->OpenGLPanel1->Handle()->glWindow));
    const int pointerX = view.x + view.width / 4;
    const int pointerY = view.y + view.height / 4;

    fake_input::MoveTo(pointerX, pointerY);
    QTest::qWait(50);
    fake_input::Press(fake_input::Right);
    fake_input::Release(fake_input::Right);
    ASSERT_TRUE(WaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    const XGeometry opened = GeometryOf(display, static_cast<Window>(shown->winId()));
    EXPECT_NEAR(opened.x, pointerX, 2 + Slack());
    EXPECT_NEAR(opened.y, pointerY, 2 + Slack());
    shown->close();
}

TEST_F(ScaledForm, TheToolkitHasTheScaleTheRunGaveIt)
{
    EXPECT_DOUBLE_EQ(form->Widget()->devicePixelRatioF(), ExpectedScale());
}

// The stored layout in device pixels: places, sizes and the font's character height scaled.
TEST_F(ScaledForm, StoredLayoutIsReadInDevicePixels)
{
    EXPECT_NEAR(form->Width(), Scaled(838), Slack());
    EXPECT_NEAR(form->Height(), Scaled(558), Slack());
    EXPECT_EQ(form->Font()->Height(), -Scaled(11));
    const struct {
        TControl* control;
        int left, top, width, height;
    } places[] = {
        {form->ButtonStart, 72, 8, 89, 25},
        {form->Edit5, 88, 400, 121, 21},
        {form->Memo1, 197, 24, 124, 353},
        {form->TrackBar6, 88, 616, 150, 45},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.control->Name().c_str());
        EXPECT_EQ(p.control->Left(), Scaled(p.left));
        EXPECT_EQ(p.control->Top(), Scaled(p.top));
        EXPECT_NEAR(p.control->Width(), Scaled(p.left + p.width) - Scaled(p.left), Slack());
        EXPECT_NEAR(p.control->Height(), Scaled(p.top + p.height) - Scaled(p.top), Slack());
        // Qt's widget is the same rectangle in its own pixels.
        const QRect qt = p.control->Widget()->geometry();
        EXPECT_NEAR(qt.left() * ExpectedScale(), p.control->Left(), ExpectedScale());
        EXPECT_NEAR(qt.width() * ExpectedScale(), p.control->Width(), ExpectedScale());
    }
    // A label sizes itself to its caption in the scaled font.
    EXPECT_NEAR(form->Label6->Width(), form->Label6->Widget()->width() * ExpectedScale(), 1);
}

// A rectangle of device pixels in Qt's: each edge on the nearest of Qt's pixels (a half away from
// the origin), the right and bottom ones too rather than the size, so that rectangles that touch
// in device pixels touch in Qt's. At one times every pixel is one of Qt's.
TEST(DevicePixels, EachEdgeTakesTheNearestQtPixel)
{
    const auto nearest = [](int device) { return static_cast<int>(std::lround(device / ExpectedScale())); };
    const struct {
        int from, length;
    } spans[] = {{1, 4}, {5, 4}, {2, 1}, {7, 3}, {1, 1}};
    for (const auto& span : spans) {
        SCOPED_TRACE(std::to_string(span.from) + " + " + std::to_string(span.length));
        const QRect qt =
            openglpanel::vcl::device_pixels::ToQt(span.from, span.from + 1, span.length, span.length);
        EXPECT_EQ(qt.left(), nearest(span.from));
        EXPECT_EQ(qt.top(), nearest(span.from + 1));
        EXPECT_EQ(qt.left() + qt.width(), nearest(span.from + span.length));
        EXPECT_EQ(qt.top() + qt.height(), nearest(span.from + 1 + span.length));
    }
}

// Shown at its stored size: the GL window covers the view exactly, the viewport is the view's size
// in device pixels (at 1.5 times the window manager's rounding leaves the view a pixel or two
// smaller than when its context was made), and the view's corners show the scene.
TEST_F(ScaledForm, ViewIsDrawnOverThePanelsWholeArea)
{
    form->SetWindowState(wsNormal);
    form->SetBounds(0, 0, form->Width(), form->Height()); // whole on the screen
    ShowAndSettle();
    form->OpenGLPanel1->Repaint();
    QApplication::processEvents();

    ExpectLayoutFollowsTheWindow();
    TOpenGLPanel* view = form->OpenGLPanel1;
    view->MakeOpenGLPanelCurrent();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    view->MakeOpenGLPanelNotCurrent();
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], view->Width());
    EXPECT_EQ(viewport[3], view->Height());
    ASSERT_GT(init.width, 0) << "OnInit was raised";
    EXPECT_NEAR(init.width, Scaled(838) - Scaled(334), Slack());

    // Sky at the top, sea at the bottom: blue over red in all four corners, where a stale or
    // unpainted area would show the grey of the side panel or black.
    const QImage picture = FormPicture();
    ASSERT_FALSE(picture.isNull());
    const int right = view->Width() - 3, bottom = view->Height() - 3;
    for (const QPoint corner : {QPoint(2, 2), QPoint(right, 2), QPoint(2, bottom), QPoint(right, bottom)}) {
        SCOPED_TRACE(testing::Message() << "corner " << corner.x() << "," << corner.y());
        const QColor colour = picture.pixelColor(corner);
        EXPECT_GT(colour.blue(), colour.red() + 30);
    }
}

// The picture at this scale, brought down to one times, against the one-times picture
// (BATEAU_TEST_REFERENCE); BATEAU_TEST_PICTURE names where this run leaves its own.
TEST_F(ScaledForm, LooksLikeTheOneTimesWindowAtItsScale)
{
    const char* reference = std::getenv("BATEAU_TEST_REFERENCE");
    const char* own = std::getenv("BATEAU_TEST_PICTURE");
    if (reference == nullptr && own == nullptr) {
        GTEST_SKIP() << "no picture to compare with or to leave";
    }
    form->SetWindowState(wsNormal);
    form->SetBounds(0, 0, form->Width(), form->Height()); // whole on the screen
    ShowAndSettle();
    form->OpenGLPanel1->Repaint();
    QApplication::processEvents();
    const QImage picture = FormPicture();
    ASSERT_FALSE(picture.isNull());
    if (own != nullptr) {
        ASSERT_TRUE(picture.save(own));
    }
    if (reference == nullptr) {
        return;
    }
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull());
    const QImage scaled = picture.scaled(expected.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    // Text is drawn anew at each scale, not scaled: a few pixels along its strokes differ much.
    long long total = 0;
    int far = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QColor a = expected.pixelColor(x, y), b = scaled.pixelColor(x, y);
            const int d =
                std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
            total += d;
            far += d > 96 ? 1 : 0;
        }
    }
    const double pixels = static_cast<double>(expected.width()) * expected.height();
    const double meanDifference = static_cast<double>(total) / pixels / 3.0;
    const double farShare = far / pixels;
    std::printf("picture against one times: mean difference %.2f per channel, %.2f %% of pixels far off\n",
                meanDifference, farShare * 100.0);
    EXPECT_LT(meanDifference, 6.0);
    EXPECT_LT(farShare, 0.03);
}

// ---- Drags over the view -------------------------------------------------------------------------

// The view's pointer and drag events with the points they report. A press starts a drag, as a
// program does from OnMouseDown with dmManual, and the view takes the drop itself.
struct DragLog : TObject {
    struct Event {
        std::string what;
        int x = 0, y = 0;
    };
    void Down(TObject* sender, TMouseButton, TShiftState, int x, int y)
    {
        events.push_back({"down", x, y});
        static_cast<TControl*>(sender)->BeginDrag(false);
    }
    void Over(TObject*, TObject*, int x, int y, TDragState state, bool& accept)
    {
        static const char* const states[] = {"enter", "leave", "move"};
        events.push_back({std::string("over ") + states[state], x, y});
        accept = true;
    }
    void Drop(TObject*, TObject*, int x, int y) { events.push_back({"drop", x, y}); }
    void End(TObject*, TObject* target, int x, int y)
    {
        events.push_back({target != nullptr ? "end" : "end on nil", x, y});
    }
    bool Ended() const { return !events.empty() && events.back().what.starts_with("end"); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Event& e : events) {
            names.push_back(e.what);
        }
        return names;
    }
    std::vector<Event> events;
};

// The view of the main form with its pointer driven by XTest in device pixels of its own window,
// as the X server has it.
class DragOverTheView : public ScaledForm {
protected:
    void SetUp() override
    {
        ScaledForm::SetUp();
        TOpenGLPanel* view = form->OpenGLPanel1;
        view->OnMouseDown = TMouseEvent(&log, &DragLog::Down);
        view->OnDragOver = TDragOverEvent(&log, &DragLog::Over);
        view->OnDragDrop = TDragDropEvent(&log, &DragLog::Drop);
        view->OnEndDrag = TEndDragEvent(&log, &DragLog::End);
        ShowAndSettle();
        origin = GeometryOf(display, PanelWindow());
        // A press too soon after the previous test's would make a double click.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    }
    void TearDown() override
    {
        fake_input::Release(fake_input::Left);
        QTest::qWait(20);
        ScaledForm::TearDown();
    }

    void PointAt(int x, int y)
    {
        fake_input::MoveTo(origin.x + x, origin.y + y);
        QTest::qWait(20);
    }
    // Pressed at (x, y), moved to (toX, toY) and released there.
    void Drag(int x, int y, int toX, int toY)
    {
        PointAt(x, y);
        fake_input::Press(fake_input::Left);
        // The drag starts from where the pointer is when OnMouseDown is raised.
        ASSERT_TRUE(WaitFor([&] { return !log.events.empty(); })) << "OnMouseDown";
        PointAt(toX, toY);
        fake_input::Release(fake_input::Left);
        ASSERT_TRUE(WaitFor([&] { return log.Ended(); })) << testing::PrintToString(log.Names());
    }

    XGeometry origin;
    DragLog log;
};

// Pressed at (100, 80) of the view and dropped at (200, 160): the press and every drag event
// report those points of its GL window in device pixels, whatever the scale. (At a fractional scale
// the toolkit gives the pointer in whole pixels of its own, so the device pixel is known to one or
// two.)
TEST_F(DragOverTheView, EventsReportThePointersPlaceInDevicePixels)
{
    Drag(100, 80, 200, 160);
    const std::vector<DragLog::Event> expected = {{"down", 100, 80},
                                                  {"over enter", 200, 160},
                                                  {"over leave", 200, 160},
                                                  {"drop", 200, 160},
                                                  {"end", 200, 160}};
    ASSERT_EQ(log.events.size(), expected.size()) << testing::PrintToString(log.Names());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].what);
        EXPECT_EQ(log.events[i].what, expected[i].what);
        EXPECT_NEAR(log.events[i].x, expected[i].x, Slack());
        EXPECT_NEAR(log.events[i].y, expected[i].y, Slack());
    }
}

struct ThresholdCase {
    const char* name;
    int distance; // device pixels to the right of the press
    bool drags;
};

class DragThreshold : public DragOverTheView, public testing::WithParamInterface<ThresholdCase> {};

// The class library's threshold is five pixels of the screen: a shorter move leaves the drag
// pending and the release ends it on no target; a longer one starts it and the view takes the drop.
// At twice the scale six device pixels are three of the toolkit's.
TEST_P(DragThreshold, IsMeasuredInDevicePixels)
{
    const ThresholdCase& c = GetParam();
    Drag(100, 80, 100 + c.distance, 80);
    const std::vector<std::string> dragged = {"down", "over enter", "over leave", "drop", "end"};
    const std::vector<std::string> pending = {"down", "end on nil"};
    EXPECT_EQ(log.Names(), c.drags ? dragged : pending);
}

INSTANTIATE_TEST_SUITE_P(Moves, DragThreshold,
                         testing::Values(ThresholdCase{"ThreePixels", 3, false},
                                         ThresholdCase{"SixPixels", 6, true}),
                         [](const testing::TestParamInfo<ThresholdCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- Under a window manager (BATEAU_TEST_WINDOW_MANAGER=1) ---------------------------------------

class ManagedForm : public ScaledForm {
protected:
    void SetUp() override
    {
        if (std::getenv("BATEAU_TEST_WINDOW_MANAGER") == nullptr) {
            GTEST_SKIP() << "no window manager in this run";
        }
        ScaledForm::SetUp();
    }

    // Asks the window manager to maximise or restore the window, as a task bar or a key would.
    void SetMaximised(bool maximised)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = FormWindow();
        event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = maximised ? 1 : 0; // add, remove
        event.xclient.data.l[1] =
            static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
        event.xclient.data.l[2] =
            static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
        event.xclient.data.l[3] = 1; // from an application
        XSendEvent(display, DefaultRootWindow(display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XFlush(display);
    }
    int ScreenWidth() { return DisplayWidth(display, DefaultScreen(display)); }

    // The view's viewport and projection are the panel's present size and shape, and its picture
    // shows the scene over all of it: sky along the top rows, sea along the bottom ones, and no
    // part left black, the clear colour where a viewport of an older size does not reach. The boat
    // stays where the camera puts it: with the same field of view from top to bottom, its offset
    // from the view's centre, counted in view heights, is the same at every size.
    void ExpectSceneFillsTheView()
    {
        TOpenGLPanel* view = form->OpenGLPanel1;
        view->Repaint();
        QApplication::processEvents();
        const int width = view->Width(), height = view->Height();
        GLint viewport[4] = {};
        GLdouble projection[16] = {};
        view->MakeOpenGLPanelCurrent();
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        view->MakeOpenGLPanelNotCurrent();
        EXPECT_EQ(viewport[0], 0);
        EXPECT_EQ(viewport[1], 0);
        EXPECT_EQ(viewport[2], width);
        EXPECT_EQ(viewport[3], height);
        EXPECT_NEAR(projection[5] / projection[0], static_cast<double>(width) / height, 1e-6);

        const QImage picture = FormPicture().copy(0, 0, width, height);
        ASSERT_EQ(picture.size(), QSize(width, height));
        const auto meanOfRows = [&](int top, int rows) {
            double red = 0, green = 0, blue = 0;
            for (int y = top; y < top + rows; ++y) {
                for (int x = 0; x < width; ++x) {
                    const QRgb pixel = picture.pixel(x, y);
                    red += qRed(pixel);
                    green += qGreen(pixel);
                    blue += qBlue(pixel);
                }
            }
            const double count = static_cast<double>(rows) * width;
            return std::array<double, 3>{red / count, green / count, blue / count};
        };
        const int band = std::max(4, height / 25);
        const std::array<double, 3> sky = meanOfRows(0, band), sea = meanOfRows(height - band, band);
        // Light blue above (clouds are white), dark blue-green below.
        EXPECT_GT(sky[2], sky[0] + 40) << "sky: " << sky[0] << ", " << sky[1] << ", " << sky[2];
        EXPECT_GT(sky[0], 90) << "sky: " << sky[0] << ", " << sky[1] << ", " << sky[2];
        EXPECT_GT(sea[2], sea[0] + 40) << "sea: " << sea[0] << ", " << sea[1] << ", " << sea[2];
        EXPECT_LT(sea[0], 80) << "sea: " << sea[0] << ", " << sea[1] << ", " << sea[2];

        constexpr int kTiles = 8;
        double woodX = 0, woodY = 0;
        int wood = 0;
        for (int row = 0; row < kTiles; ++row) {
            for (int column = 0; column < kTiles; ++column) {
                const QRect tile(column * width / kTiles, row * height / kTiles, width / kTiles,
                                 height / kTiles);
                int black = 0;
                for (int y = tile.top(); y <= tile.bottom(); ++y) {
                    for (int x = tile.left(); x <= tile.right(); ++x) {
                        const QRgb pixel = picture.pixel(x, y);
                        black += std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 16 ? 1 : 0;
                        // The hull and deck: brown, red over green over blue.
                        if (qRed(pixel) > qGreen(pixel) + 20 && qGreen(pixel) > qBlue(pixel) + 20) {
                            woodX += x;
                            woodY += y;
                            ++wood;
                        }
                    }
                }
                EXPECT_LT(black, tile.width() * tile.height() / 4)
                    << "tile " << column << ", " << row << " is black";
            }
        }
        ASSERT_GT(wood, 20) << "the boat is in the view";
        const QPointF boat((woodX / wood - width / 2.0) / height, (woodY / wood - height / 2.0) / height);
        std::printf("view %d x %d: boat at %.4f, %.4f view heights from the centre (%d pixels)\n", width,
                    height, boat.x(), boat.y(), wood);
        if (firstBoatPlace) {
            EXPECT_NEAR(boat.x(), firstBoatPlace->x(), 0.01);
            EXPECT_NEAR(boat.y(), firstBoatPlace->y(), 0.01);
        } else {
            firstBoatPlace = boat;
        }
    }

    std::optional<QPointF> firstBoatPlace;
};

// The stored layout opens maximised: the window manager's maximise may come before or after the
// form's first layout, and the layout and the view's scene follow it either way; then restore,
// maximise again and a resize from outside.
TEST_F(ManagedForm, LayoutFollowsTheWindowThroughMaximiseRestoreAndResize)
{
    form->SetBounds(0, 0, form->Width(), form->Height()); // restored whole on the screen, to be read
    ShowAndSettle();
    EXPECT_NEAR(form->Width(), ScreenWidth(), WindowSlack()) << "opened maximised";
    ExpectLayoutFollowsTheWindow();
    ExpectSceneFillsTheView();

    SetMaximised(false);
    ASSERT_TRUE(WaitFor([&] { return form->Width() < ScreenWidth(); })) << "restored";
    Settle();
    ExpectLayoutFollowsTheWindow();
    ExpectSceneFillsTheView();

    SetMaximised(true);
    ASSERT_TRUE(WaitFor([&] { return std::abs(form->Width() - ScreenWidth()) <= WindowSlack(); }))
        << "maximised after the first show";
    Settle();
    ExpectLayoutFollowsTheWindow();
    ExpectSceneFillsTheView();

    SetMaximised(false);
    Settle();
    const int width = Scaled(700), height = Scaled(500);
    XResizeWindow(display, FormWindow(), static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFlush(display);
    ASSERT_TRUE(WaitFor([&] { return std::abs(form->Width() - width) <= WindowSlack(); }))
        << "resized from outside";
    Settle();
    EXPECT_NEAR(form->Height(), height, WindowSlack());
    ExpectLayoutFollowsTheWindow();
    ExpectSceneFillsTheView();
}

// Maximised by the window manager while the window is still being mapped, before the form has laid
// itself out for its first show.
TEST_F(ManagedForm, MaximiseRightAfterTheFirstShowIsFollowed)
{
    form->SetWindowState(wsNormal);
    form->Show();
    SetMaximised(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    ASSERT_TRUE(WaitFor([&] { return std::abs(form->Width() - ScreenWidth()) <= WindowSlack(); }));
    Settle();
    ExpectLayoutFollowsTheWindow();
    ExpectSceneFillsTheView();
}

} // namespace
