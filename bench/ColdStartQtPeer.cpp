// The toolkit's own peer of the program's cold start: a fresh process with a QApplication and a
// top-level window holding Qt's QOpenGLWidget of the size the program's view had. Its initializeGL
// sets the scene up as the bare peer does (viewport, projection, light, the eight textures from the
// working directory) and its paintGL draws the same first frame; Qt composes the widget into its
// window and swaps. The first-frame probe ends it at that first swap, once the X server has it (as a
// Wayland client, once the compositor has shown it).
// The default surface format (set before the application) keeps what Mesa gives by default, a
// compatibility context that the scene's OpenGL 1.1 needs, with a depth buffer and swap interval 0.
// Usage: bench_cold_start_qt WIDTHxHEIGHT VIEWPORT_WIDTHxVIEWPORT_HEIGHT  (in assets/)
#include "bench/StartScene.h"
#include "scene/Scene.h"

#include <QApplication>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <QWidget>

#include <cstdio>

namespace {

bool ReadSize(const char* text, int& width, int& height)
{
    return std::sscanf(text, "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

// The scene's set-up and its start frame, as the bare peer draws them.
class SceneWidget : public QOpenGLWidget {
public:
    SceneWidget(int viewportWidth, int viewportHeight, QWidget* parent)
        : QOpenGLWidget(parent), viewportWidth(viewportWidth), viewportHeight(viewportHeight)
    {
    }

protected:
    void initializeGL() override { SetUpView(viewportWidth, viewportHeight); }
    void paintGL() override { scene.Draw(); }

private:
    int viewportWidth, viewportHeight;
    StartScene scene;
};
} // namespace

int main(int argc, char** argv)
{
    int width = 496, height = 524, viewportWidth = 496, viewportHeight = 524;
    if ((argc > 1 && !ReadSize(argv[1], width, height)) ||
        (argc > 2 && !ReadSize(argv[2], viewportWidth, viewportHeight))) {
        std::fprintf(stderr, "usage: %s [WIDTHxHEIGHT] [VIEWPORT_WIDTHxVIEWPORT_HEIGHT]\n", argv[0]);
        return 2;
    }
    // X11 (GLX through Qt's xcb integration) unless a platform is named: bench_cold_start names
    // the one its sides run on, wayland (EGL) with --wayland.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle("Bateau a voile, QOpenGLWidget start");
    window.setGeometry(0, 0, width, height);
    SceneWidget view(viewportWidth, viewportHeight, &window);
    view.setGeometry(0, 0, width, height);
    window.show();
    return application.exec();
}
