// Stands in for the class library's popup menus: TMenuItem (caption with & accelerators, "-" for a
// separator, Enabled, Checked, Visible, OnClick, sub-items) and TPopupMenu, shown as a Qt menu.
#pragma once

#include "platform/vcl/classes/Component.h"
#include "platform/vcl/classes/Properties.h"
#include "platform/wintypes/Export.h"

#include <vector>

class QMenu;

class OPENGLPANEL_API TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;
    const char* ClassName() const override { return "TMenuItem"; }
    static const TPropertyList& ClassProperties();
    const TPropertyList& PublishedProperties() const override { return ClassProperties(); }

    const AnsiString& Caption() const { return caption; }
    void SetCaption(const AnsiString& value) { caption = value; }
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }
    bool Checked() const { return checked; }
    void SetChecked(bool value) { checked = value; }
    bool Visible() const { return visible; }
    void SetVisible(bool value) { visible = value; }
    bool IsLine() const { return caption == "-"; }
    TNotifyEvent OnClick;

    int Count() const { return static_cast<int>(items.size()); }
    TMenuItem* Items(int index) const { return items[index]; }
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);
    TMenuItem* Parent() const { return parent; }
    // The user chose the item: raises OnClick.
    virtual void Click();

    // In a form file an item sits in its popup menu or in its parent item.
    void SetParentComponent(TComponent* value) override;
    TComponent* ParentComponent() const override;

private:
    friend class TPopupMenu;
    TComponent* menu = nullptr; // the popup menu whose item list this item heads
    TMenuItem* parent = nullptr;
    std::vector<TMenuItem*> items;
    AnsiString caption;
    bool enabled = true;
    bool checked = false;
    bool visible = true;
};

class OPENGLPANEL_API TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;
    const char* ClassName() const override { return "TPopupMenu"; }
    static const TPropertyList& ClassProperties();
    const TPropertyList& PublishedProperties() const override { return ClassProperties(); }

    TMenuItem* Items() { return &items; }
    // Shown by a right click over a control that names this menu.
    bool AutoPopup() const { return autoPopup; }
    void SetAutoPopup(bool value) { autoPopup = value; }
    // The control the menu was last shown for.
    TComponent* PopupComponent() const { return popupComponent; }
    void SetPopupComponent(TComponent* value) { popupComponent = value; }
    TNotifyEvent OnPopup;

    // Shows the menu with its top left corner at (X, Y) in screen pixels and returns at once; the
    // chosen item's OnClick is raised when the user chooses it.
    virtual void Popup(int X, int Y);

private:
    TMenuItem items{nullptr};
    TComponent* popupComponent = nullptr;
    QMenu* shown = nullptr;
    bool autoPopup = true;
};
