#include "examples/ModernPanelExampleForm.h"

#include "platform/vcl/forms/Screen.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

constexpr unsigned kFrameInterval = 16; // milliseconds, about sixty frames a second
constexpr float kDegreesPerFrame = 0.4f;
constexpr int kDesignPixelsPerInch = 96;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// The shaders work in linear light; with GL_FRAMEBUFFER_SRGB on, the colour buffer stores what
// they write encoded as sRGB, the way the screen shows it.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec3 colour;
uniform mat2 turn;
uniform vec2 scale; // keeps the rose round in a panel of any shape
out vec3 vertexColour;
void main()
{
    gl_Position = vec4(scale * (turn * position), 0.0, 1.0);
    vertexColour = colour;
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec3 vertexColour;
out vec4 fragmentColour;
void main()
{
    fragmentColour = vec4(vertexColour, 1.0);
}
)";

// A colour in linear light, from the 8-bit sRGB values it is picked by.
struct Colour {
    float r, g, b;
};

float LinearFromSrgb(int value)
{
    const double c = value / 255.0;
    return static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
}

Colour FromSrgb(int r, int g, int b)
{
    return {LinearFromSrgb(r), LinearFromSrgb(g), LinearFromSrgb(b)};
}

// The picture's colours as the screen shows them.
const Colour kNight = FromSrgb(20, 33, 61);     // #14213D, the background
const Colour kGold = FromSrgb(233, 196, 106);   // #E9C46A, the ring
const Colour kCream = FromSrgb(244, 241, 222);  // #F4F1DE, the main points' lit halves
const Colour kBrick = FromSrgb(193, 64, 61);    // #C1403D, their shaded halves
const Colour kSky = FromSrgb(138, 182, 214);    // #8AB6D6, the lesser points' lit halves
const Colour kHarbour = FromSrgb(42, 111, 151); // #2A6F97, their shaded halves

struct Vertex {
    float x, y;
    Colour colour;
};

struct Point {
    float x, y;
};

Point AtAngle(double degrees, double radius)
{
    return {static_cast<float>(radius * std::cos(degrees * kRadiansPerDegree)),
            static_cast<float>(radius * std::sin(degrees * kRadiansPerDegree))};
}

void AddTriangle(std::vector<Vertex>& vertices, Point a, Point b, Point c, Colour colour)
{
    vertices.push_back({a.x, a.y, colour});
    vertices.push_back({b.x, b.y, colour});
    vertices.push_back({c.x, c.y, colour});
}

// The rose in units of half the panel's shorter side: a ring, four lesser points between the four
// main ones, each point a lit and a shaded half.
std::vector<Vertex> RoseTriangles()
{
    constexpr int kRingSegments = 96;
    constexpr double kRingInner = 0.66, kRingOuter = 0.72;
    constexpr double kMainReach = 0.95, kLesserReach = 0.62, kWaist = 0.15;
    std::vector<Vertex> vertices;
    for (int i = 0; i < kRingSegments; ++i) {
        const double from = 360.0 * i / kRingSegments, to = 360.0 * (i + 1) / kRingSegments;
        const Point a = AtAngle(from, kRingInner), b = AtAngle(from, kRingOuter);
        const Point c = AtAngle(to, kRingInner), d = AtAngle(to, kRingOuter);
        AddTriangle(vertices, a, b, d, kGold);
        AddTriangle(vertices, a, d, c, kGold);
    }
    // The lesser points first, so that the main ones lie over them in the middle.
    const Point centre{0.0f, 0.0f};
    for (const bool mainPoint : {false, true}) {
        for (int k = 0; k < 4; ++k) {
            const double heading = 90.0 * k + (mainPoint ? 0.0 : 45.0);
            const Point tip = AtAngle(heading, mainPoint ? kMainReach : kLesserReach);
            AddTriangle(vertices, centre, tip, AtAngle(heading + 22.5, kWaist), mainPoint ? kCream : kSky);
            AddTriangle(vertices, centre, AtAngle(heading - 22.5, kWaist), tip,
                        mainPoint ? kBrick : kHarbour);
        }
    }
    return vertices;
}

// ---- Debug output ---------------------------------------------------------------------------------

struct EnumName {
    GLenum value;
    const char* name;
};

const char* NameOf(GLenum value, std::initializer_list<EnumName> names)
{
    for (const EnumName& n : names) {
        if (n.value == value) {
            return n.name;
        }
    }
    return "unknown";
}

// One line on standard error for each message of the driver or of this program.
void APIENTRY PrintDebugMessage(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei /*length*/,
                                const GLchar* message, const void* /*userParam*/)
{
    const char* typeName = NameOf(type, {{GL_DEBUG_TYPE_ERROR, "error"},
                                         {GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR, "deprecated behaviour"},
                                         {GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR, "undefined behaviour"},
                                         {GL_DEBUG_TYPE_PORTABILITY, "portability"},
                                         {GL_DEBUG_TYPE_PERFORMANCE, "performance"},
                                         {GL_DEBUG_TYPE_MARKER, "marker"},
                                         {GL_DEBUG_TYPE_PUSH_GROUP, "push group"},
                                         {GL_DEBUG_TYPE_POP_GROUP, "pop group"},
                                         {GL_DEBUG_TYPE_OTHER, "other"}});
    const char* sourceName = NameOf(source, {{GL_DEBUG_SOURCE_API, "the API"},
                                             {GL_DEBUG_SOURCE_WINDOW_SYSTEM, "the window system"},
                                             {GL_DEBUG_SOURCE_SHADER_COMPILER, "the shader compiler"},
                                             {GL_DEBUG_SOURCE_THIRD_PARTY, "a third party"},
                                             {GL_DEBUG_SOURCE_APPLICATION, "the application"},
                                             {GL_DEBUG_SOURCE_OTHER, "elsewhere"}});
    const char* severityName = NameOf(severity, {{GL_DEBUG_SEVERITY_HIGH, "high"},
                                                 {GL_DEBUG_SEVERITY_MEDIUM, "medium"},
                                                 {GL_DEBUG_SEVERITY_LOW, "low"},
                                                 {GL_DEBUG_SEVERITY_NOTIFICATION, "notification"}});
    std::fprintf(stderr, "GL debug: %s from %s, %s severity, id %u: %s\n", typeName, sourceName, severityName,
                 id, message);
}

} // namespace

TModernPanelExampleForm::TModernPanelExampleForm(TComponent* Owner) : TForm(Owner)
{
    SetCaption("TOpenGLPanel modern example");
    SetBounds(100, 100, 640, 480);

    panel = new TOpenGLPanel(this);
    panel->SetName("OpenGLPanel1");
    panel->SetParent(this);
    panel->SetAlign(alClient);
    // Read when the panel's window is made: today's OpenGL in place of the legacy context.
    panel->SetGLMajorVersion(3);
    panel->SetGLMinorVersion(3);
    panel->SetGLProfile(glpCore);
    panel->SetGLDebug(true);
    panel->SetSamples(4);            // smooth edges
    panel->SetFramebufferSRGB(true); // OnInit turns GL_FRAMEBUFFER_SRGB on
    panel->SetSwapInterval(1);       // a frame per vertical blank, where the X server can wait for one
    panel->OnInit = TNotifyEvent(this, &TModernPanelExampleForm::PanelInit);
    panel->OnResize = TNotifyEvent(this, &TModernPanelExampleForm::PanelResize);
    panel->OnPaint = TNotifyEvent(this, &TModernPanelExampleForm::PanelPaint);

    timer = new TTimer(this);
    timer->SetInterval(kFrameInterval);
    timer->OnTimer = TNotifyEvent(this, &TModernPanelExampleForm::TimerTick);

    // Laid out for 96 pixels per inch: the same window at the screen's scale.
    ScaleBy(Screen->PixelsPerInch(), kDesignPixelsPerInch);
}

// ---- Panel events (the panel's context is current in each) -------------------------------------

// A failure here throws: the application shows its message, and the panel goes on clearing.
void TModernPanelExampleForm::PanelInit(TObject* /*Sender*/)
{
    ready = false;
    gl = GlFunctions{};
    gl.Load();
    InstallDebugOutput();
    ReportContext();
    glEnable(GL_FRAMEBUFFER_SRGB);
    glClearColor(kNight.r, kNight.g, kNight.b, 1.0f);
    BuildProgram();
    BuildRose();
    SetUpViewport();
    ready = true;
    if (gl.DebugMessageInsert != nullptr) {
        const char* note = "modern example: shaders, buffers and debug output ready";
        gl.DebugMessageInsert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 1,
                              GL_DEBUG_SEVERITY_NOTIFICATION, -1, note);
    }
}

void TModernPanelExampleForm::PanelResize(TObject* /*Sender*/)
{
    SetUpViewport();
}

void TModernPanelExampleForm::PanelPaint(TObject* /*Sender*/)
{
    glClear(GL_COLOR_BUFFER_BIT);
    if (!ready) {
        return;
    }
    const auto radians = static_cast<float>(angle * kRadiansPerDegree);
    const float turn[4] = {std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians)};
    gl.UseProgram(program);
    gl.UniformMatrix2fv(turnLocation, 1, GL_FALSE, turn);
    gl.Uniform2f(scaleLocation, scaleX, scaleY);
    gl.BindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, vertexCount);
    gl.BindVertexArray(0);
    gl.UseProgram(0);
}

void TModernPanelExampleForm::TimerTick(TObject* /*Sender*/)
{
    angle += kDegreesPerFrame;
    if (angle >= 360.0f) {
        angle -= 360.0f;
    }
    panel->Repaint();
}

// ---- Set-up ---------------------------------------------------------------------------------------

// Messages come on this thread, inside the call that caused them, so a fault's message follows
// the call it is about.
void TModernPanelExampleForm::InstallDebugOutput()
{
    if (gl.DebugMessageCallback == nullptr) {
        std::fprintf(stderr, "modern example: the context offers no debug output (GL_KHR_debug)\n");
        return;
    }
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    gl.DebugMessageCallback(PrintDebugMessage, nullptr);
}

// What the panel got, on one line of standard output.
void TModernPanelExampleForm::ReportContext()
{
    GLint profile = 0, flags = 0, samples = 0, encoding = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    glGetIntegerv(GL_SAMPLES, &samples);
    gl.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT,
                                           GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING, &encoding);
    std::printf("OpenGL %s on %s: %s profile, %s context, %d samples per pixel, %s colour buffer\n",
                reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                (profile & GL_CONTEXT_CORE_PROFILE_BIT) != 0 ? "core" : "compatibility",
                (flags & GL_CONTEXT_FLAG_DEBUG_BIT) != 0 ? "debug" : "plain", samples,
                encoding == GL_SRGB ? "sRGB" : "linear");
    std::fflush(stdout);
}

void TModernPanelExampleForm::BuildProgram()
{
    const auto compile = [this](GLenum kind, const char* source, const char* name) {
        const GLuint shader = gl.CreateShader(kind);
        gl.ShaderSource(shader, 1, &source, nullptr);
        gl.CompileShader(shader);
        GLint compiled = GL_FALSE;
        gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (compiled != GL_TRUE) {
            char log[1024] = {};
            gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
            throw Exception(AnsiString(std::string("The ") + name + " shader does not compile:\n" + log));
        }
        return shader;
    };
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader, "vertex");
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader, "fragment");
    program = gl.CreateProgram();
    gl.AttachShader(program, vertex);
    gl.AttachShader(program, fragment);
    gl.LinkProgram(program);
    // The program keeps what it needs of its shaders.
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint linked = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[1024] = {};
        gl.GetProgramInfoLog(program, sizeof log, nullptr, log);
        throw Exception(AnsiString(std::string("The shaders do not link:\n") + log));
    }
    turnLocation = gl.GetUniformLocation(program, "turn");
    scaleLocation = gl.GetUniformLocation(program, "scale");
}

// The rose's triangles in one buffer, read by one vertex array: position, then colour.
void TModernPanelExampleForm::BuildRose()
{
    const std::vector<Vertex> vertices = RoseTriangles();
    vertexCount = static_cast<GLsizei>(vertices.size());
    gl.GenVertexArrays(1, &vertexArray);
    gl.BindVertexArray(vertexArray);
    gl.GenBuffers(1, &vertexBuffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                  GL_STATIC_DRAW);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                           reinterpret_cast<const void*>(offsetof(Vertex, colour)));
    gl.EnableVertexAttribArray(0);
    gl.EnableVertexAttribArray(1);
    gl.BindVertexArray(0);
}

// The rose's reach is the shorter side's half.
void TModernPanelExampleForm::SetUpViewport()
{
    const int width = panel->Width(), height = panel->Height();
    if (width <= 0 || height <= 0) {
        return;
    }
    glViewport(0, 0, width, height);
    const float shorter = static_cast<float>(width < height ? width : height);
    scaleX = shorter / static_cast<float>(width);
    scaleY = shorter / static_cast<float>(height);
}
