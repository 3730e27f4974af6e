#include "app/Unit1.h"

#include "app/Unit1Published.h"
#include "scene/Scene.h"

#include <cstdio>

extern const char* const Unit1Layout; // the form file app/Unit1.dfm, compiled in

TForm1* Form1 = nullptr;

namespace {
// pi as a float, as every conversion between radians and degrees takes it.
constexpr float kPi = 3.1415927f;
} // namespace

TForm1::TForm1(TComponent* Owner) : TForm1(Owner, Unit1Layout) {}

TForm1::TForm1(TComponent* Owner, const char* layout) : TForm(Owner)
{
    ForEachForm1Field([this](const char* name, auto member) { PublishField(name, this->*member); });
    ForEachForm1Handler([this](const char* name, auto method) { PublishMethod(name, method); });
    ReadLayout(layout);

    InitEtat(etat);
    dT = 0.1f;
    camX = -30.0f;
    camY = -20.0f;
    camZ = 40.0f;
    deltav = 0.2f;
    deltag = 0.0f;
    direction = 0.0f;
    vitesseCam = 0.0f;
    flagAngle = 8.0f;
    TimerAffichage->SetInterval(10);
    // The float 0.1 is a little above a tenth, so the product is a little above 100 and truncates
    // to 100.
    TimerdT->SetInterval(static_cast<unsigned>(dT * 1000));
}

void TForm1::ButtonStartClick(TObject* /*Sender*/)
{
    deltav = 0.2f;
    deltag = 0.0f;
    Etat fresh;
    InitEtat(fresh);
    etat = fresh;
}

void TForm1::ButtonStartKeyPress(TObject* /*Sender*/, char& Key)
{
    switch (Key) {
    case 'j':
        deltag = static_cast<float>(deltag + 0.1);
        break;
    case 'n':
        deltag = static_cast<float>(deltag - 0.1);
        break;
    case 'q':
        deltav = static_cast<float>(deltav + 0.1);
        break;
    case 'w':
        deltav = static_cast<float>(deltav - 0.1);
        break;
    default:
        break;
    }
}

void TForm1::TimerdTClock(TObject* /*Sender*/)
{
    StepBoat(etat, dT, deltav, deltag);
}

// The frame is drawn whole, memo line included, before the boxes are written.
void TForm1::TimerAffichageClock(TObject* /*Sender*/)
{
    OpenGLPanel1->Repaint();

    char buffer[512]; // "%f" of any double fits
    const struct {
        TEdit* box;
        double value;
    } readouts[] = {
        {Edit2, etat.v},     {Edit3, etat.x},
        {Edit4, etat.y},     {Edit5, static_cast<double>(etat.theta) * 180.0 / static_cast<double>(kPi)},
        {Edit6, etat.omega}, {Edit7, etat.fv},
        {Edit8, etat.fg},
    };
    for (const auto& readout : readouts) {
        std::snprintf(buffer, sizeof buffer, "%f", readout.value);
        readout.box->SetText(buffer);
    }
}

void TForm1::UpdateMemo()
{
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, "dT = %f et V=%f", static_cast<double>(dT), etat.V);
    Memo1->SetText(buffer);
}

// The panel has made a new context: the view is set up for the panel's present size.
void TForm1::OpenGLPanel1Init(TObject* /*Sender*/)
{
    SetUpView(OpenGLPanel1->Width(), OpenGLPanel1->Height());
}

// The panel's size has changed (maximised, restored, resized): the view takes all of it again, at
// its new aspect ratio. Width and Height count the GL window's own pixels.
void TForm1::OpenGLPanel1Resize(TObject* /*Sender*/)
{
    SetViewSize(OpenGLPanel1->Width(), OpenGLPanel1->Height());
}

// Before the wind slider is read: the memo shows the wind of the previous frame.
void TForm1::OpenGLPanel1Paint(TObject* /*Sender*/)
{
    UpdateMemo();
    const FrameControls controls{TrackBar5->Position(), TrackBar4->Position(), TrackBar6->Position(),
                                 TrackBar3->Position()};
    Camera camera{camX, camY, camZ, direction, vitesseCam};
    DrawFrame(camera, etat, flagAngle, controls, deltav, deltag);
    camX = camera.camX;
    camY = camera.camY;
    camZ = camera.camZ;
    direction = camera.direction;
    vitesseCam = camera.vitesseCam;
}
