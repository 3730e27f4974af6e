#include "tests/scene/SceneForm.h"

#include "tests/scene/MessageBoxes.h"
#include "tests/scene/TextureFixtureFiles.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

std::optional<SceneState> startState;

// Qt can't be torn down from a static destructor, so the form and the toolkit go before main returns.
class ApplicationShutdown : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (Form1 != nullptr) {
            Application->Shutdown();
            Form1 = nullptr;
        }
    }
};

const auto* const shutdown = ::testing::AddGlobalTestEnvironment(new ApplicationShutdown);

} // namespace

SceneState SceneState::Of(TForm1& form)
{
    using P = TForm1Probe;
    return {P::camX(form),
            P::camY(form),
            P::camZ(form),
            P::direction(form),
            P::vitesseCam(form),
            P::deltav(form),
            P::deltag(form),
            P::flagAngle(form),
            P::etat(form),
            form.TrackBar5->Position(),
            form.TrackBar4->Position(),
            form.TrackBar6->Position(),
            form.TrackBar3->Position()};
}

void SceneState::ApplyTo(TForm1& form) const
{
    using P = TForm1Probe;
    P::camX(form) = camX;
    P::camY(form) = camY;
    P::camZ(form) = camZ;
    P::direction(form) = direction;
    P::vitesseCam(form) = vitesseCam;
    P::deltav(form) = deltav;
    P::deltag(form) = deltag;
    P::flagAngle(form) = flagAngle;
    P::etat(form) = etat;
    form.TrackBar5->SetPosition(wind);
    form.TrackBar4->SetPosition(cameraSpeed);
    form.TrackBar6->SetPosition(cameraHeight);
    form.TrackBar3->SetPosition(cameraHeading);
}

TForm1& MainForm()
{
    if (Form1 == nullptr) {
        Application->Initialize();
        Application->CreateForm(Form1);
        startState = SceneState::Of(*Form1);
    }
    return *Form1;
}

const SceneState& StartState()
{
    MainForm();
    return *startState;
}

TForm1& ShownMainForm()
{
    TForm1& form = MainForm();
    if (std::strcmp(form.Memo1->Text().c_str(), "Memo1") != 0) {
        return form;
    }
    // The program runs in its textures' folder; a box would wait for a click that never comes.
    WorkingDirectory inAssets(AssetsFolder());
    CollectedMessageBoxes boxes;
    form.Show();
    // The memo line is written by the first frame, which follows the panel's set-up.
    const bool drawn =
        QTest::qWaitFor([&] { return std::strcmp(form.Memo1->Text().c_str(), "Memo1") != 0; }, 10000);
    EXPECT_TRUE(drawn) << "the panel never drew a frame";
    EXPECT_TRUE(boxes.Take().empty());
    return form;
}

PanelContext::PanelContext(TForm1& form) : form(form)
{
    form.OpenGLPanel1->MakeOpenGLPanelCurrent();
}

PanelContext::~PanelContext()
{
    form.OpenGLPanel1->MakeOpenGLPanelNotCurrent();
}
