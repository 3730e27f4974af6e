// The scene every side of a benchmark draws: the start of the main window's run, the boat in its
// start state, the camera still (its speed slider at 0) and the sliders where the form's layout
// puts them (wind 10, camera heading -50, speed 0, height 20), the sail at 0.2 rad, the rudder at
// 0, the flag at 8 degrees. One place, so that the sides of a comparison cannot drift apart.
#pragma once

#include "model/Etat.h"
#include "scene/Scene.h"

struct StartScene {
    StartScene() { InitEtat(etat); }
    // One frame of the scene (the view set up with SetUpView before).
    void Draw() { DrawFrame(camera, etat, flagAngle, FrameControls{10, 0, 20, -50}, 0.2f, 0.0f); }

    Camera camera{-30, -20, 40, 0, 0};
    Etat etat;
    float flagAngle = 8;
};
