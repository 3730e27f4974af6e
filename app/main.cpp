// Bateau à voile: a sailboat on a flat sea, simulated in real time and shown in 3D.
#include "app/Unit1.h"

int main()
{
    try {
        Application->Initialize();
        Application->SetTitle("Bateau \xE0 voile"); // Windows-1252 text
        Application->CreateForm(Form1);
        Application->Run();
    } catch (Exception& exception) {
        Application->ShowException(&exception);
    }
    return 0;
}
