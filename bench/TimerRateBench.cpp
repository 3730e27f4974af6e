// Does the step timer keep its 10 steps a second while frames are slow? Runs the real main form
// with every frame stretched to 30 ms and counts model steps and display ticks per second.
// Usage: bench_timer_rate [seconds]   (run in assets/, on an X display)
#include "app/Unit1.h"

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// Wraps the form's handlers: counts them, and makes each frame take at least 30 ms.
class Counters : public TObject {
public:
    void Step(TObject* sender)
    {
        ++steps;
        step(sender);
    }
    void Display(TObject* sender)
    {
        ++ticks;
        display(sender);
    }
    void SlowPaint(TObject* sender)
    {
        QElapsedTimer frame;
        frame.start();
        paint(sender);
        while (frame.elapsed() < 30) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    TNotifyEvent step, display, paint;
    long steps = 0, ticks = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    Application->Initialize();
    Application->SetTitle("Bateau \xE0 voile");
    Application->CreateForm(Form1);

    Counters counters;
    counters.step = Form1->TimerdT->OnTimer;
    counters.display = Form1->TimerAffichage->OnTimer;
    counters.paint = Form1->OpenGLPanel1->OnPaint;
    Form1->TimerdT->OnTimer = TNotifyEvent(&counters, &Counters::Step);
    Form1->TimerAffichage->OnTimer = TNotifyEvent(&counters, &Counters::Display);
    Form1->OpenGLPanel1->OnPaint = TNotifyEvent(&counters, &Counters::SlowPaint);

    // Counting starts after a second of warm-up (window shown, textures loaded).
    long steps0 = 0, ticks0 = 0;
    QElapsedTimer clock;
    QTimer::singleShot(1000, [&] {
        steps0 = counters.steps;
        ticks0 = counters.ticks;
        clock.start();
        QTimer::singleShot(seconds * 1000, [] { Application->Terminate(); });
    });
    Application->Run();

    const double elapsed = clock.elapsed() / 1000.0;
    std::printf("frames stretched to 30 ms, %.1f s measured\n", elapsed);
    std::printf("model steps per second:   %.3f (goal 10.0 +- 0.05)\n", (counters.steps - steps0) / elapsed);
    std::printf("display ticks per second: %.3f\n", (counters.ticks - ticks0) / elapsed);
    return 0;
}
