// Bateau à voile: a sailboat on a flat sea, simulated in real time and shown in 3D.
#include "app/ProgramRun.h"
#include "app/Unit1.h"

int main()
{
    return RunProgram(Form1);
}
