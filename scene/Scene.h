// The scene of the view as plain functions on plain values: the set-up of a new rendering context,
// one frame (camera, sky dome, buoy, sea and boat) and the boat alone. Each needs a current GL
// context and leaves the GL state as the next frame expects it; none keeps state of its own.
#pragma once

#include "model/Etat.h"

// The free camera between frames: the eye on the sea plane and its height, the heading in degrees
// (0 looks along +x, 90 along −y) and the speed in units per frame.
struct Camera {
    float camX;
    float camY;
    float camZ;
    float direction;
    float vitesseCam;
};

// The side panel's sliders by their positions, read once a frame.
struct FrameControls {
    int wind;          // written into etat.V
    int cameraSpeed;   // vitesseCam
    int cameraHeight;  // camZ
    int cameraHeading; // direction, in degrees
};

// Viewport, projection, depth test, the light and the eight textures from the working directory,
// for a view of width × height pixels. Run once on each new context.
void SetUpView(int width, int height);

// The viewport and the projection alone, for a view now width × height pixels: the whole view, and
// the set-up's perspective at its aspect ratio. Run when the view's size changes; the camera's
// matrix, the light and the textures stay as they are.
void SetViewSize(int width, int height);

// One frame: takes the controls into etat.V and the camera, moves the camera along last frame's
// heading, flips the flag to its other side and draws the sky, the buoy, the sea and the boat with
// the sail angle deltav and the rudder angle deltag (radians). Ends with the camera's matrix.
void DrawFrame(Camera& camera, Etat& etat, float& flagAngle, const FrameControls& controls, float deltav,
               float deltag);

// The boat at its simulated place and heading, with its rig turned by deltav and its rudder by
// deltag; leaves its translations in the model-view matrix, which the caller saves.
void DrawBoat(const Etat& etat, float deltav, float deltag);

// Reads one 24-bit BMP file into the texture name textureName, every texel with the given alpha.
void LoadTextureFile(const char* fileName, int textureName, unsigned char alpha);
