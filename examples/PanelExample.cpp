// TOpenGLPanel example: the panel on a form of its own, with nothing of the boat around it.
#include "examples/PanelExampleForm.h"

int main()
{
    try {
        Application->Initialize();
        Application->SetTitle("TOpenGLPanel example");
        TPanelExampleForm* form = nullptr;
        Application->CreateForm(form);
        Application->Run();
    } catch (Exception& exception) {
        Application->ShowException(&exception);
    }
    return 0;
}
