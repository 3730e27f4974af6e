// Does the program hold steady over a long run? The real main form as the program shows it, timers
// at their normal rate, for N frames after a second of warm-up, while random keys go to the
// focused control and the sliders jump every few frames. After every display tick each readout box
// must hold a finite number. Reports resident memory after the warm-up and at the end (goal: growth
// under 1 MB) and frames per second. Exit status 1 if a readout was not finite or memory grew by
// 1 MB or more.
// Usage: bench_soak [--frames N] [--seed S]   (run in assets/, on an X display)
#include "app/Unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <string>

namespace {

constexpr long kMaxGrowthBytes = 1024 * 1024;

long ResidentBytes()
{
    long size = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// Bytes handed out by malloc's main arena and not freed: a leak grows it, a heap that only
// fragments or keeps freed pages does not.
long HeapInUseBytes()
{
    return static_cast<long>(mallinfo2().uordblks);
}

// A key a user might press: the four the start button answers, others it ignores, and the keys
// that move the focus or press the focused button.
struct Key {
    Qt::Key key;
    char character; // 0 for keys without text
    Qt::KeyboardModifiers modifiers;
};
const Key kKeys[] = {
    {Qt::Key_Q, 'q', Qt::NoModifier},     {Qt::Key_W, 'w', Qt::NoModifier},
    {Qt::Key_J, 'j', Qt::NoModifier},     {Qt::Key_N, 'n', Qt::NoModifier},
    {Qt::Key_Q, 'q', Qt::NoModifier},     {Qt::Key_W, 'w', Qt::NoModifier},
    {Qt::Key_J, 'j', Qt::NoModifier},     {Qt::Key_N, 'n', Qt::NoModifier},
    {Qt::Key_Q, 'Q', Qt::ShiftModifier},  {Qt::Key_J, 'J', Qt::ShiftModifier},
    {Qt::Key_A, 'a', Qt::NoModifier},     {Qt::Key_5, '5', Qt::NoModifier},
    {Qt::Key_Tab, 0, Qt::NoModifier},     {Qt::Key_Backtab, 0, Qt::ShiftModifier},
    {Qt::Key_Space, ' ', Qt::NoModifier}, {Qt::Key_Left, 0, Qt::NoModifier},
    {Qt::Key_Right, 0, Qt::NoModifier},   {Qt::Key_Backspace, 0, Qt::NoModifier},
};

class SoakDriver : public TObject {
public:
    SoakDriver(long frameGoal, long warmUpFrames, unsigned seed)
        : goal(frameGoal), warmUp(warmUpFrames), random(seed)
    {
    }

    void Paint(TObject* sender)
    {
        paint(sender);
        ++frames;
        if (frames == 1) {
            Form1->Widget()->activateWindow();
        }
        // Memory is measured once the allocator's and the driver's pools have filled: resident
        // memory climbs in steps over the first few thousand frames, then stays flat.
        if (frames == warmUp) {
            QTimer::singleShot(0, [this] { WarmedUp(); });
        }
        // The actions run from the event loop, not inside the paint cycle.
        if (frames >= nextKey) {
            nextKey = frames + 1 + Pick(5);
            QTimer::singleShot(0, [this] { PressKey(); });
        }
        if (frames >= nextSlider) {
            nextSlider = frames + 1 + Pick(10);
            QTimer::singleShot(0, [this] { MoveSlider(); });
        }
        if (warm && !finishing && frames - frames0 >= goal) {
            finishing = true;
            QTimer::singleShot(0, [this] { Finish(); });
        }
        if (warm && frames - frames0 >= nextReport) {
            if (nextReport == goal / 10) {
                residentTenth = ResidentBytes();
                heapTenth = HeapInUseBytes();
            }
            nextReport += goal / 10;
            std::printf("  %ld frames, %.0f s, %.1f frames/s, resident %.1f MB\n", frames - frames0,
                        clock.elapsed() / 1000.0, (frames - frames0) * 1000.0 / clock.elapsed(),
                        ResidentBytes() / 1048576.0);
            std::fflush(stdout);
        }
    }

    // Every tick writes all seven boxes, so they are read right after it.
    void Display(TObject* sender)
    {
        display(sender);
        TEdit* const boxes[] = {Form1->Edit2, Form1->Edit3, Form1->Edit4, Form1->Edit5,
                                Form1->Edit6, Form1->Edit7, Form1->Edit8};
        for (TEdit* box : boxes) {
            const char* text = box->Text().c_str();
            char* end = nullptr;
            const double value = std::strtod(text, &end);
            ++checks;
            if (end == text || *end != '\0' || !std::isfinite(value)) {
                if (++badReadouts <= 5) {
                    std::printf("readout %s is not a finite number: \"%s\" (frame %ld)\n",
                                box->Name().c_str(), text, frames);
                }
            }
        }
    }

    // Counts the characters that reached the start button's handler.
    void ButtonKeyPress(TObject* sender, char& key)
    {
        ++buttonKeys;
        keyPress(sender, key);
    }

    TNotifyEvent paint, display;
    TKeyPressEvent keyPress;
    long buttonKeys = 0;
    long frames = 0, frames0 = 0, checks = 0, badReadouts = 0, keys = 0, sliderMoves = 0;
    long residentStart = 0, residentTenth = 0, residentEnd = 0;
    long heapStart = 0, heapTenth = 0, heapEnd = 0;
    double seconds = 0;

private:
    long Pick(long n) { return static_cast<long>(random() % static_cast<unsigned long>(n)); }

    void WarmedUp()
    {
        residentStart = ResidentBytes();
        heapStart = HeapInUseBytes();
        frames0 = frames;
        nextReport = goal / 10;
        clock.start();
        warm = true;
    }

    // Tab walks the focus away; now and then it comes back to the start button, which answers the
    // sail and rudder keys.
    void PressKey()
    {
        if (!Form1->ButtonStart->Focused() && Pick(4) == 0) {
            Form1->ButtonStart->SetFocus();
        }
        const Key& key = kKeys[Pick(std::size(kKeys))];
        QWidget* target =
            QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : Form1->Widget();
        if (key.character != 0) {
            QTest::keyClick(target, key.character, key.modifiers);
        } else {
            QTest::keyClick(target, key.key, key.modifiers);
        }
        ++keys;
    }

    void MoveSlider()
    {
        TTrackBar* const bars[] = {Form1->TrackBar3, Form1->TrackBar4, Form1->TrackBar5, Form1->TrackBar6};
        TTrackBar* bar = bars[Pick(std::size(bars))];
        bar->SetPosition(bar->Min() + static_cast<int>(Pick(bar->Max() - bar->Min() + 1)));
        ++sliderMoves;
    }

    void Finish()
    {
        seconds = clock.elapsed() / 1000.0;
        residentEnd = ResidentBytes();
        heapEnd = HeapInUseBytes();
        Application->Terminate();
    }

    long goal;
    long warmUp;
    std::mt19937 random;
    long nextKey = 1, nextSlider = 1, nextReport = 0;
    bool warm = false, finishing = false;
    QElapsedTimer clock;
};

} // namespace

int main(int argc, char** argv)
{
    long frameGoal = 100000;
    long warmUpFrames = 6000;
    unsigned seed = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frameGoal = std::atol(argv[++i]);
        } else if (std::strcmp(argv[i], "--warm-up") == 0 && i + 1 < argc) {
            warmUpFrames = std::max(1L, std::atol(argv[++i]));
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = static_cast<unsigned>(std::atol(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: %s [--frames N] [--warm-up N] [--seed S]\n", argv[0]);
            return 2;
        }
    }
    if (frameGoal < 10) {
        frameGoal = 10;
    }

    Application->Initialize();
    Application->SetTitle("Bateau \xE0 voile");
    Application->CreateForm(Form1);
    SoakDriver driver(frameGoal, warmUpFrames, seed);
    driver.paint = Form1->OpenGLPanel1->OnPaint;
    driver.display = Form1->TimerAffichage->OnTimer;
    Form1->OpenGLPanel1->OnPaint = TNotifyEvent(&driver, &SoakDriver::Paint);
    Form1->TimerAffichage->OnTimer = TNotifyEvent(&driver, &SoakDriver::Display);
    driver.keyPress = Form1->ButtonStart->OnKeyPress;
    Form1->ButtonStart->OnKeyPress = TKeyPressEvent(&driver, &SoakDriver::ButtonKeyPress);
    std::printf("soak: %ld frames after %ld frames of warm-up, seed %u\n", frameGoal, warmUpFrames, seed);
    std::fflush(stdout);
    Application->Run();

    const long growth = driver.residentEnd - driver.residentStart;
    std::printf("frames: %ld in %.1f s, %.1f frames/s\n", driver.frames - driver.frames0, driver.seconds,
                (driver.frames - driver.frames0) / driver.seconds);
    std::printf("input: %ld keys (%ld reached the start button), %ld slider moves\n", driver.keys,
                driver.buttonKeys, driver.sliderMoves);
    std::printf(
        "resident memory: %.2f MB after warm-up, %.2f MB at the end, growth %+ld kB (goal < 1024 kB: %s)\n",
        driver.residentStart / 1048576.0, driver.residentEnd / 1048576.0, growth / 1024,
        growth < kMaxGrowthBytes ? "met" : "NOT met");
    // Growth that stops early is first use (caches, fonts, widgets reached for the first time);
    // a leak keeps growing to the end.
    std::printf("  from 10 %% of the run to the end: resident %+ld kB, malloc heap in use %+ld kB "
                "(from the warm-up: %+ld kB)\n",
                (driver.residentEnd - driver.residentTenth) / 1024,
                (driver.heapEnd - driver.heapTenth) / 1024, (driver.heapEnd - driver.heapStart) / 1024);
    std::printf("readouts: %ld checks, %ld not finite\n", driver.checks, driver.badReadouts);
    const bool ok = driver.badReadouts == 0 && growth < kMaxGrowthBytes && driver.seconds > 0;
    return ok ? 0 : 1;
}
