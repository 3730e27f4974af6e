// The main form's private state, read and written by the form's tests.
#pragma once

#include "app/Unit1.h"

class TForm1Probe {
public:
    static Etat& etat(TForm1& f) { return f.etat; }
    static float& deltav(TForm1& f) { return f.deltav; }
    static float& deltag(TForm1& f) { return f.deltag; }
    static float& camX(TForm1& f) { return f.camX; }
    static float& camY(TForm1& f) { return f.camY; }
    static float& camZ(TForm1& f) { return f.camZ; }
    static float& direction(TForm1& f) { return f.direction; }
    static float& vitesseCam(TForm1& f) { return f.vitesseCam; }
    static float& flagAngle(TForm1& f) { return f.flagAngle; }
    static float& dT(TForm1& f) { return f.dT; }
    // The main form read from another stored layout than its own, owned by owner.
    static TForm1* WithLayout(TComponent* owner, const char* layout) { return new TForm1(owner, layout); }
};
