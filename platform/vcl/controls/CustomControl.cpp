#include "platform/vcl/controls/CustomControl.h"

#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/classes/Properties.h"
#include "platform/vcl/classes/TextCodec.h"
#include "platform/vcl/controls/ControlProperties.h"
#include "platform/winapi/User.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

using namespace openglpanel::vcl;

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), canvas([this] { return WindowDC(); })
{
}

// The window's own DC (CS_OWNDC), which lives as long as the window and is never released. A
// control without a native window has no DC to give: the class library fails the same way when
// it cannot get a window's DC, instead of handing out a screen DC that nothing would release.
HDC TCustomControl::WindowDC()
{
    HWND window = Handle();
    HDC dc = window != nullptr ? GetDC(window) : nullptr;
    if (dc == nullptr) {
        throw EOutOfResources("Error creating window device context");
    }
    return dc;
}

void TCustomControl::DefaultHandler(void* Message)
{
    auto* message = static_cast<TMessage*>(Message);
    if (message->Msg == WM_PAINT) {
        Paint();
        return;
    }
    TWinControl::DefaultHandler(Message);
}

const std::vector<const char*>& AlignmentNames()
{
    static const std::vector<const char*> names = {"taLeftJustify", "taRightJustify", "taCenter"};
    return names;
}

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {}

TPropertyInfo TCustomPanel::AlignmentProperty()
{
    return published::Enum<TCustomPanel, TAlignment>(
        "Alignment", AlignmentNames(), [](TCustomPanel& c) { return c.Alignment(); },
        [](TCustomPanel& c, TAlignment v) { c.SetAlignment(v); }, taCenter);
}

// A raised frame with its caption in the middle, as a panel looks.
QWidget* TCustomPanel::CreateWidget()
{
    if (WantsNativeWindow()) {
        return TCustomControl::CreateWidget();
    }
    auto* frame = new QFrame();
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setAutoFillBackground(true);
    auto* label = new QLabel(frame);
    label->setObjectName("caption");
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    label->setText(ToQString(Caption()));
    label->lower();
    return frame;
}

void TCustomPanel::CaptionChanged()
{
    if (HasWidget()) {
        if (auto* label = Widget()->findChild<QLabel*>("caption", Qt::FindDirectChildrenOnly)) {
            label->setText(ToQString(Caption()));
        }
    }
}

const TPropertyList& TPanel::ClassProperties()
{
    static const TPropertyList list = [] {
        TPropertyList l;
        l.Inherit(TWinControl::ClassProperties());
        l.Add(CaptionProperty());
        l.Add(AlignmentProperty());
        l.Add(ParentFontProperty());
        return l;
    }();
    return list;
}
