// The form-file reader on arbitrary text, read into a form of the main window's shape: its fields,
// of the same classes, and its handlers, taken from the list the main form publishes itself from.
// A form file that cannot be read must end in EReadError; anything else that escapes, and any
// crash, leak or hang, is a fault. What was read is written back, so that the writer also meets
// every state the reader can leave behind.
#include "app/Unit1Published.h"
#include "fuzz/FuzzStartUp.h"
#include "platform/vcl/Vcl.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

extern const char* const Unit1Layout; // the form file app/Unit1.dfm, compiled in

namespace {

// Answers to the main form's class name and publishes what it publishes: each field takes only a
// component of its class, each handler has the signature of the form's own and does nothing. The
// fields hold nothing: the reader only needs them to accept or refuse a component.
class MainFormShape : public TForm {
public:
    MainFormShape() : TForm(nullptr)
    {
        ForEachForm1Field([this](const char* name, auto member) {
            using Field =
                std::remove_pointer_t<std::remove_reference_t<decltype(std::declval<TForm1&>().*member)>>;
            PublishField(name, [](TComponent* c) { return dynamic_cast<Field*>(c) != nullptr; });
        });
        ForEachForm1Handler([this](const char* name, auto method) { PublishLike(name, method); });
    }
    const char* ClassName() const override { return "TForm1"; }

private:
    template <class... Args> void PublishLike(const char* name, void (TForm1::*)(Args...))
    {
        PublishMethod(name, &MainFormShape::Ignore<Args...>);
    }
    // Every handler of a signature is this one no-op, so the writer names all their events after
    // the first of them; only what is read must match the real form.
    template <class... Args> void Ignore(Args...) {}
};

} // namespace

// The controls are Qt widgets; no form is shown, so the OpenGL panel never asks for a window. The
// main window's own layout is read before fuzzing starts: it must load whole, or the target would
// quietly fuzz less than the program reads; and Qt's and the reader's one-time set-up (fonts,
// styles, the class registry) is then not taken for a leak of the first input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartOffscreenApplication(argc, argv);
    auto* form = new MainFormShape;
    form->Widget();
    try {
        ReadFormText(form, Unit1Layout);
    } catch (const EReadError& e) {
        std::fprintf(stderr, "fuzz_form_file: the main window's layout (app/Unit1.dfm) does not read: %s\n",
                     e.what());
        std::abort();
    }
    delete form;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto* form = new MainFormShape;
    form->Widget();
    try {
        ReadFormText(form, text);
        WriteFormText(form);
    } catch (const EReadError&) {
    }
    delete form;
    return 0;
}
