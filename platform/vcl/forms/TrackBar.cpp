/*
 * A horizontal slider whose Min, Max and Position live in fields. Each setter keeps min ≤ max and
 * the position inside the range, then ShowRange pushes all three into the QSlider once it exists.
 * Moving the slider flows back into position through valueChanged.
 */
#include "platform/vcl/forms/TrackBar.h"

#include "platform/vcl/classes/Properties.h"

#include <QSlider>

#include <algorithm>

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner)
{
    TakeFocusLikeAnInputControl();
}

const TPropertyList& TTrackBar::ClassProperties()
{
    static const TPropertyList list = [] {
        using namespace published;
        TPropertyList l;
        l.Inherit(TWinControl::ClassProperties());
        l.Add(InputControlTabStop());
        l.Add(Integer<TTrackBar>(
            "Min", [](TTrackBar& t) { return t.Min(); }, [](TTrackBar& t, long long v) { t.SetMin(int(v)); },
            0));
        l.Add(Integer<TTrackBar>(
            "Max", [](TTrackBar& t) { return t.Max(); }, [](TTrackBar& t, long long v) { t.SetMax(int(v)); },
            10));
        l.Add(Integer<TTrackBar>(
            "Position", [](TTrackBar& t) { return t.Position(); },
            [](TTrackBar& t, long long v) { t.SetPosition(int(v)); }, 0));
        return l;
    }();
    return list;
}

QWidget* TTrackBar::CreateWidget()
{
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setTickPosition(QSlider::TicksBelow);
    // One tick and one arrow-key step per unit of the range.
    slider->setTickInterval(1);
    slider->setSingleStep(1);
    // Position follows the slider directly; the slider's own range already keeps the value inside
    // min..max.
    QObject::connect(slider, &QSlider::valueChanged, [this](int value) { position = value; });
    return slider;
}

void TTrackBar::WidgetCreated()
{
    TWinControl::WidgetCreated();
    ShowRange();
}

void TTrackBar::ShowRange()
{
    if (HasWidget()) {
        auto* slider = static_cast<QSlider*>(Widget());
        slider->setRange(min, max);
        // The page step is a fifth of the range, at least 1: 0..10 gives 2, and 0..3 gives 3 / 5 =
        // 0, raised to 1.
        slider->setPageStep(std::max(1, (max - min) / 5));
        // The value is set after the range, so it is checked against the new bounds.
        slider->setValue(position);
    }
}

// As the class library does, the range keeps the position inside it.
void TTrackBar::SetMin(int value)
{
    min = value;
    // SetMin(15) with max 10 raises max to 15 and clamps the position to 15.
    max = std::max(max, min);
    position = std::clamp(position, min, max);
    ShowRange();
}

void TTrackBar::SetMax(int value)
{
    max = value;
    // SetMax(-2) with min 0 lowers min to -2 and clamps the position to -2.
    min = std::min(min, max);
    position = std::clamp(position, min, max);
    ShowRange();
}

int TTrackBar::Position() const
{
    return position;
}

void TTrackBar::SetPosition(int value)
{
    // SetPosition(-3) with a range of 0..10 stores 0.
    position = std::clamp(value, min, max);
    ShowRange();
}
