// Popup menus: the items as a tree of components, streamed in form files, and shown as a Qt menu
// built afresh each time so that it shows the items as they are at that moment.
#include "platform/vcl/forms/Menus.h"

#include "platform/vcl/classes/TextCodec.h"
#include "platform/vcl/controls/DevicePixels.h"
#include "platform/vcl/forms/Application.h"

#include <QMenu>

#include <algorithm>

using namespace openglpanel::vcl;

namespace {

// Caption "-" is a separator; & marks the accelerator as it does for Qt.
void AddItems(QMenu* menu, TMenuItem* parent)
{
    // Rebuilds the Qt entries from the item tree as it is now. Invisible items are left out
    // together with their sub-items, "-" becomes a separator, an item with sub-items becomes a
    // recursive submenu, and any other item becomes an action.
    for (int i = 0; i < parent->Count(); ++i) {
        TMenuItem* item = parent->Items(i);
        if (!item->Visible()) {
            continue;
        }
        if (item->IsLine()) {
            menu->addSeparator();
            continue;
        }
        // An item with sub-items only opens its submenu, so its own OnClick is never connected.
        if (item->Count() > 0) {
            QMenu* sub = menu->addMenu(ToQString(item->Caption()));
            sub->setEnabled(item->Enabled());
            AddItems(sub, item);
            continue;
        }
        QAction* action = menu->addAction(ToQString(item->Caption()));
        action->setEnabled(item->Enabled());
        // Only a checked item is made checkable, so an unchecked item shows as a plain action with
        // no empty check box.
        action->setCheckable(item->Checked());
        action->setChecked(item->Checked());
        // An exception from OnClick goes to Application->HandleException with the item as sender,
        // instead of leaving through Qt's slot.
        QObject::connect(action, &QAction::triggered, [item] {
            try {
                item->Click();
            } catch (...) {
                Application->HandleException(item);
            }
        });
    }
}

} // namespace

// ---- TMenuItem ----------------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

// Unlinks in both directions: the item leaves its parent's list, and its sub-items lose their
// parent pointer so that their own destructors do not call back into this item.
TMenuItem::~TMenuItem()
{
    if (parent != nullptr) {
        parent->Remove(this);
    }
    for (TMenuItem* item : items) {
        item->parent = nullptr;
    }
}

const TPropertyList& TMenuItem::ClassProperties()
{
    static const TPropertyList list = [] {
        using namespace published;
        TPropertyList l;
        l.Inherit(TComponent::ClassProperties());
        l.Add(String<TMenuItem>(
            "Caption", [](TMenuItem& m) { return m.Caption(); },
            [](TMenuItem& m, const AnsiString& v) { m.SetCaption(v); }, std::string()));
        l.Add(Bool<TMenuItem>(
            "Checked", [](TMenuItem& m) { return m.Checked(); },
            [](TMenuItem& m, bool v) { m.SetChecked(v); }, false));
        l.Add(Bool<TMenuItem>(
            "Enabled", [](TMenuItem& m) { return m.Enabled(); },
            [](TMenuItem& m, bool v) { m.SetEnabled(v); }, true));
        l.Add(Bool<TMenuItem>(
            "Visible", [](TMenuItem& m) { return m.Visible(); },
            [](TMenuItem& m, bool v) { m.SetVisible(v); }, true));
        l.Add(EventProperty<TMenuItem, TNotifyEvent>("OnClick", &TMenuItem::OnClick));
        return l;
    }();
    return list;
}

void TMenuItem::Add(TMenuItem* item)
{
    // Adding moves the item: it is first taken out of any list it is in, so it sits in one list at
    // a time. Adding it again to the same parent moves it to the end, with no duplicate.
    if (item->parent != nullptr) {
        item->parent->Remove(item);
    }
    item->parent = this;
    items.push_back(item);
}

void TMenuItem::Remove(TMenuItem* item)
{
    // The remove-erase takes out every occurrence; removing an item that is not in the list only
    // clears its parent.
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
    item->parent = nullptr;
}

void TMenuItem::Click()
{
    if (OnClick) {
        OnClick(this);
    }
}

void TMenuItem::SetParentComponent(TComponent* value)
{
    // A popup menu parent puts the item into the menu's root list; an item parent makes it a
    // sub-item. Any other parent is ignored.
    if (auto* popup = dynamic_cast<TPopupMenu*>(value)) {
        popup->Items()->Add(this);
    } else if (auto* item = dynamic_cast<TMenuItem*>(value)) {
        item->Add(this);
    }
}

TComponent* TMenuItem::ParentComponent() const
{
    // The root item embedded in a TPopupMenu has menu set, so a top-level item reports the popup
    // menu as its parent rather than the hidden root; this mirrors SetParentComponent.
    if (parent != nullptr && parent->menu != nullptr) {
        return parent->menu;
    }
    return parent;
}

// ---- TPopupMenu ---------------------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner)
{
    // Marks the embedded root item, which ParentComponent uses to report this menu.
    items.menu = this;
}

TPopupMenu::~TPopupMenu()
{
    // shown holds the last QMenu that Popup built.
    delete shown;
}

const TPropertyList& TPopupMenu::ClassProperties()
{
    static const TPropertyList list = [] {
        using namespace published;
        TPropertyList l;
        l.Inherit(TComponent::ClassProperties());
        l.Add(Bool<TPopupMenu>(
            "AutoPopup", [](TPopupMenu& m) { return m.AutoPopup(); },
            [](TPopupMenu& m, bool v) { m.SetAutoPopup(v); }, true));
        l.Add(EventProperty<TPopupMenu, TNotifyEvent>("OnPopup", &TPopupMenu::OnPopup));
        return l;
    }();
    return list;
}

void TPopupMenu::Popup(int X, int Y)
{
    // OnPopup runs before the menu is built, so changes the handler makes to captions, Enabled,
    // Checked or Visible appear in this showing.
    if (OnPopup) {
        OnPopup(this);
    }
    // The previous QMenu is deleted before a fresh one is built, so at most one is kept.
    delete shown;
    shown = new QMenu();
    AddItems(shown, &items);
    // X and Y are the screen's device pixels, as the class library gives them.
    shown->popup(QPoint(device_pixels::ToQt(X), device_pixels::ToQt(Y)));
}
