// Stands in for the class library's track bar: horizontal, a tick at every unit below the bar,
// no selection range, over QSlider.
#pragma once

#include "platform/vcl/controls/WinControl.h"
#include "platform/wintypes/Export.h"

class OPENGLPANEL_API TTrackBar : public TWinControl {
public:
    explicit TTrackBar(TComponent* AOwner);
    const char* ClassName() const override { return "TTrackBar"; }
    static const TPropertyList& ClassProperties();
    const TPropertyList& PublishedProperties() const override { return ClassProperties(); }

    int Min() const { return min; }
    void SetMin(int value);
    int Max() const { return max; }
    void SetMax(int value);
    int Position() const;
    void SetPosition(int value);

protected:
    QWidget* CreateWidget() override;
    void WidgetCreated() override;

private:
    void ShowRange();
    int min = 0;
    int max = 10;
    int position = 0;
};
