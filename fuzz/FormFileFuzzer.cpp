// The form-file reader on arbitrary text, read into a form with the main window's fields (all but
// its OpenGL panel, which needs a display). A form file that cannot be read must end in
// EReadError; anything else that escapes, and any crash, leak or hang, is a fault. What was read
// is written back, so that the writer also meets every state the reader can leave behind.
#include "platform/vcl/Vcl.h"

#include <QApplication>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Answers to the main form's class name and has its fields and handlers, so that the main window's
// own layout reads into it.
class FuzzForm : public TForm {
public:
    explicit FuzzForm(TComponent* Owner) : TForm(Owner)
    {
        PublishField("Panel1", Panel1);
        PublishField("ButtonStart", ButtonStart);
        PublishField("Label1", Label1);
        PublishField("TrackBar5", TrackBar5);
        PublishField("Edit7", Edit7);
        PublishField("Label8", Label8);
        PublishField("Edit8", Edit8);
        PublishField("Label9", Label9);
        PublishField("Label3", Label3);
        PublishField("Edit3", Edit3);
        PublishField("Label4", Label4);
        PublishField("Edit4", Edit4);
        PublishField("Label5", Label5);
        PublishField("Edit2", Edit2);
        PublishField("Edit6", Edit6);
        PublishField("Label7", Label7);
        PublishField("Label2", Label2);
        PublishField("Edit5", Edit5);
        PublishField("Label6", Label6);
        PublishField("Memo1", Memo1);
        PublishField("TrackBar3", TrackBar3);
        PublishField("Label17", Label17);
        PublishField("TrackBar4", TrackBar4);
        PublishField("Label18", Label18);
        PublishField("TrackBar6", TrackBar6);
        PublishField("Label20", Label20);
        PublishField("TimerAffichage", TimerAffichage);
        PublishField("TimerdT", TimerdT);
        PublishMethod("ButtonStartClick", &FuzzForm::ButtonStartClick);
        PublishMethod("ButtonStartKeyPress", &FuzzForm::ButtonStartKeyPress);
        PublishMethod("TimerdTClock", &FuzzForm::TimerdTClock);
        PublishMethod("TimerAffichageClock", &FuzzForm::TimerAffichageClock);
    }
    const char* ClassName() const override { return "TForm1"; }

    TPanel* Panel1 = nullptr;
    TButton* ButtonStart = nullptr;
    TLabel* Label1 = nullptr;
    TTrackBar* TrackBar5 = nullptr;
    TEdit* Edit7 = nullptr;
    TLabel* Label8 = nullptr;
    TEdit* Edit8 = nullptr;
    TLabel* Label9 = nullptr;
    TLabel* Label3 = nullptr;
    TEdit* Edit3 = nullptr;
    TLabel* Label4 = nullptr;
    TEdit* Edit4 = nullptr;
    TLabel* Label5 = nullptr;
    TEdit* Edit2 = nullptr;
    TEdit* Edit6 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label2 = nullptr;
    TEdit* Edit5 = nullptr;
    TLabel* Label6 = nullptr;
    TMemo* Memo1 = nullptr;
    TTrackBar* TrackBar3 = nullptr;
    TLabel* Label17 = nullptr;
    TTrackBar* TrackBar4 = nullptr;
    TLabel* Label18 = nullptr;
    TTrackBar* TrackBar6 = nullptr;
    TLabel* Label20 = nullptr;
    TTimer* TimerAffichage = nullptr;
    TTimer* TimerdT = nullptr;

private:
    void ButtonStartClick(TObject*) {}
    void ButtonStartKeyPress(TObject*, char&) {}
    void TimerdTClock(TObject*) {}
    void TimerAffichageClock(TObject*) {}
};

} // namespace

// fontconfig keeps what it allocates when Qt first looks for a font without a reference to it;
// that is the library's own, once per process, and no fault of the reader.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

// The controls are Qt widgets, so the process needs an application; the offscreen platform lets
// it run without an X server. One form is made and read before fuzzing starts, so that Qt's and
// the reader's one-time set-up (fonts, styles, the class registry) is not taken for a leak of the
// first input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv); // lives as long as the process
    auto* form = new FuzzForm(nullptr);
    form->Widget();
    ReadFormText(form, "object Form1: TForm1\n  object Panel1: TPanel\n  end\nend\n");
    delete form;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto* form = new FuzzForm(nullptr);
    form->Widget();
    try {
        ReadFormText(form, text);
        WriteFormText(form);
    } catch (const EReadError&) {
    }
    delete form;
    return 0;
}
