#include "app/Unit1.h"
#include "platform/winapi/TestSeam.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace openglpanel::winapi;

namespace {

long ResidentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

class CountInits : public TObject {
public:
    void Init(TObject* sender)
    {
        ++inits;
        original(sender);
    }
    TNotifyEvent original;
    int inits = 0;
};

// Qt may destroy and re-create the panel's native window at any time; with the timers running,
// each time the context, textures and fonts are built afresh and released once, with no X error.
TEST(MainWindowLifetime, SurvivesManyWindowRecreationsWhileRunning)
{
    test_seam::TakeMessageBoxes();
    Application->CreateForm(Form1);
    CountInits counter;
    counter.original = Form1->OpenGLPanel1->OnInit;
    Form1->OpenGLPanel1->OnInit = TNotifyEvent(&counter, &CountInits::Init);
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1->Widget()));
    const int xErrors = test_seam::UnexpectedXErrorCount();

    // The sanitizer run, ten times slower, makes fewer.
    const char* setting = std::getenv("BATEAU_RECREATIONS");
    const int recreations = setting != nullptr ? std::atoi(setting) : 300;
    const int warmUp = recreations / 10;
    long warm = 0;
    for (int i = 0; i < recreations; ++i) {
        Form1->OpenGLPanel1->RecreateWnd();
        QApplication::processEvents(); // timer ticks and repaints in between
        if (i == warmUp) {
            warm = ResidentKilobytes();
        }
    }
    QTest::qWait(50);
    const long growth = ResidentKilobytes() - warm;

    RecordProperty("resident_growth_kb", static_cast<int>(growth));
    EXPECT_EQ(counter.inits, recreations + 1);
    EXPECT_TRUE(test_seam::TakeMessageBoxes().empty());
    EXPECT_EQ(test_seam::UnexpectedXErrorCount(), xErrors);
#if !defined(__SANITIZE_ADDRESS__) && !(defined(__has_feature) && __has_feature(address_sanitizer))
    // Under AddressSanitizer freed memory sits in quarantine; LeakSanitizer checks for leaks there.
    EXPECT_LT(growth, 8 * 1024) << "kilobytes gained after the warm-up";
#endif
    delete Form1;
    Form1 = nullptr;
}

} // namespace
