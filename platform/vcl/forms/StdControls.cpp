/*
 * Label, button, edit box and memo controls. Each creates its Qt widget in CreateWidget, and its
 * WidgetCreated pushes into that widget any state set before it existed. The edit box and memo
 * keep their text in a field until the widget exists; after that, Text reads it from the widget.
 * The memo holds its lines separated by CR LF and converts to and from Qt's LF at the widget.
 * TMemoLines gives form files the memo's text as the Lines.Strings list. The label resizes itself
 * to its caption whenever the caption, font or scale changes.
 */
#include "platform/vcl/forms/StdControls.h"

#include "platform/vcl/classes/Properties.h"
#include "platform/vcl/classes/TextCodec.h"
#include "platform/vcl/controls/ControlProperties.h"
#include "platform/vcl/controls/DevicePixels.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace openglpanel::vcl;

namespace {

// The memo's lines as a form file holds them: Lines.Strings = ('first' 'second').
class TMemoLines : public TPersistent {
public:
    // Holds a reference, so it must not outlive its memo; the memo owns it through a unique_ptr.
    explicit TMemoLines(TMemo& memo) : memo(memo) {}
    const char* ClassName() const override { return "TStrings"; }
    const TPropertyList& PublishedProperties() const override
    {
        static const TPropertyList list = [] {
            TPropertyList l;
            l.Add({"Strings",
                   [](TPersistent& o, const TStreamContext&) {
                       // Splits the text at each CR LF: "a\r\nb" gives {"a", "b"}. A trailing CR
                       // LF adds no empty last line ("a\r\n" gives {"a"}), empty text gives an
                       // empty list, and a lone LF stays inside its line.
                       std::vector<std::string> lines;
                       const std::string all = static_cast<TMemoLines&>(o).memo.Text().str();
                       std::size_t start = 0;
                       while (start < all.size()) {
                           std::size_t end = all.find("\r\n", start);
                           if (end == std::string::npos) {
                               end = all.size();
                           }
                           lines.push_back(all.substr(start, end - start));
                           // The + 2 steps over the two characters of the separator.
                           start = end + 2;
                       }
                       return TStreamValue::OfList(lines);
                   },
                   [](TPersistent& o, const TStreamValue& v, const TStreamContext&) {
                       // Any value other than a list is rejected with EReadError.
                       if (v.kind != TStreamValue::List) {
                           throw EReadError("list of strings expected");
                       }
                       std::string all;
                       for (std::size_t i = 0; i < v.members.size(); ++i) {
                           // Puts CR LF between the members only: {"a", "b"} gives "a\r\nb", and
                           // an empty list gives empty text.
                           all += (i > 0 ? "\r\n" : "") + v.members[i];
                       }
                       static_cast<TMemoLines&>(o).memo.SetText(AnsiString(all));
                   },
                   [](TPersistent& o, const TStreamContext&) {
                       // Lines are written to a form file only when the memo has text.
                       return !static_cast<TMemoLines&>(o).memo.Text().IsEmpty();
                   },
                   {}});
            return l;
        }();
        return list;
    }

private:
    TMemo& memo;
};

} // namespace

// ---- TLabel -------------------------------------------------------------------------------------------

const TPropertyList& TLabel::ClassProperties()
{
    static const TPropertyList list = [] {
        TPropertyList l;
        l.Inherit(TControl::ClassProperties());
        l.Add(CaptionProperty());
        l.Add(ParentFontProperty());
        return l;
    }();
    return list;
}

QWidget* TLabel::CreateWidget()
{
    return new QLabel();
}

void TLabel::CaptionChanged()
{
    // Before the widget exists there is nothing to measure; WidgetCreated calls this again once it
    // does.
    if (!HasWidget()) {
        return;
    }
    auto* label = static_cast<QLabel*>(Widget());
    label->setText(ToQString(Caption()));
    // Qt's size hint is converted back to the class library's pixels; SetBounds keeps the place
    // and takes only the new size.
    const QSize size = device_pixels::FromQt(label->sizeHint());
    SetBounds(Left(), Top(), size.width(), size.height());
}

void TLabel::ChangeScale(double factor)
{
    // The base scales the place and size first; CaptionChanged then replaces the size with one
    // measured in the scaled font.
    TControl::ChangeScale(factor);
    CaptionChanged();
}

void TLabel::FontChanged()
{
    // A new font changes the text's size, so the label is measured again.
    TControl::FontChanged();
    CaptionChanged();
}

// ---- TButton ------------------------------------------------------------------------------------------

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner)
{
    TakeFocusLikeAnInputControl();
}

const TPropertyList& TButton::ClassProperties()
{
    static const TPropertyList list = [] {
        using namespace published;
        TPropertyList l;
        l.Inherit(TWinControl::ClassProperties());
        l.Add(CaptionProperty());
        l.Add(ParentFontProperty());
        l.Add(InputControlTabStop());
        l.Add(OnClickProperty());
        l.Add(EventProperty<TButton, TKeyPressEvent>("OnKeyPress", &TButton::OnKeyPress));
        return l;
    }();
    return list;
}

QWidget* TButton::CreateWidget()
{
    auto* button = new QPushButton();
    // With auto-default off, the button does not make itself a default button when it gets the
    // focus.
    button->setAutoDefault(false);
    // Qt's clicked signal is routed through Click, so OnClick is raised however the button is
    // pressed.
    QObject::connect(button, &QPushButton::clicked, [this] { Click(); });
    return button;
}

void TButton::WidgetCreated()
{
    TWinControl::WidgetCreated();
    // A caption set before the widget existed is applied now.
    CaptionChanged();
}

void TButton::CaptionChanged()
{
    if (HasWidget()) {
        static_cast<QPushButton*>(Widget())->setText(ToQString(Caption()));
    }
}

void TButton::Click()
{
    if (OnClick) {
        OnClick(this);
    }
}

bool TButton::KeyPressed(char& key)
{
    if (OnKeyPress) {
        OnKeyPress(this, key);
    }
    // Returns false when the handler set the key to 0, true otherwise, including when there is no
    // handler.
    return key != 0;
}

// ---- TEdit --------------------------------------------------------------------------------------------

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner)
{
    TakeFocusLikeAnInputControl();
}

const TPropertyList& TEdit::ClassProperties()
{
    static const TPropertyList list = [] {
        using namespace published;
        TPropertyList l;
        l.Inherit(TWinControl::ClassProperties());
        l.Add(InputControlTabStop());
        l.Add(String<TEdit>(
            "Text", [](TEdit& c) { return c.Text(); }, [](TEdit& c, const AnsiString& v) { c.SetText(v); },
            std::string()));
        l.Add(ParentFontProperty());
        return l;
    }();
    return list;
}

QWidget* TEdit::CreateWidget()
{
    return new QLineEdit();
}

void TEdit::WidgetCreated()
{
    TWinControl::WidgetCreated();
    // Text set before the widget existed is put into it now.
    static_cast<QLineEdit*>(Widget())->setText(ToQString(text));
}

AnsiString TEdit::Text() const
{
    // HasWidget is tested first, so reading Text never creates the widget.
    auto* self = const_cast<TEdit*>(this);
    // Once the widget exists, its text wins; typing does not update the field.
    return self->HasWidget() ? FromQString(static_cast<QLineEdit*>(self->Widget())->text()) : text;
}

void TEdit::SetText(const AnsiString& value)
{
    // The field is updated as well, so Text returns the value before the widget exists.
    text = value;
    if (HasWidget()) {
        static_cast<QLineEdit*>(Widget())->setText(ToQString(value));
    }
}

// ---- TMemo --------------------------------------------------------------------------------------------

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner), lines(std::make_unique<TMemoLines>(*this))
{
    TakeFocusLikeAnInputControl();
}

TMemo::~TMemo() = default;

const TPropertyList& TMemo::ClassProperties()
{
    static const TPropertyList list = [] {
        using namespace published;
        TPropertyList l;
        l.Inherit(TWinControl::ClassProperties());
        l.Add(InputControlTabStop());
        l.Add(Object<TMemo>("Lines", [](TMemo& m) { return m.lines.get(); }));
        l.Add(ParentFontProperty());
        return l;
    }();
    return list;
}

QWidget* TMemo::CreateWidget()
{
    auto* edit = new QPlainTextEdit();
    // Tab moves the focus instead of typing a tab character, so the memo fits the form's tab chain
    // like the other controls.
    edit->setTabChangesFocus(true);
    return edit;
}

void TMemo::WidgetCreated()
{
    TWinControl::WidgetCreated();
    // Reapplies the stored field through SetText, so its line ends are converted for the new
    // widget.
    SetText(text);
}

AnsiString TMemo::Text() const
{
    auto* self = const_cast<TMemo*>(this);
    if (!self->HasWidget()) {
        return text;
    }
    QString plain = static_cast<QPlainTextEdit*>(self->Widget())->toPlainText();
    // Qt gives lines separated by LF: "a\nb" becomes "a\r\nb".
    plain.replace("\n", "\r\n");
    return FromQString(plain);
}

void TMemo::SetText(const AnsiString& value)
{
    text = value;
    if (HasWidget()) {
        QString plain = ToQString(value);
        // "a\r\nb" becomes "a\nb"; a lone CR is left as it is.
        plain.replace("\r\n", "\n");
        static_cast<QPlainTextEdit*>(Widget())->setPlainText(plain);
    }
}
