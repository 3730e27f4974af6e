// The panel's inherited properties and events in a form file: every one named, read and written
// back the same, with its popup menu; a bad value for any of them fails naming its line.
#include "PanelFixture.h"

#include <string>

namespace {

// A form that publishes a handler of each event signature and the components of its file.
class InheritedForm : public TForm {
public:
    InheritedForm() : TForm(nullptr)
    {
        // Each PublishField name matches an "object Name: Class" line of the text, so reading
        // fills that field; the fields stay null until then.
        PublishField("GL", GL);
        PublishField("Menu", Menu);
        PublishField("Reset", Reset);
        PublishField("Line", Line);
        PublishField("Grey", Grey);
        // Handler names in the text resolve through these entries, and a name resolves only to a
        // method whose signature fits the event; OnMouseDown = Clicked fails for that reason.
        PublishMethod("Clicked", &InheritedForm::Clicked);
        PublishMethod("ViewMouseDown", &InheritedForm::ViewMouseDown);
        PublishMethod("ViewMouseMove", &InheritedForm::ViewMouseMove);
        PublishMethod("StartDrag", &InheritedForm::StartDrag);
        PublishMethod("ViewDragOver", &InheritedForm::ViewDragOver);
        PublishMethod("Dropped", &InheritedForm::Dropped);
    }
    // The writer writes this name on the text's first line, so it must read InheritedForm for the
    // written text to equal kPanelText.
    const char* ClassName() const override { return "InheritedForm"; }

    // The bodies are empty and only the signatures count: Clicked serves every notify event
    // (OnClick, OnDblClick, OnEnter, OnExit, the menu's OnPopup and the item's OnClick).
    void Clicked(TObject*) {}
    // OnMouseUp shares this signature, so the text binds both down and up to it, while
    // ViewMouseMove lacks the button and is refused for OnMouseUp.
    void ViewMouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
    void ViewMouseMove(TObject*, TShiftState, int, int) {}
    void StartDrag(TObject*, TDragObject*&) {}
    void ViewDragOver(TObject*, TObject*, int, int, TDragState, bool&) {}
    // OnDragDrop and OnEndDrag share this shape, so one method serves both.
    void Dropped(TObject*, TObject*, int, int) {}

    TOpenGLPanel* GL = nullptr;
    TPopupMenu* Menu = nullptr;
    TMenuItem* Reset = nullptr;
    TMenuItem* Line = nullptr;
    TMenuItem* Grey = nullptr;
};

// In the order the writer writes them; the popup menu comes after the panel that names it.
const char* const kPanelText =
    "object F: InheritedForm\n"
    "  Left = 0\n"
    "  Top = 0\n"
    "  Width = 0\n"
    "  Height = 0\n"
    "  Caption = ''\n"
    "  Font.Charset = DEFAULT_CHARSET\n"
    "  Font.Color = clWindowText\n"
    "  Font.Height = -11\n"
    "  Font.Name = 'MS Sans Serif'\n"
    "  Font.Style = []\n"
    "  object GL: TOpenGLPanel\n"
    "    Left = 0\n"
    "    Top = 0\n"
    "    Width = 50\n"
    "    Height = 50\n"
    "    Enabled = False\n"
    "    Cursor = crHandPoint\n"
    "    HelpContext = 42\n"
    "    TabOrder = 0\n"
    "    TabStop = True\n"
    "    OnEnter = Clicked\n"
    "    OnExit = Clicked\n"
    "    Alignment = taLeftJustify\n"
    "    ParentFont = False\n"
    "    ShowHint = True\n"
    "    ParentShowHint = False\n"
    "    Hint = 'Vue '#233'tendue|Glisser pour tourner'\n"
    "    OnClick = Clicked\n"
    "    OnDblClick = Clicked\n"
    "    DragCursor = crMultiDrag\n"
    "    DragMode = dmAutomatic\n"
    "    PopupMenu = Menu\n"
    "    OnDragDrop = Dropped\n"
    "    OnDragOver = ViewDragOver\n"
    "    OnEndDrag = Dropped\n"
    "    OnMouseDown = ViewMouseDown\n"
    "    OnMouseMove = ViewMouseMove\n"
    "    OnMouseUp = ViewMouseDown\n"
    "    OnStartDrag = StartDrag\n"
    "    PFDFlags = [f_PFD_DRAW_TO_WINDOW, f_PFD_SUPPORT_OPENGL, f_PFD_DOUBLEBUFFER]\n"
    "    Font3D_Type.Charset = ANSI_CHARSET\n"
    "    Font3D_Type.Color = clWindowText\n"
    "    Font3D_Type.Height = -9\n"
    "    Font3D_Type.Name = 'Arial'\n"
    "    Font3D_Type.Style = [fsBold]\n"
    "    Font3D_Extrustion = 0.10000000149011612\n"
    "    Font2D_Type.Charset = ANSI_CHARSET\n"
    "    Font2D_Type.Color = clWindowText\n"
    "    Font2D_Type.Height = -9\n"
    "    Font2D_Type.Name = 'Arial'\n"
    "    Font2D_Type.Style = [fsBold]\n"
    "  end\n"
    "  object Menu: TPopupMenu\n"
    "    AutoPopup = False\n"
    "    OnPopup = Clicked\n"
    "    object Reset: TMenuItem\n"
    "      Caption = '&R'#233'initialiser la vue'\n"
    "      OnClick = Clicked\n"
    "    end\n"
    "    object Line: TMenuItem\n"
    "      Caption = '-'\n"
    "    end\n"
    "    object Grey: TMenuItem\n"
    "      Caption = 'Gris'\n"
    "      Checked = True\n"
    "      Enabled = False\n"
    "    end\n"
    "  end\n"
    "end\n";

// A panel with no owner and no form file, holding only what the class library gives by default.
TEST(PanelInheritedProperties, HoldTheClassLibrarysDefaults)
{
    TOpenGLPanel panel(nullptr);
    EXPECT_EQ(panel.Cursor(), crDefault);
    EXPECT_EQ(panel.DragCursor(), crDrag);
    // Checks crDrag's numeric value as well as its name.
    EXPECT_EQ(panel.DragCursor(), -12);
    EXPECT_EQ(panel.DragMode(), dmManual);
    EXPECT_EQ(panel.HelpContext(), 0);
    EXPECT_EQ(panel.PopupMenu(), nullptr);
    EXPECT_FALSE(panel.ShowHint());
    EXPECT_TRUE(panel.ParentShowHint());
    EXPECT_FALSE(panel.Dragging());
}

// The written text must equal kPanelText byte for byte, so kPanelText must list properties in the
// writer's order and state every value the writer emits.
TEST(PanelInheritedProperties, EveryOneNamedInAFormFileIsReadAndWrittenBackTheSame)
{
    InheritedForm form;
    ReadFormText(&form, kPanelText);
    ASSERT_NE(form.GL, nullptr);
    ASSERT_NE(form.Menu, nullptr);
    EXPECT_EQ(form.GL->Cursor(), crHandPoint);
    EXPECT_EQ(form.GL->HelpContext(), 42);
    EXPECT_EQ(form.GL->DragCursor(), crMultiDrag);
    EXPECT_EQ(form.GL->DragMode(), dmAutomatic);
    EXPECT_EQ(form.GL->PopupMenu(), form.Menu);
    EXPECT_TRUE(form.GL->ShowHint());
    // The #233 in the text becomes one character, the single byte 0xE9 here, between the two
    // quoted runs.
    EXPECT_STREQ(form.GL->Hint().c_str(), "Vue \xE9tendue|Glisser pour tourner");
    EXPECT_TRUE(form.GL->OnMouseDown && form.GL->OnMouseMove && form.GL->OnMouseUp);
    EXPECT_TRUE(form.GL->OnStartDrag && form.GL->OnDragOver && form.GL->OnDragDrop && form.GL->OnEndDrag);
    EXPECT_TRUE(form.GL->OnEnter && form.GL->OnExit);
    // Three items: the separator counts, since a caption of '-' makes Line a line rather than a
    // plain item.
    ASSERT_EQ(form.Menu->Items()->Count(), 3);
    EXPECT_EQ(form.Menu->Items()->Items(0), form.Reset);
    EXPECT_TRUE(form.Line->IsLine());
    EXPECT_FALSE(form.Grey->Enabled());
    EXPECT_TRUE(form.Grey->Checked());
    EXPECT_FALSE(form.Menu->AutoPopup());
    EXPECT_EQ(WriteFormText(&form), kPanelText);
}

// One rejected line; name becomes the test's suffix, so it must be unique and hold only letters
// and digits.
struct BadValue {
    const char* name;
    const char* line;   // put first in the panel's object, on line 13
    const char* reason; // what the error says after the line
};

// No fixture state is needed: each case builds its own form and text.
class PanelInheritedBadValue : public testing::TestWithParam<BadValue> {};

TEST_P(PanelInheritedBadValue, FailsLikeAnyMalformedFormFileNamingTheLine)
{
    std::string text = kPanelText;
    const std::string panelLine = "  object GL: TOpenGLPanel\n";
    text.insert(text.find(panelLine) + panelLine.size(), std::string("    ") + GetParam().line + "\n");
    InheritedForm form;
    // FAIL() returns from the test without throwing, so the catch only sees the reader's error. An
    // exception of another type escapes and fails the test on its own.
    try {
        ReadFormText(&form, text);
        FAIL() << "read without error";
    } catch (const EReadError& e) {
        const std::string message = e.Message.str();
        // The message is printed with each failed expectation, to show what the reader actually
        // reported.
        EXPECT_NE(message.find("at line 13: "), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    }
}

// The lambda turns each case's name into the suffix of its test name, such as
// Values/PanelInheritedBadValue.FailsLikeAnyMalformedFormFileNamingTheLine/UnknownCursor.
INSTANTIATE_TEST_SUITE_P(
    Values, PanelInheritedBadValue,
    testing::Values(BadValue{"UnknownCursor", "Cursor = crNothing", "invalid value crNothing"},
                    BadValue{"CursorNumberOfNoCursor", "Cursor = -99", "invalid cursor -99"},
                    BadValue{"CursorAsString", "DragCursor = 'crDrag'", "identifier expected"},
                    BadValue{"UnknownDragMode", "DragMode = dmSometimes", "invalid value dmSometimes"},
                    BadValue{"HelpContextNotANumber", "HelpContext = many", "integer expected"},
                    BadValue{"ShowHintNotABoolean", "ShowHint = Maybe", "invalid value Maybe"},
                    BadValue{"UnknownPopupMenu", "PopupMenu = Missing", "unknown component Missing"},
                    BadValue{"PopupMenuOfAnotherClass", "PopupMenu = Reset",
                             "Reset is not a component of that kind"},
                    BadValue{"UnknownHandler", "OnDragOver = Nowhere", "unknown method Nowhere"},
                    BadValue{"HandlerOfAnotherSignature", "OnMouseDown = Clicked", "wrong signature"},
                    BadValue{"MoveHandlerForAButtonEvent", "OnMouseUp = ViewMouseMove", "wrong signature"}),
    [](const testing::TestParamInfo<BadValue>& info) { return std::string(info.param.name); });

} // namespace
