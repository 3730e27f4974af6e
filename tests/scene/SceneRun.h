// The scene's frames as the program runs them: the values the main form starts with, drawn frame
// after frame, and the view set up from the program's own texture files.
#pragma once

#include "scene/Scene.h"

struct SceneRun {
    Camera camera{-30, -20, 40, 0, 0};
    Etat etat = StartState();
    float flagAngle = 8;
    float deltav = 0.2f;
    float deltag = 0;
    FrameControls controls{10, 0, 20, -50}; // the sliders where the form's layout puts them

    void DrawFrame() { ::DrawFrame(camera, etat, flagAngle, controls, deltav, deltag); }

    static Etat StartState()
    {
        Etat etat;
        InitEtat(etat);
        return etat;
    }
};

// The view's set-up for width × height pixels with the eight files of assets/; expects no box.
void SetUpViewFromAssets(int width, int height);
