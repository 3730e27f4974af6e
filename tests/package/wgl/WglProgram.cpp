// The C++ part of a ported Windows OpenGL program: a form with two panels given native windows of
// their own, on which the Windows part (WglTriangle.c, in C or C++) does the usual start-up and
// draws. The class library is C++; the OpenGL part of such programs is often C.
#include "WglTriangle.h"

#include "platform/vcl/Vcl.h"

#include <cstdio>

class TTriangleForm : public TForm {
public:
    explicit TTriangleForm(TComponent* Owner) : TForm(Owner)
    {
        SetBounds(40, 40, 300, 160);
        Loader = MakePanel(0);
        Drawing = MakePanel(120);
    }
    const char* ClassName() const override { return "TTriangleForm"; }

    TPanel* Loader = nullptr;
    TPanel* Drawing = nullptr;

private:
    TPanel* MakePanel(int left)
    {
        auto* panel = new TPanel(this);
        panel->SetBounds(left, 0, 100, 100);
        panel->SetParent(this);
        panel->SetNativeWindow(true); // as every windowed control has one on Windows
        return panel;
    }
};

int main()
{
    Application->Initialize();
    TTriangleForm* form = nullptr;
    Application->CreateForm(form);
    form->Show();
    Application->ProcessMessages();
    const int failures = DrawTriangleTheWindowsWay(form->Loader->Handle(), form->Drawing->Handle(),
                                                   form->Drawing->Width(), form->Drawing->Height());
    std::printf("%s\n", failures == 0 ? "all as asked" : "not as asked");
    return failures == 0 ? 0 : 1;
}
