#include "examples/PanelExampleForm.h"

#include "platform/vcl/forms/Screen.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

const char* const kTitle = "TOpenGLPanel";
const char* const kWord = "Bonjour";

constexpr int kButtonHeight = 30;
constexpr unsigned kFrameInterval = 16; // milliseconds, about sixty frames a second
constexpr float kDegreesPerFrame = 1.5f;
// Pixels on a screen of 96 pixels per inch; the form scales them to the screen it is shown on.
constexpr int kDesignPixelsPerInch = 96;
constexpr int kTitlePixels = 28;    // height of the title's characters
constexpr int kTitleTopMargin = 48; // from the top of the panel down to the title's baseline
constexpr double kWordWidth = 3.2;  // the turning word's width in scene units
constexpr float kCameraDistance = 6.0f;
constexpr double kFieldOfView = 45.0; // degrees, across the panel's shorter side
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
constexpr float kDegreesPerPixel = 0.5f; // how far a drag turns the scene

} // namespace

TPanelExampleForm::TPanelExampleForm(TComponent* Owner) : TForm(Owner)
{
    SetCaption("TOpenGLPanel example");
    SetBounds(100, 100, 640, 480);

    panel = new TOpenGLPanel(this);
    panel->SetName("OpenGLPanel1");
    panel->SetParent(this);
    panel->SetAlign(alClient);
    // Both default fonts are built when the panel's window is made, just before OnInit.
    panel->SetFont3D_Enabled(true);
    panel->SetFont3D_Extrustion(0.25f);
    panel->SetFont2D_Enabled(true);
    const int pixelsPerInch = Screen->PixelsPerInch();
    const auto onScreen = [pixelsPerInch](int pixels) {
        return static_cast<int>(
            std::lround(static_cast<double>(pixels) * pixelsPerInch / kDesignPixelsPerInch));
    };
    panel->Font2D_Type()->SetHeight(-onScreen(kTitlePixels));
    titleTopMargin = onScreen(kTitleTopMargin);
    panel->OnInit = TNotifyEvent(this, &TPanelExampleForm::PanelInit);
    panel->OnResize = TNotifyEvent(this, &TPanelExampleForm::PanelResize);
    panel->OnPaint = TNotifyEvent(this, &TPanelExampleForm::PanelPaint);
    panel->OnMouseDown = TMouseEvent(this, &TPanelExampleForm::PanelMouseDown);
    panel->OnMouseMove = TMouseMoveEvent(this, &TPanelExampleForm::PanelMouseMove);
    panel->SetHint("Glisser avec le bouton gauche pour tourner la sc\xE8ne, clic droit pour le menu");
    panel->SetShowHint(true);
    CreateViewMenu();

    // "Enregistrer…" in the 8-bit text the controls take (Windows-1252: 0x85 is the ellipsis).
    saveButton = new TButton(this);
    saveButton->SetName("ButtonSave");
    saveButton->SetCaption("Enregistrer\x85");
    saveButton->SetHeight(kButtonHeight);
    saveButton->SetAlign(alBottom);
    saveButton->SetParent(this);
    saveButton->OnClick = TNotifyEvent(this, &TPanelExampleForm::SaveClick);
    printButton = new TButton(this);
    printButton->SetName("ButtonPrint");
    printButton->SetCaption("Imprimer");
    printButton->SetHeight(kButtonHeight);
    printButton->SetAlign(alBottom);
    printButton->SetParent(this);
    printButton->OnClick = TNotifyEvent(this, &TPanelExampleForm::PrintClick);
    saveDialog = new TSaveDialog(this);
    saveDialog->SetFilter("Images BMP (*.bmp)|*.bmp");
    saveDialog->SetDefaultExt("bmp");
    saveDialog->SetFileName("panneau.bmp");

    timer = new TTimer(this);
    timer->SetInterval(kFrameInterval);
    timer->OnTimer = TNotifyEvent(this, &TPanelExampleForm::TimerTick);

    // Laid out for 96 pixels per inch, like a stored layout: the same window at the screen's scale.
    ScaleBy(pixelsPerInch, kDesignPixelsPerInch);
}

// The view's menu, opened by a right click over the panel.
void TPanelExampleForm::CreateViewMenu()
{
    viewMenu = new TPopupMenu(this);
    auto* resetView = new TMenuItem(viewMenu);
    resetView->SetCaption("&R\xE9initialiser la vue");
    resetView->OnClick = TNotifyEvent(this, &TPanelExampleForm::ResetViewClick);
    viewMenu->Items()->Add(resetView);
    auto* separator = new TMenuItem(viewMenu);
    separator->SetCaption("-");
    viewMenu->Items()->Add(separator);
    auto* save = new TMenuItem(viewMenu);
    save->SetCaption("&Enregistrer\x85");
    save->OnClick = TNotifyEvent(this, &TPanelExampleForm::SaveClick);
    viewMenu->Items()->Add(save);
    auto* print = new TMenuItem(viewMenu);
    print->SetCaption("&Imprimer");
    print->OnClick = TNotifyEvent(this, &TPanelExampleForm::PrintClick);
    viewMenu->Items()->Add(print);
    panel->SetPopupMenu(viewMenu);
}

// ---- Mouse and menu ----------------------------------------------------------------------------

void TPanelExampleForm::PanelMouseDown(TObject* /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/,
                                       int X, int Y)
{
    lastX = X;
    lastY = Y;
}

void TPanelExampleForm::PanelMouseMove(TObject* /*Sender*/, TShiftState Shift, int X, int Y)
{
    if (Shift.Contains(ssLeft)) {
        turnY += static_cast<float>(X - lastX) * kDegreesPerPixel;
        turnX += static_cast<float>(Y - lastY) * kDegreesPerPixel;
    }
    lastX = X;
    lastY = Y;
}

void TPanelExampleForm::ResetViewClick(TObject* /*Sender*/)
{
    turnX = 0.0f;
    turnY = 0.0f;
    angle = 0.0f;
}

// ---- Panel events (the panel's context is current in each) -------------------------------------

void TPanelExampleForm::PanelInit(TObject* /*Sender*/)
{
    glClearColor(0.08f, 0.10f, 0.16f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);

    // One light from over the viewer's shoulder; glColor gives the lit surfaces their colour.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat direction[] = {0.3f, 0.5f, 1.0f, 0.0f};
    const GLfloat diffuse[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat ambient[] = {0.25f, 0.25f, 0.25f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, direction);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glEnable(GL_LIGHT0);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE); // the word is scaled

    titleWidth = MeasureTitleWidth();
    panel->Get3DTextSize(kWord, wordSize);

    // The window may already have its final size, in which case no OnResize follows.
    SetUpProjection(panel->Width(), panel->Height());
}

void TPanelExampleForm::PanelResize(TObject* /*Sender*/)
{
    SetUpProjection(panel->Width(), panel->Height());
}

void TPanelExampleForm::PanelPaint(TObject* /*Sender*/)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -kCameraDistance);
    glRotatef(turnX, 1.0f, 0.0f, 0.0f);
    glRotatef(turnY, 0.0f, 1.0f, 0.0f);
    DrawTriangle();
    DrawWord();
    DrawTitle();
}

void TPanelExampleForm::TimerTick(TObject* /*Sender*/)
{
    angle += kDegreesPerFrame;
    if (angle >= 360.0f) {
        angle -= 360.0f;
    }
    panel->Repaint();
}

// ---- Save ---------------------------------------------------------------------------------------

// What the panel shows, as a BMP file at the screen's depth; a file that cannot be written is
// reported as the application reports any error.
void TPanelExampleForm::SaveClick(TObject* /*Sender*/)
{
    if (!saveDialog->Execute()) {
        return;
    }
    try {
        panel->SaveOpenGLPanelToFile(saveDialog->FileName());
    } catch (const Exception& error) {
        Application->ShowException(&error);
    }
}

// Straight to the default printer, as the panel prints; no printer is reported as any error is.
void TPanelExampleForm::PrintClick(TObject* /*Sender*/)
{
    try {
        panel->PrintOpenGLPanel();
    } catch (const Exception& error) {
        Application->ShowException(&error);
    }
}

// ---- Drawing ------------------------------------------------------------------------------------

void TPanelExampleForm::SetUpProjection(int width, int height)
{
    if (width <= 0 || height <= 0) {
        return;
    }
    glViewport(0, 0, width, height);
    // A tall panel keeps the horizontal field of view instead, so the word still fits across it.
    const double aspect = static_cast<double>(width) / height;
    const double fieldOfView =
        aspect >= 1.0
            ? kFieldOfView
            : 2.0 * std::atan(std::tan(kFieldOfView * kRadiansPerDegree / 2) / aspect) / kRadiansPerDegree;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fieldOfView, aspect, 0.5, 50.0);
    glMatrixMode(GL_MODELVIEW);
}

// Unlit, so that the corners keep their pure colours.
void TPanelExampleForm::DrawTriangle()
{
    glPushMatrix();
    glTranslatef(0.0f, 0.45f, 0.0f);
    glRotatef(angle, 0.0f, 1.0f, 0.0f);
    glDisable(GL_LIGHTING);
    glBegin(GL_TRIANGLES);
    glColor3f(1.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, 1.0f, 0.0f);
    glColor3f(0.0f, 1.0f, 0.0f);
    glVertex3f(-1.0f, -0.75f, 0.0f);
    glColor3f(0.0f, 0.0f, 1.0f);
    glVertex3f(1.0f, -0.75f, 0.0f);
    glEnd();
    glPopMatrix();
}

// The outline font is in em units with the first glyph's origin at 0 and the extrusion going
// towards −z; moving by half the measured size puts the word's middle on the axis it turns about.
void TPanelExampleForm::DrawWord()
{
    if (wordSize[0] <= 0.0) {
        return; // the outline font could not be built
    }
    const double scale = kWordWidth / wordSize[0];
    glPushMatrix();
    glTranslatef(0.0f, -1.45f, 0.0f);
    glRotatef(-angle, 0.0f, 1.0f, 0.0f);
    glScaled(scale, scale, scale);
    glTranslated(-wordSize[0] / 2, -wordSize[1] / 2, wordSize[2] / 2);
    glEnable(GL_LIGHTING);
    glColor3f(1.0f, 0.8f, 0.2f);
    panel->Draw3DText(kWord);
    glDisable(GL_LIGHTING);
    glPopMatrix();
}

// Drawn last, in window pixels, over the scene. glRasterPos only places a valid position inside
// the view, so the position starts at the left edge and a glyph-less bitmap moves it to where the
// centred title begins, even when the panel is narrower than the title.
void TPanelExampleForm::DrawTitle()
{
    const int width = panel->Width(), height = panel->Height();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);

    glColor3f(1.0f, 1.0f, 1.0f); // the raster colour is taken from the current colour here
    glRasterPos2i(0, height - titleTopMargin);
    glBitmap(0, 0, 0.0f, 0.0f, (static_cast<GLfloat>(width) - static_cast<GLfloat>(titleWidth)) / 2.0f, 0.0f,
             nullptr);
    panel->Draw2DText(kTitle);

    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// The bitmap font has no measuring call, but each glyph's list moves the raster position on by
// that glyph's advance, so the title's width is how far drawing it moves the position: exactly
// the pixels the title will take. In feedback mode the glyphs reach no pixel while the position
// still moves.
int TPanelExampleForm::MeasureTitleWidth()
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glRasterPos2f(0.0f, 0.0f);
    GLfloat start[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, start);
    // A bitmap token and its 2D vertex for each character.
    std::vector<GLfloat> feedback(3 * std::strlen(kTitle) + 3);
    glFeedbackBuffer(static_cast<GLsizei>(feedback.size()), GL_2D, feedback.data());
    glRenderMode(GL_FEEDBACK);
    panel->Draw2DText(kTitle);
    glRenderMode(GL_RENDER);
    GLfloat end[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, end);

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    return static_cast<int>(std::lround(end[0] - start[0]));
}
