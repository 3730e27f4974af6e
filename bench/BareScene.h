// The main form's view drawn into the current GL context without the form, its panel or the
// class-library stand-in: the same set-up as OpenGLPanel1Init and the same GL calls per frame as
// OpenGLPanel1Paint, the boat through the scene's own DrawBoat. The camera and the wind stay where
// the sliders were when it was made. DrawBoat reads the sail and rudder angles from Form1.
#pragma once

#include "model/Etat.h"

class BareScene {
public:
    BareScene(double wind, int cameraHeading, int cameraSpeed, int cameraHeight);
    // Viewport, projection, depth test, light and the eight textures from the working directory.
    void SetUp(int width, int height);
    void DrawFrame();

private:
    Etat etat;
    float camX = -30;
    float camY = -20;
    float camZ;
    float direction = 0;
    float heading;
    float vitesseCam;
    float flagAngle = 8;
};
