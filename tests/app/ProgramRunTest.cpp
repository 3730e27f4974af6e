// Whatever escapes the program's run is shown in the application's standard exception box, and the
// program still ends with 0: the class library's exceptions with their message, standard ones with
// their what(), anything else as "Unknown exception".
#include "app/ProgramRun.h"
#include "platform/winapi/TestSeam.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

using namespace openglpanel::winapi;

namespace {

// A main form whose constructor throws what the test asks for.
std::function<void()> throwFromConstructor;

class ThrowingForm : public TForm {
public:
    explicit ThrowingForm(TComponent* Owner) : TForm(Owner) { throwFromConstructor(); }
};

struct EscapedCase {
    const char* kind;
    std::function<void()> thrower;
    const char* shownText;
};

class ProgramRun : public testing::TestWithParam<EscapedCase> {};

TEST_P(ProgramRun, ShowsWhatEscapesTheFormsConstructorAndEndsWithZero)
{
    test_seam::TakeMessageBoxes();
    throwFromConstructor = GetParam().thrower;
    ThrowingForm* form = nullptr;

    EXPECT_EQ(RunProgram(form), 0);

    EXPECT_EQ(form, nullptr) << "the reference is cleared when the constructor throws";
    const auto boxes = test_seam::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, GetParam().shownText);
    EXPECT_EQ(boxes[0].caption, "Bateau \xE0 voile");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, ProgramRun,
    testing::Values(EscapedCase{"ClassLibrary", [] { throw EReadError("Error reading form"); },
                                "Error reading form"},
                    EscapedCase{"BadAlloc", [] { throw std::bad_alloc(); }, "std::bad_alloc"},
                    EscapedCase{"Standard", [] { throw std::runtime_error("no more sea"); }, "no more sea"},
                    EscapedCase{"Unknown", [] { throw 42; }, "Unknown exception"}),
    [](const testing::TestParamInfo<EscapedCase>& info) { return std::string(info.param.kind); });

} // namespace
