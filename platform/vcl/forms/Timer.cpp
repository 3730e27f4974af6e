#include "platform/vcl/forms/Timer.h"

#include "platform/vcl/classes/Properties.h"

#include <QTimer>

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), timer(new QTimer())
{
    // Precise: the step timer must keep its rate even while slow frames run between its ticks.
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, [this] {
        if (OnTimer) {
            OnTimer(this);
        }
    });
    Update();
}

TTimer::~TTimer()
{
    delete timer;
}

const TPropertyList& TTimer::ClassProperties()
{
    static const TPropertyList list = [] {
        using namespace published;
        TPropertyList l;
        l.Inherit(TComponent::ClassProperties());
        l.Add(Bool<TTimer>(
            "Enabled", [](TTimer& t) { return t.Enabled(); }, [](TTimer& t, bool v) { t.SetEnabled(v); },
            true));
        l.Add(Integer<TTimer>(
            "Interval", [](TTimer& t) { return t.Interval(); },
            [](TTimer& t, long long v) { t.SetInterval(static_cast<unsigned>(v)); }, 1000));
        l.Add(EventProperty<TTimer, TNotifyEvent>("OnTimer", &TTimer::OnTimer));
        return l;
    }();
    return list;
}

void TTimer::SetInterval(unsigned value)
{
    interval = value;
    Update();
}

void TTimer::SetEnabled(bool value)
{
    enabled = value;
    Update();
}

void TTimer::Loaded()
{
    TComponent::Loaded();
    Update();
}

// A timer runs only when enabled with a non-zero interval, and not while its form is being read.
void TTimer::Update()
{
    timer->stop();
    if (enabled && interval > 0 && (state & csLoading) == 0 && !IsDesigning()) {
        timer->start(static_cast<int>(interval));
    }
}
