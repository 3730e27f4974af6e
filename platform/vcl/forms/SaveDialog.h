// Stands in for the class library's TSaveDialog: the toolkit's modal dialog that asks for the path
// of a file to write, with a filter ("Bitmaps (*.bmp)|*.bmp") and a default extension.
#pragma once

#include "platform/vcl/classes/AnsiString.h"
#include "platform/vcl/classes/Component.h"
#include "platform/wintypes/Export.h"

class OPENGLPANEL_API TSaveDialog : public TComponent {
public:
    using TComponent::TComponent;
    const char* ClassName() const override { return "TSaveDialog"; }

    const AnsiString& FileName() const { return fileName; }
    void SetFileName(const AnsiString& value) { fileName = value; }
    // Pairs of description and pattern, separated by '|', as the class library writes them.
    void SetFilter(const AnsiString& value) { filter = value; }
    // Added to a name typed without an extension (without its dot: "bmp").
    void SetDefaultExt(const AnsiString& value) { defaultExt = value; }
    void SetTitle(const AnsiString& value) { title = value; }

    // Shows the dialog; true with FileName set when the user chose a file, false if cancelled.
    bool Execute();

private:
    AnsiString fileName;
    AnsiString filter;
    AnsiString defaultExt;
    AnsiString title;
};
