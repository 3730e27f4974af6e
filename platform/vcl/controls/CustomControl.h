// Stands in for the class library's TCustomControl and TCustomPanel/TPanel: a windowed control
// that paints itself through Paint when its window is painted, and the panel built on it.
#pragma once

#include "platform/vcl/controls/WinControl.h"
#include "platform/vcl/graphics/Canvas.h"
#include "platform/wintypes/Export.h"

class OPENGLPANEL_API TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* AOwner);
    const char* ClassName() const override { return "TCustomControl"; }

    // The canvas of the control's window: its handle is the window's device context. Asking for
    // it raises EOutOfResources when the control has no native window.
    TCanvas* Canvas() { return &canvas; }

protected:
    // Called when the window is painted (WM_PAINT).
    virtual void Paint() {}
    void DefaultHandler(void* Message) override;

private:
    HDC WindowDC();

    TCanvas canvas;
};

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class OPENGLPANEL_API TCustomPanel : public TCustomControl {
public:
    explicit TCustomPanel(TComponent* AOwner);
    const char* ClassName() const override { return "TCustomPanel"; }

    TAlignment Alignment() const { return alignment; }
    void SetAlignment(TAlignment value) { alignment = value; }

protected:
    QWidget* CreateWidget() override;
    void CaptionChanged() override;
    // Alignment as the panels publish it, taCenter by default.
    static TPropertyInfo AlignmentProperty();

private:
    TAlignment alignment = taCenter;
};

// A plain panel that groups controls.
class OPENGLPANEL_API TPanel : public TCustomPanel {
public:
    using TCustomPanel::TCustomPanel;
    const char* ClassName() const override { return "TPanel"; }
    static const TPropertyList& ClassProperties();
    const TPropertyList& PublishedProperties() const override { return ClassProperties(); }
};

OPENGLPANEL_API const std::vector<const char*>& AlignmentNames();
