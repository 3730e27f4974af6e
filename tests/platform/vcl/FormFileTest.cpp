/*
 * Checks the class library's form text reader and writer against one sample form, kForm. TTestForm
 * publishes its fields and handlers by name, so the reader can bind each streamed object to a
 * field and each event name to a method. Each test reads kForm, or a copy edited by Replace, into
 * a fresh TTestForm. The writing tests read WriteFormText's output into a second form and compare
 * the two. Malformed copies must raise an EReadError whose message names the line of kForm where
 * the fault stands, as built by LineOf and At.
 */
#include "platform/vcl/Vcl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// A small form with one of each streamed kind: geometry, captions, a set, enumerations, a list,
// events by name and a non-visual component.
class TTestForm : public TForm {
public:
    // Publishing in the constructor, before Read, lets the reader find each field and handler by
    // its streamed name. An object whose name has no published field is a fault, as the "no field"
    // case shows.
    explicit TTestForm(TComponent* owner) : TForm(owner)
    {
        PublishField("Panel1", Panel1);
        PublishField("Button1", Button1);
        PublishField("Edit1", Edit1);
        PublishField("Memo1", Memo1);
        PublishField("TrackBar1", TrackBar1);
        PublishField("Timer1", Timer1);
        PublishMethod("Button1Click", &TTestForm::Button1Click);
        PublishMethod("Button1KeyPress", &TTestForm::Button1KeyPress);
    }
    // The reader's messages and its root check use this name, as in "Error reading form TTestForm"
    // and "the root is a TTestForm, not a TOtherForm".
    const char* ClassName() const override { return "TTestForm"; }
    // The text is handed over as a C string, valid only for the duration of this call.
    void Read(const std::string& text) { ReadLayout(text.c_str()); }

    // kForm binds this one handler to Button1's OnClick, Edit1's OnEnter and Timer1's OnTimer, so
    // clicks counts calls through any of them.
    void Button1Click(TObject*) { ++clicks; }
    // Taking char& gives this handler a different signature from TNotifyEvent. Naming it in
    // OnClick is the "wrong handler type" fault.
    void Button1KeyPress(TObject*, char& key) { lastKey = key; }

    // The fields start null; the tests check that they are non-null to know the reader filled
    // them.
    TPanel* Panel1 = nullptr;
    TButton* Button1 = nullptr;
    TEdit* Edit1 = nullptr;
    TMemo* Memo1 = nullptr;
    TTrackBar* TrackBar1 = nullptr;
    TTimer* Timer1 = nullptr;
    int clicks = 0;
    char lastKey = 0;
};

// The caption mixes quoted runs with #codes, and Font.Style is a set. The tab orders come as 2, 0,
// 1, 3. Lines.Strings is a parenthesised list, and Timer1 sits under the form with no parent
// control.
const char* const kForm = R"(object Form1: TTestForm
  Left = -5
  Top = 7
  Width = 400
  Height = 300
  Caption = 'L'#39#233't'#233' d'#39'ici'
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = [fsBold, fsItalic]
  WindowState = wsMaximized
  object Panel1: TPanel
    Left = 200
    Top = 0
    Width = 200
    Height = 300
    Align = alRight
    TabOrder = 0
    object Button1: TButton
      Left = 8
      Top = 8
      Width = 89
      Height = 25
      Caption = 'Start'
      TabOrder = 2
      OnClick = Button1Click
      OnKeyPress = Button1KeyPress
    end
    object Edit1: TEdit
      Left = 8
      Top = 40
      Width = 121
      Height = 21
      TabOrder = 0
      OnEnter = Button1Click
    end
    object Memo1: TMemo
      Left = 8
      Top = 70
      Width = 120
      Height = 80
      Lines.Strings = (
        'one'
        'two')
      TabOrder = 1
    end
    object TrackBar1: TTrackBar
      Left = 8
      Top = 160
      Width = 150
      Height = 45
      Min = -200
      Max = 200
      Position = -50
      TabOrder = 3
    end
  end
  object Timer1: TTimer
    Interval = 500
    OnTimer = Button1Click
  end
end
)";

// Only the first match is replaced. For example, "Top = 7" also begins Memo1's "Top = 70", but the
// form's line comes first, so only it changes. A missing pattern is recorded as a test failure.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(FormFile, ReadsComponentsPropertiesAndEventsIntoTheForm)
{
    TTestForm form(nullptr);
    form.Read(kForm);
    // #39 reads as an apostrophe and #233 as the single byte 0xE9, so the caption keeps one char
    // per code.
    EXPECT_STREQ(form.Caption().c_str(), "L'\xE9t\xE9 d'ici");
    EXPECT_EQ(form.WindowState(), wsMaximized);
    EXPECT_EQ(form.Font()->Style(), FontStyle(fsBold) | FontStyle(fsItalic));
    ASSERT_NE(form.Panel1, nullptr);
    ASSERT_NE(form.Button1, nullptr);
    EXPECT_EQ(form.Button1->Parent(), form.Panel1);
    EXPECT_EQ(form.Panel1->Parent(), &form);
    EXPECT_EQ(form.Panel1->Align(), alRight);
    EXPECT_STREQ(form.Button1->Caption().c_str(), "Start");
    EXPECT_EQ(form.TrackBar1->Min(), -200);
    EXPECT_EQ(form.TrackBar1->Position(), -50);
    // The list items are joined with CR LF.
    EXPECT_STREQ(form.Memo1->Text().c_str(), "one\r\ntwo");
    EXPECT_EQ(form.Timer1->Interval(), 500u);
    // Tab orders given out of order are sorted once the whole form is read.
    EXPECT_EQ(form.Edit1->TabOrder(), 0);
    EXPECT_EQ(form.Memo1->TabOrder(), 1);
    EXPECT_EQ(form.Button1->TabOrder(), 2);
    EXPECT_EQ(form.TrackBar1->TabOrder(), 3);

    // Click goes through OnClick, which the reader bound by name to Button1Click.
    form.Button1->Click();
    EXPECT_EQ(form.clicks, 1);
    ASSERT_TRUE(form.Timer1->OnTimer);
    form.Timer1->OnTimer(form.Timer1);
    EXPECT_EQ(form.clicks, 2);
    EXPECT_EQ(form.Timer1->OnTimer.Data, &form);
}

TEST(FormFile, WritesOnlyWhatDiffersFromTheStreamDefaultsAndReadsItBack)
{
    TTestForm form(nullptr);
    form.Read(kForm);
    const std::string written = WriteFormText(&form);
    // Properties equal to their class's default are left out of the written text.
    EXPECT_EQ(written.find("TabStop"), std::string::npos) << written; // equal to each class's default
    EXPECT_EQ(written.find("Visible"), std::string::npos);
    EXPECT_EQ(written.find("Max = 10\n"), std::string::npos);
    EXPECT_NE(written.find("OnKeyPress = Button1KeyPress"), std::string::npos);
    // The writer doubles apostrophes inside quotes instead of writing #39, but keeps #233 as a
    // code.
    EXPECT_NE(written.find("Caption = 'L'''#233't'#233' d''ici'"), std::string::npos) << written;

    TTestForm again(nullptr);
    again.Read(written);
    // Writing the reread form gives back the same text, so a round trip is stable.
    EXPECT_EQ(WriteFormText(&again), written);
    EXPECT_EQ(again.TrackBar1->Position(), -50);
    EXPECT_STREQ(again.Memo1->Text().c_str(), "one\r\ntwo");
    ASSERT_NE(again.Timer1, nullptr) << "a component without a parent control is written too";
    EXPECT_EQ(again.Timer1->Interval(), 500u);
}

// Printable characters go inside quotes; the others, DEL included, as #codes between them.
TEST(FormFile, WritesCharactersOutsideThePrintableOnesAsCodes)
{
    // An apostrophe is doubled, and tab (9), DEL (127) and 128 become codes. '~' is the last
    // printable character and stays quoted. A value that begins with a code has no leading quote,
    // as in "#128'z'".
    const struct {
        const char* caption;
        const char* written;
    } cases[] = {
        {"it's", "'it''s'"}, {"a\tb", "'a'#9'b'"}, {"a\x7F", "'a'#127"}, {"\x80z", "#128'z'"}, {"~", "'~'"},
    };
    for (const auto& c : cases) {
        TTestForm form(nullptr);
        form.Read(kForm);
        form.SetCaption(c.caption);
        const std::string written = WriteFormText(&form);
        // The trailing newline pins the whole value, so no extra run may follow the expected text.
        EXPECT_NE(written.find(std::string("Caption = ") + c.written + "\n"), std::string::npos) << written;
        TTestForm again(nullptr);
        again.Read(written);
        EXPECT_STREQ(again.Caption().c_str(), c.caption);
    }
}

// '$' marks hexadecimal, and any sign stands before it: "-$10" reads as -16.
TEST(FormFile, ReadsHexadecimalNumbersWithTheirSign)
{
    const struct {
        const char* value;
        int top;
    } cases[] = {{"$1F", 31}, {"-$10", -16}, {"+$10", 16}, {"-$7FFFFFFF", -2147483647}};
    for (const auto& c : cases) {
        TTestForm form(nullptr);
        form.Read(Replace(kForm, "Top = 7", std::string("Top = ") + c.value));
        EXPECT_EQ(form.Top(), c.top) << c.value;
    }
}

// The line of a form file on which a piece of text stands.
int LineOf(const std::string& text, const std::string& needle)
{
    const std::size_t at = text.find(needle);
    EXPECT_NE(at, std::string::npos) << needle;
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

// The whole message of a fault on the line of kForm where needle stands.
std::string At(const char* needle, const std::string& reason)
{
    // Lines are looked up in kForm, not in the edited text. That works because every Replace
    // changes text within a single line and keeps the line count.
    return "Error reading form TTestForm at line " + std::to_string(LineOf(kForm, needle)) + ": " + reason;
}

// name labels the case and becomes its test name; message is the reader's whole expected message.
struct BadForm {
    const char* name;
    std::string text;
    std::string message;
    bool classNotFound = false; // EClassNotFound rather than any EReadError
};

// The line of the form's own end: where a form cut short before it is found wanting.
const int kFormEndLine = LineOf(kForm, "  end\nend\n") + 1;

// Lets googletest print a case as its name rather than as raw bytes.
void PrintTo(const BadForm& form, std::ostream* out)
{
    *out << form.name;
}

class MalformedFormFile : public testing::TestWithParam<BadForm> {};

TEST_P(MalformedFormFile, IsReportedWithItsLineAndNeverCrashes)
{
    TTestForm form(nullptr);
    try {
        form.Read(GetParam().text);
        // Reached only if Read returned without throwing.
        FAIL() << "no error for " << GetParam().name;
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message.str(), GetParam().message);
        // EClassNotFound is caught here as an EReadError, so it derives from it. Only the "unknown
        // class" case expects that type.
        EXPECT_EQ(dynamic_cast<const EClassNotFound*>(&e) != nullptr, GetParam().classNotFound);
    }
}

// Some faults are reported on a line other than the broken one. An unclosed list is reported on
// the "TabOrder = 1" line, where a string was expected next. A missing final end is reported at
// kFormEndLine, one past the last line kept. "-$8000000000000000" fits 64 bits but not the
// property, so it is out of range, whereas 17 hex digits are a bad hexadecimal number.
INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedFormFile,
    testing::Values(
        BadForm{"unknown class", Replace(kForm, "TTrackBar", "TTrackBat"),
                At("object TrackBar1", "class TTrackBat not found"), true},
        BadForm{"unknown property", Replace(kForm, "Min = -200", "Minimum = -200"),
                At("Min = -200", "unknown property Minimum")},
        BadForm{"name beginning with a dot", Replace(kForm, "Min = -200", ".Min = -200"),
                At("Min = -200", "name expected")},
        BadForm{"bad enumeration", Replace(kForm, "alRight", "alMiddle"),
                At("alRight", "property Align: invalid value alMiddle")},
        BadForm{"bad set member", Replace(kForm, "fsItalic", "fsShiny"),
                At("fsItalic", "property Font.Style: invalid value fsShiny")},
        BadForm{"string for a number", Replace(kForm, "Width = 400", "Width = 'wide'"),
                At("Width = 400", "property Width: integer expected")},
        BadForm{"unknown handler", Replace(kForm, "OnTimer = Button1Click", "OnTimer = Nowhere"),
                At("OnTimer = Button1Click", "property OnTimer: unknown method Nowhere")},
        BadForm{
            "wrong handler type", Replace(kForm, "OnClick = Button1Click", "OnClick = Button1KeyPress"),
            At("OnClick = Button1Click", "property OnClick: method Button1KeyPress has the wrong signature")},
        BadForm{"no field", Replace(kForm, "object Timer1", "object Timer9"),
                At("object Timer1", "the form has no field Timer9 of class TTimer")},
        BadForm{"unterminated string", Replace(kForm, "'Start'", "'Start"),
                At("'Start'", "unterminated string")},
        BadForm{"missing end", Replace(kForm, "  end\nend\n", "  end\n"),
                "Error reading form TTestForm at line " + std::to_string(kFormEndLine) + ": name expected"},
        BadForm{"text after the last end", kForm + std::string("end\n"),
                "Error reading form TTestForm at line " + std::to_string(kFormEndLine + 1) +
                    ": text after the last end"},
        BadForm{"bad character code", Replace(kForm, "#233't'", "#999't'"),
                At("#233't'", "bad character code")},
        BadForm{"character code past a byte", Replace(kForm, "#233't'", "#256't'"),
                At("#233't'", "bad character code")},
        BadForm{"character code of NUL", Replace(kForm, "#233't'", "#0't'"),
                At("#233't'", "bad character code")},
        BadForm{"list item not a string", Replace(kForm, "'two')", "two)"),
                At("'two')", "string expected in list")},
        BadForm{"unterminated list", Replace(kForm, "'two')", "'two'"),
                At("TabOrder = 1", "string expected in list")},
        BadForm{"integer beyond 32 bits",
                Replace(kForm, "Font.Height = -11", "Font.Height = 711111111111111"),
                At("Font.Height = -11", "property Font.Height: integer out of range")},
        BadForm{"interval beyond 32 bits", Replace(kForm, "Interval = 500", "Interval = 4294967296"),
                At("Interval = 500", "property Interval: integer out of range")},
        BadForm{"smallest hexadecimal of 64 bits", Replace(kForm, "Top = 7", "Top = -$8000000000000000"),
                At("Top = 7", "property Top: integer out of range")},
        BadForm{"hexadecimal beyond 64 bits", Replace(kForm, "Top = 7", "Top = -$10000000000000000"),
                At("Top = 7", "bad hexadecimal number")},
        BadForm{"wrong root", Replace(kForm, "Form1: TTestForm", "Form1: TOtherForm"),
                At("object Form1", "the root is a TTestForm, not a TOtherForm")}),
    [](const testing::TestParamInfo<BadForm>& info) {
        // googletest names may hold only letters, digits and underscores, so "unknown class"
        // becomes "unknown_class".
        std::string n = info.param.name;
        for (char& c : n) {
            if (c == ' ') {
                c = '_';
            }
        }
        return n;
    });

// Two closures are equal only if they name both the same object and the same method.
TEST(Closure, ComparesByObjectAndMethod)
{
    TTestForm a(nullptr), b(nullptr);
    const TNotifyEvent click(&a, &TTestForm::Button1Click);
    EXPECT_EQ(click, TNotifyEvent(&a, &TTestForm::Button1Click));
    EXPECT_FALSE(click == TNotifyEvent(&b, &TTestForm::Button1Click));
    // A default-made closure converts to false, as an unset event does.
    EXPECT_FALSE(TNotifyEvent());
    char key = 'x';
    // The char is passed by reference straight through to b's handler.
    TKeyPressEvent(&b, &TTestForm::Button1KeyPress)(nullptr, key);
    EXPECT_EQ(b.lastKey, 'x');
}

} // namespace
