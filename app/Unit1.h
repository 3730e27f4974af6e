// The main form: the 3D view on the left, the side panel with the controls and readouts on the
// right, the boat state and the two timers that drive the run.
#pragma once

#include "glpanel/OpenGLPanel.h"
#include "model/Etat.h"
#include "platform/vcl/Vcl.h"

class TForm1 : public TForm {
public: // components, read from the form's stored layout
    TOpenGLPanel* OpenGLPanel1 = nullptr;
    TPanel* Panel1 = nullptr;
    TButton* ButtonStart = nullptr;
    TLabel* Label1 = nullptr;
    TTrackBar* TrackBar5 = nullptr;
    TEdit* Edit7 = nullptr;
    TLabel* Label8 = nullptr;
    TEdit* Edit8 = nullptr;
    TLabel* Label9 = nullptr;
    TLabel* Label3 = nullptr;
    TEdit* Edit3 = nullptr;
    TLabel* Label4 = nullptr;
    TEdit* Edit4 = nullptr;
    TLabel* Label5 = nullptr;
    TEdit* Edit2 = nullptr;
    TEdit* Edit6 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label2 = nullptr;
    TEdit* Edit5 = nullptr;
    TLabel* Label6 = nullptr;
    TMemo* Memo1 = nullptr;
    TTrackBar* TrackBar3 = nullptr;
    TLabel* Label17 = nullptr;
    TTrackBar* TrackBar4 = nullptr;
    TLabel* Label18 = nullptr;
    TTrackBar* TrackBar6 = nullptr;
    TLabel* Label20 = nullptr;
    TTimer* TimerAffichage = nullptr;
    TTimer* TimerdT = nullptr;

    // event handlers, bound by name from the stored layout
    void ButtonStartClick(TObject* Sender);
    void ButtonStartKeyPress(TObject* Sender, char& Key);
    void TimerdTClock(TObject* Sender);
    void TimerAffichageClock(TObject* Sender);
    void OpenGLPanel1Init(TObject* Sender);
    void OpenGLPanel1Paint(TObject* Sender);
    void OpenGLPanel1Resize(TObject* Sender);

private:
    float camX;
    float camY;
    float camZ;
    float direction;
    float vitesseCam;
    float dT;
    float deltav;
    float deltag;
    Etat etat;
    float flagAngle;

    friend class TForm1Probe; // tests read the private state through it
    // The form read from a stored layout other than its own (an older one, in the tests).
    TForm1(TComponent* Owner, const char* layout);

public:
    explicit TForm1(TComponent* Owner);
    const char* ClassName() const override { return "TForm1"; }
    void UpdateMemo();
};

extern TForm1* Form1;
