// Stands in for the class library's label, button, edit box and memo, over Qt's QLabel,
// QPushButton, QLineEdit and QPlainTextEdit.
#pragma once

#include "platform/vcl/controls/WinControl.h"
#include "platform/wintypes/Export.h"

#include <memory>

// A caption that sizes itself to its text.
class OPENGLPANEL_API TLabel : public TControl {
public:
    using TControl::TControl;
    const char* ClassName() const override { return "TLabel"; }
    static const TPropertyList& ClassProperties();
    const TPropertyList& PublishedProperties() const override { return ClassProperties(); }

protected:
    QWidget* CreateWidget() override;
    void CaptionChanged() override;
    void FontChanged() override;
    void WidgetCreated() override { CaptionChanged(); }
    // The place is scaled; the size follows the caption in the scaled font.
    void ChangeScale(double factor) override;
};

class OPENGLPANEL_API TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner);
    const char* ClassName() const override { return "TButton"; }
    static const TPropertyList& ClassProperties();
    const TPropertyList& PublishedProperties() const override { return ClassProperties(); }

    // Raised for each character typed while the button has the focus; setting the character to 0
    // swallows it.
    TKeyPressEvent OnKeyPress;
    void Click() override;

protected:
    bool ClickEvents() const override { return false; }
    QWidget* CreateWidget() override;
    void CaptionChanged() override;
    void WidgetCreated() override;
    bool KeyPressed(char& key) override;
};

class OPENGLPANEL_API TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* AOwner);
    const char* ClassName() const override { return "TEdit"; }
    static const TPropertyList& ClassProperties();
    const TPropertyList& PublishedProperties() const override { return ClassProperties(); }

    AnsiString Text() const;
    void SetText(const AnsiString& value);

protected:
    QWidget* CreateWidget() override;
    void WidgetCreated() override;

private:
    AnsiString text;
};

class OPENGLPANEL_API TMemo : public TWinControl {
public:
    explicit TMemo(TComponent* AOwner);
    ~TMemo() override;
    const char* ClassName() const override { return "TMemo"; }
    static const TPropertyList& ClassProperties();
    const TPropertyList& PublishedProperties() const override { return ClassProperties(); }

    // The whole text; lines are separated by CR LF as the class library gives them.
    AnsiString Text() const;
    void SetText(const AnsiString& value);

protected:
    QWidget* CreateWidget() override;
    void WidgetCreated() override;

private:
    AnsiString text;
    std::unique_ptr<TPersistent> lines; // Lines.Strings in form files
};
