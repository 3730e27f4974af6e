#include "platform/vcl/Vcl.h"

// The class library's own controls, known by name to every form file.
namespace openglpanel::vcl {

void RegisterStandardClasses()
{
    RegisterComponentClass<TPanel>("TPanel");
    RegisterComponentClass<TLabel>("TLabel");
    RegisterComponentClass<TButton>("TButton");
    RegisterComponentClass<TEdit>("TEdit");
    RegisterComponentClass<TMemo>("TMemo");
    RegisterComponentClass<TTrackBar>("TTrackBar");
    RegisterComponentClass<TTimer>("TTimer");
    RegisterComponentClass<TPopupMenu>("TPopupMenu");
    RegisterComponentClass<TMenuItem>("TMenuItem");
}

} // namespace openglpanel::vcl
