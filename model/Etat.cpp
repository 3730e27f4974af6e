/*
 * Start values and one explicit Euler step for the boat. StepBoat reads every parameter and state
 * field of the record, so InitEtat, or an equally full assignment, must come before the first
 * step.
 */
#include "model/Etat.h"

#include <cmath>

void InitEtat(Etat& etat)
{
    etat.x = 0.0f;
    etat.y = 1.0f;
    // Thirty degrees (pi/6 radians), computed in double and stored as float.
    etat.theta = static_cast<float>(3.14159265358979323846 / 6.0);
    etat.v = 3.0f;
    etat.omega = 0.0f;
    etat.beta = 0.05;
    etat.J = 3000.0;
    etat.rg = 4.0;
    etat.rv = 2.0;
    etat.alphag = 250.0;
    etat.alphav = 500.0;
    etat.alphaf = 100.0;
    etat.alphatheta = 2000.0;
    etat.l = 2.0;
    // With no wind, the first step's sail force is -alphav*v*sin(deltav), which is zero when
    // deltav is 0.
    etat.V = 0.0;
    etat.m = 1000.0;
    etat.fg = 0.0;
    etat.fv = 0.0;
}

// Every new value is computed in double from the values the step started with and rounded to
// float only when stored; theta, x and y are never wrapped or clamped.
void StepBoat(Etat& etat, float dT, float deltav, float deltag)
{
    const double dt = dT;
    const double dv = deltav;
    const double dg = deltag;
    const double x = etat.x;
    const double y = etat.y;
    const double theta = etat.theta;
    const double v = etat.v;
    const double omega = etat.omega;

    // The forces are stored first, and the omega and v updates below use them, so each step's
    // accelerations come from this step's angles and the starting speed.
    etat.fv = etat.alphav * etat.V * std::cos(theta + dv) - etat.alphav * v * std::sin(dv);
    etat.fg = etat.alphag * v * std::sin(dg);
    etat.x = static_cast<float>(x + dt * v * std::cos(theta));
    etat.y = static_cast<float>(y + dt * (v * std::sin(theta) - etat.beta * etat.V));
    etat.theta = static_cast<float>(theta + dt * omega);
    etat.omega = static_cast<float>(omega + dt * (1.0 / etat.J) *
                                                ((etat.l - etat.rv * std::cos(dv)) * etat.fv -
                                                 etat.rg * std::cos(dg) * etat.fg - etat.alphatheta * omega));
    etat.v = static_cast<float>(v + dt * (1.0 / etat.m) *
                                        (etat.fv * std::sin(dv) - etat.fg * std::sin(dg) - etat.alphaf * v));
}
