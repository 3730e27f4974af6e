// Stands in for the class library's object roots: TObject, TPersistent (published properties and
// assignment) and TComponent (name, owner that destroys what it owns, component state).
#pragma once

#include "platform/vcl/classes/AnsiString.h"
#include "platform/vcl/classes/Closure.h"
#include "platform/vcl/controls/InputEvents.h"
#include "platform/wintypes/Export.h"

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class TPropertyList;

class OPENGLPANEL_API TObject {
public:
    virtual ~TObject() = default;
    // The class name a form file uses for objects of this class.
    virtual const char* ClassName() const { return "TObject"; }
};

class OPENGLPANEL_API TPersistent : public TObject {
public:
    const char* ClassName() const override { return "TPersistent"; }
    // The published properties, the base classes' first.
    virtual const TPropertyList& PublishedProperties() const;
    // Copies another object's published state; the class library's Assign.
    virtual void Assign(const TPersistent& source);
};

enum TOperation { opInsert, opRemove };

enum TComponentStateFlag { csLoading = 1, csDesigning = 2, csDestroying = 4 };

class OPENGLPANEL_API TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const char* ClassName() const override { return "TComponent"; }
    static const TPropertyList& ClassProperties();
    const TPropertyList& PublishedProperties() const override { return ClassProperties(); }

    TComponent* Owner() const { return owner; }
    const AnsiString& Name() const { return name; }
    void SetName(const AnsiString& value) { name = value; }
    int Tag() const { return tag; }
    void SetTag(int value) { tag = value; }
    int ComponentCount() const { return static_cast<int>(components.size()); }
    TComponent* Components(int index) const { return components[index]; }
    TComponent* FindComponent(const AnsiString& componentName) const;

    int ComponentState() const { return state; }
    bool IsDesigning() const { return (state & csDesigning) != 0; }
    void SetDesigning(bool designing);

    // AComponent is told (Notification with opRemove) when this component goes, and this one when
    // AComponent goes: for components that hold a reference to another.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    // The component this one sits in on a form (a control's parent); form files nest it there.
    virtual void SetParentComponent(TComponent*) {}
    virtual TComponent* ParentComponent() const { return nullptr; }

    // Called on every component of a form once the form file has been read.
    virtual void Loaded() { state &= ~csLoading; }
    void BeginLoading() { state |= csLoading; }

    // What a form file may name in its root: the form's component fields and event handlers.
    // (TEndDragEvent has the signature of TDragDropEvent.)
    using TPublishedMethod = std::variant<TNotifyEvent, TKeyPressEvent, TMouseEvent, TMouseMoveEvent,
                                          TStartDragEvent, TDragOverEvent, TDragDropEvent>;
    const TPublishedMethod* FindPublishedMethod(const std::string& methodName) const;
    // The published method of that name as an event of type Event (one of TPublishedMethod's);
    // EReadError when there is none or its signature is another.
    template <class Event> Event FindMethod(const std::string& methodName) const;
    std::string PublishedMethodName(const TPublishedMethod& method) const;
    // Stores the component in the field published under its name; false when there is none or
    // the component's class does not fit the field.
    bool BindPublishedField(const std::string& fieldName, TComponent* component);

protected:
    virtual void Notification(TComponent* /*AComponent*/, TOperation /*Operation*/) {}

    // Lets go of the owned components without freeing them: for an owner that ends while the
    // process ends, when freeing them would be unsafe.
    void AbandonComponents();

    template <class C, typename... Args>
    void PublishMethod(const char* methodName, void (C::*method)(Args...))
    {
        publishedMethods.push_back({methodName, TClosure<Args...>(static_cast<C*>(this), method)});
    }
    template <class T> void PublishField(const char* fieldName, T*& field)
    {
        PublishField(fieldName, [&field](TComponent* c) {
            field = dynamic_cast<T*>(c);
            return field != nullptr;
        });
    }
    // A field given as what takes the component in: false when its class does not fit.
    void PublishField(const char* fieldName, std::function<bool(TComponent*)> bind)
    {
        publishedFields.emplace_back(fieldName, std::move(bind));
    }

    int state = 0;

private:
    void Insert(TComponent* component) { components.push_back(component); }
    void Remove(TComponent* component);

    TComponent* owner;
    AnsiString name;
    int tag = 0;
    std::vector<TComponent*> components;
    std::vector<TComponent*> freeNotifies;
    std::vector<std::pair<std::string, TPublishedMethod>> publishedMethods;
    std::vector<std::pair<std::string, std::function<bool(TComponent*)>>> publishedFields;
};
