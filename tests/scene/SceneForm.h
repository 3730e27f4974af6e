// The program's main form for the scene's tests, created once as the program creates it, with a
// way into its private state and the state it had when it was created.
#pragma once

#include "app/Unit1.h"

class TForm1Probe {
public:
    static float& camX(TForm1& form) { return form.camX; }
    static float& camY(TForm1& form) { return form.camY; }
    static float& camZ(TForm1& form) { return form.camZ; }
    static float& direction(TForm1& form) { return form.direction; }
    static float& vitesseCam(TForm1& form) { return form.vitesseCam; }
    static float& deltav(TForm1& form) { return form.deltav; }
    static float& deltag(TForm1& form) { return form.deltag; }
    static float& flagAngle(TForm1& form) { return form.flagAngle; }
    static Etat& etat(TForm1& form) { return form.etat; }
};

// What a frame starts from: the form's own values and the positions of the four sliders.
struct SceneState {
    float camX, camY, camZ, direction, vitesseCam, deltav, deltag, flagAngle;
    Etat etat;
    int wind, cameraSpeed, cameraHeight, cameraHeading;

    static SceneState Of(TForm1& form);
    void ApplyTo(TForm1& form) const;
};

// The main form, Form1; made on first use, not necessarily shown.
TForm1& MainForm();
// Its state right after creation, before any frame or step.
const SceneState& StartState();
// The main form on screen, once its panel has made its context and drawn a first frame.
TForm1& ShownMainForm();

// The panel's context, current while this lives.
class PanelContext {
public:
    explicit PanelContext(TForm1& form);
    ~PanelContext();
    PanelContext(const PanelContext&) = delete;
    PanelContext& operator=(const PanelContext&) = delete;

private:
    TForm1& form;
};
