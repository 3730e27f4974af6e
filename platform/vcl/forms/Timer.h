// Stands in for the class library's TTimer over QTimer: OnTimer every Interval milliseconds while
// Enabled. Ticks that fall due while another handler runs are delivered late, never stacked up.
#pragma once

#include "platform/vcl/classes/Component.h"
#include "platform/wintypes/Export.h"

class QTimer;

class OPENGLPANEL_API TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;
    const char* ClassName() const override { return "TTimer"; }
    static const TPropertyList& ClassProperties();
    const TPropertyList& PublishedProperties() const override { return ClassProperties(); }

    unsigned Interval() const { return interval; }
    void SetInterval(unsigned value);
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    void Loaded() override;

    TNotifyEvent OnTimer;

private:
    void Update();
    QTimer* timer;
    unsigned interval = 1000;
    bool enabled = true;
};
