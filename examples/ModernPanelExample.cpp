// TOpenGLPanel with today's OpenGL: a core 3.3 context with debug output, multisampling and an sRGB
// colour buffer, drawn through shaders and vertex buffers, as a Windows program brought over draws.
#include "examples/ModernPanelExampleForm.h"

int main()
{
    try {
        Application->Initialize();
        Application->SetTitle("TOpenGLPanel modern example");
        TModernPanelExampleForm* form = nullptr;
        Application->CreateForm(form);
        Application->Run();
    } catch (Exception& exception) {
        Application->ShowException(&exception);
    }
    return 0;
}
