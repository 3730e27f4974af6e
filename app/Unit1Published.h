// The main form's published components and event handlers, listed once. TForm1 publishes its own
// members from these lists; the form-file fuzzer makes a form of the same shape from them, so that
// the main window's layout reads into it as into the real one.
#pragma once

#include "app/Unit1.h"

// Calls field(name, &TForm1::member) for each component the layout names, in declaration order.
template <class Visit> void ForEachForm1Field(Visit&& field)
{
    field("OpenGLPanel1", &TForm1::OpenGLPanel1);
    field("Panel1", &TForm1::Panel1);
    field("ButtonStart", &TForm1::ButtonStart);
    field("Label1", &TForm1::Label1);
    field("TrackBar5", &TForm1::TrackBar5);
    field("Edit7", &TForm1::Edit7);
    field("Label8", &TForm1::Label8);
    field("Edit8", &TForm1::Edit8);
    field("Label9", &TForm1::Label9);
    field("Label3", &TForm1::Label3);
    field("Edit3", &TForm1::Edit3);
    field("Label4", &TForm1::Label4);
    field("Edit4", &TForm1::Edit4);
    field("Label5", &TForm1::Label5);
    field("Edit2", &TForm1::Edit2);
    field("Edit6", &TForm1::Edit6);
    field("Label7", &TForm1::Label7);
    field("Label2", &TForm1::Label2);
    field("Edit5", &TForm1::Edit5);
    field("Label6", &TForm1::Label6);
    field("Memo1", &TForm1::Memo1);
    field("TrackBar3", &TForm1::TrackBar3);
    field("Label17", &TForm1::Label17);
    field("TrackBar4", &TForm1::TrackBar4);
    field("Label18", &TForm1::Label18);
    field("TrackBar6", &TForm1::TrackBar6);
    field("Label20", &TForm1::Label20);
    field("TimerAffichage", &TForm1::TimerAffichage);
    field("TimerdT", &TForm1::TimerdT);
}

// Calls handler(name, &TForm1::method) for each event handler the layout names.
template <class Visit> void ForEachForm1Handler(Visit&& handler)
{
    handler("ButtonStartClick", &TForm1::ButtonStartClick);
    handler("ButtonStartKeyPress", &TForm1::ButtonStartKeyPress);
    handler("TimerdTClock", &TForm1::TimerdTClock);
    handler("TimerAffichageClock", &TForm1::TimerAffichageClock);
    handler("OpenGLPanel1Init", &TForm1::OpenGLPanel1Init);
    handler("OpenGLPanel1Paint", &TForm1::OpenGLPanel1Paint);
    handler("OpenGLPanel1Resize", &TForm1::OpenGLPanel1Resize);
}
