// Stands in for the class library's TForm: a top-level window built from its form file, with the
// class library's keyboard focus: Tab walks the controls in tab order, and the first control that
// takes the focus gets it when the form first becomes active.
#pragma once

#include "platform/vcl/controls/WinControl.h"
#include "platform/wintypes/Export.h"

enum TWindowState { wsNormal, wsMinimized, wsMaximized };

namespace openglpanel::vcl {
class FormEvents;
}

class OPENGLPANEL_API TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;
    const char* ClassName() const override { return "TForm"; }
    static const TPropertyList& ClassProperties();
    const TPropertyList& PublishedProperties() const override { return ClassProperties(); }

    TWindowState WindowState() const { return windowState; }
    void SetWindowState(TWindowState value);
    void Show();
    // Hides the form's window, which Show shows again.
    void Hide();
    void Close();
    // The controls that Tab walks through, in order.
    std::vector<TWinControl*> TabChain();
    TWinControl* ActiveControl();

    void Loaded() override;

protected:
    // Reads the form's stored layout (a form file) into this form.
    void ReadLayout(const char* formText);
    QWidget* CreateWidget() override;
    void CaptionChanged() override;

private:
    friend class openglpanel::vcl::FormEvents;
    void UpdateFocusChain();
    void FirstActivation();
    TWindowState windowState = wsNormal;
    bool activated = false;
};
