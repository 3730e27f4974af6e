// The boat: its state record, start values and one explicit Euler step.
#pragma once

// Planar state (floats), fixed parameters, wind and the forces of the last step (doubles).
struct Etat {
    float x;
    float y;
    float theta;
    float v;
    float omega;
    double beta;
    double J;
    double rg;
    double rv;
    double alphag;
    double alphav;
    double alphaf;
    double alphatheta;
    double l;
    double V;
    double m;
    double fg;
    double fv;

    bool operator==(const Etat&) const = default;
};

// Fills every field with its start value.
void InitEtat(Etat& etat);

// Advances the state by one step of dT seconds with sail angle deltav and rudder angle deltag.
void StepBoat(Etat& etat, float dT, float deltav, float deltag);
