/*
 * A top-level window: the form builds a plain QWidget, reads its layout from form text, and scales
 * that layout to the screen. Once the form file is loaded, Qt's tab order is set from TabChain.
 * ReadLayout also installs a FormEvents filter on the window, so that the first activation focuses
 * the first control in the chain that can take the focus. Show applies the stored bounds and
 * windowState each time it runs. The destructor deletes the owned components, last first.
 */
#include "platform/vcl/forms/Form.h"

#include "platform/vcl/classes/FormFile.h"
#include "platform/vcl/classes/Properties.h"
#include "platform/vcl/classes/TextCodec.h"
#include "platform/vcl/controls/ControlProperties.h"
#include "platform/vcl/controls/DevicePixels.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

using namespace openglpanel::vcl;

namespace openglpanel::vcl {

// Parented to the form's widget, so Qt deletes it with the window; it only watches, and returning
// false lets every event still reach the window.
class FormEvents : public QObject {
public:
    explicit FormEvents(TForm* form) : QObject(form->Widget()), form(form) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == form->Widget() && event->type() == QEvent::WindowActivate) {
            // Called on every activation; FirstActivation acts only the first time, so later
            // activations keep whatever focus the user left.
            form->FirstActivation();
        }
        return false;
    }

private:
    TForm* form;
};

} // namespace openglpanel::vcl

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {}

TForm::~TForm()
{
    // The owned components (the controls among them) go before the window.
    while (ComponentCount() > 0) {
        // The loop ends only because deleting a component takes it out of this owner's list, so
        // ComponentCount drops by one on each pass.
        delete Components(ComponentCount() - 1);
    }
}

namespace {
// The names map to TWindowState by position, so the order must stay wsNormal, wsMinimized,
// wsMaximized, as the enum declares them.
const std::vector<const char*> kWindowStates = {"wsNormal", "wsMinimized", "wsMaximized"};
}

const TPropertyList& TForm::ClassProperties()
{
    // Built once, on the first call, inheriting TWinControl's properties before adding the form's
    // own.
    static const TPropertyList list = [] {
        using namespace published;
        TPropertyList l;
        l.Inherit(TWinControl::ClassProperties());
        l.Add(CaptionProperty());
        l.Add({"Color",
               [](TPersistent& o, const TStreamContext&) {
                   return ColorValue(static_cast<TControl&>(o).Color());
               },
               [](TPersistent& o, const TStreamValue& v, const TStreamContext&) {
                   static_cast<TControl&>(o).SetColor(ColorFromValue(v));
               },
               [](TPersistent& o, const TStreamContext&) {
                   // Color is written to a form file only when it differs from clBtnFace, so a
                   // form left at clBtnFace stores no Color line.
                   return static_cast<TControl&>(o).Color() != clBtnFace;
               },
               {}});
        l.Add(Object<TControl>("Font", [](TControl& c) { return c.Font(); }));
        l.Add(Enum<TForm, TWindowState>(
            "WindowState", kWindowStates, [](TForm& f) { return f.WindowState(); },
            [](TForm& f, TWindowState v) { f.SetWindowState(v); }, wsNormal));
        return l;
    }();
    return list;
}

QWidget* TForm::CreateWidget()
{
    auto* window = new QWidget();
    // With delete-on-close off, Close only hides the window; the QWidget stays with the form, and
    // Show can show it again.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    return window;
}

void TForm::ReadLayout(const char* formText)
{
    // Called for its side effect: the window must exist before FormEvents parents itself to it and
    // before the form text is read into it.
    Widget();
    new FormEvents(this);
    ReadFormText(this, formText);
    // The layout was drawn for a screen of scale 1: on this one its places, sizes and font
    // heights become device pixels, so that the window looks the same at the screen's scale.
    const double scale = device_pixels::Scale();
    // At scale 1.5, for example, a control at Left 100 ends up at about 150 device pixels; at
    // scale 1 nothing is rescaled.
    if (scale != 1.0) {
        ChangeScale(scale);
    }
}

void TForm::Loaded()
{
    TWinControl::Loaded();
    // Runs after the whole form file has been read, so the tab chain sees every control and its
    // TabOrder.
    UpdateFocusChain();
}

void TForm::CaptionChanged()
{
    Widget()->setWindowTitle(ToQString(Caption()));
}

void TForm::SetWindowState(TWindowState value)
{
    windowState = value;
    // Only a visible window is shown again at once; a hidden one keeps the new state until its
    // next Show.
    if (HasWidget() && Widget()->isVisible()) {
        Show();
    }
}

void TForm::Show()
{
    QWidget* window = Widget();
    // The stored bounds are converted to Qt's coordinates and set before the state is applied, so
    // showNormal restores to them.
    window->setGeometry(device_pixels::ToQt(Left(), Top(), Width(), Height()));
    switch (windowState) {
    case wsMaximized:
        window->showMaximized();
        break;
    case wsMinimized:
        window->showMinimized();
        break;
    default:
        window->showNormal();
        break;
    }
    // The controls are aligned last, after the window state has been applied.
    AlignControls();
}

void TForm::Hide()
{
    Widget()->hide();
}

void TForm::Close()
{
    Widget()->close();
}

std::vector<TWinControl*> TForm::TabChain()
{
    std::vector<TWinControl*> chain;
    CollectTabStops(chain);
    return chain;
}

TWinControl* TForm::ActiveControl()
{
    // Compares Qt's focus widget with each component the form owns; a focused control that the
    // form does not own directly is not found, and nullptr is returned.
    QWidget* focus = Widget()->focusWidget();
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* control = dynamic_cast<TWinControl*>(Components(i));
        // HasWidget is tested first, so the lookup creates no widget for a control that never had
        // one.
        if (control != nullptr && control->HasWidget() && control->Widget() == focus) {
            return control;
        }
    }
    return nullptr;
}

// Qt's focus chain in the class library's tab order: depth first through the containers, each
// one's controls by TabOrder, only those with a tab stop.
void TForm::UpdateFocusChain()
{
    const std::vector<TWinControl*> chain = TabChain();
    // Links each pair of neighbours: for a chain A, B, C it calls setTabOrder(A, B), then
    // setTabOrder(B, C); a chain with fewer than two controls sets nothing.
    for (std::size_t i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1]->Widget(), chain[i]->Widget());
    }
}

void TForm::FirstActivation()
{
    // The guard makes this a one-time step per form.
    if (activated) {
        return;
    }
    activated = true;
    for (TWinControl* control : TabChain()) {
        // Controls that cannot take the focus are skipped; if none can, no control gets the focus,
        // but activated stays true.
        if (control->CanFocus()) {
            control->SetFocus();
            return;
        }
    }
}
