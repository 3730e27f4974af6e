/*
 * Implements the object roots: assignment by published properties, ownership in which an owner
 * frees what it owns, two-sided free notifications, and the look-up of published methods and
 * fields by name. A component adds itself to its owner's list when constructed and takes the
 * owner's design state. Its destructor frees owned components last-first, leaves its owner's list,
 * then unlinks and notifies every component it was linked to. Published methods are stored as a
 * variant of closures, and FindMethod returns the one whose signature matches the requested event
 * type.
 */
#include "platform/vcl/classes/Component.h"

#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/classes/Properties.h"

#include <algorithm>

// The base class publishes nothing, so every instance shares one static empty list.
const TPropertyList& TPersistent::PublishedProperties() const
{
    static const TPropertyList none;
    return none;
}

// Copies every published property that the source has under the same name.
void TPersistent::Assign(const TPersistent& source)
{
    const TStreamContext context;
    // The property getters take a non-const object, so the source's constness is cast away to read
    // it.
    auto& from = const_cast<TPersistent&>(source);
    for (const TPropertyInfo& info : source.PublishedProperties().Items()) {
        const TPropertyInfo* target = PublishedProperties().Find(info.name);
        if (target == nullptr) {
            continue;
        }
        // When both sides expose the property as an object, the nested objects are assigned
        // recursively. Otherwise the value passes through the source's getter and the target's
        // setter. A property lacking either side is skipped.
        if (info.object && target->object) {
            TPersistent* mine = target->object(*this);
            TPersistent* theirs = info.object(from);
            if (mine != nullptr && theirs != nullptr) {
                mine->Assign(*theirs);
            }
        } else if (info.get && target->set) {
            target->set(*this, info.get(from, context), context);
        }
    }
}

TComponent::TComponent(TComponent* AOwner) : owner(AOwner)
{
    if (owner != nullptr) {
        owner->Insert(this);
        // The design state is copied only at construction; later changes reach owned components
        // through SetDesigning.
        if (owner->IsDesigning()) {
            state |= csDesigning;
        }
    }
}

// Owned components go first, last created first, as the class library frees them.
TComponent::~TComponent()
{
    // The flag is set before anything is freed, so code reached during teardown can see it in
    // ComponentState.
    state |= csDestroying;
    while (!components.empty()) {
        TComponent* last = components.back();
        components.pop_back();
        // Clearing the child's owner before deleting it makes the child's destructor skip
        // owner->Remove, so this list is not changed while it is being emptied.
        last->owner = nullptr;
        delete last;
    }
    if (owner != nullptr) {
        owner->Remove(this);
    }
    while (!freeNotifies.empty()) {
        TComponent* other = freeNotifies.back();
        freeNotifies.pop_back();
        // Each link is held on both sides, so this component is taken out of the other's list
        // before Notification runs. This way the other never keeps a pointer to a freed component.
        other->freeNotifies.erase(std::remove(other->freeNotifies.begin(), other->freeNotifies.end(), this),
                                  other->freeNotifies.end());
        other->Notification(this, opRemove);
    }
}

void TComponent::FreeNotification(TComponent* AComponent)
{
    // Null and self are ignored, and the find keeps a link single when the same pair is linked
    // twice.
    if (AComponent == nullptr || AComponent == this) {
        return;
    }
    if (std::find(freeNotifies.begin(), freeNotifies.end(), AComponent) == freeNotifies.end()) {
        freeNotifies.push_back(AComponent);
        AComponent->freeNotifies.push_back(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* AComponent)
{
    // Unlinking a component that was never linked leaves both lists unchanged.
    freeNotifies.erase(std::remove(freeNotifies.begin(), freeNotifies.end(), AComponent), freeNotifies.end());
    if (AComponent != nullptr) {
        AComponent->freeNotifies.erase(
            std::remove(AComponent->freeNotifies.begin(), AComponent->freeNotifies.end(), this),
            AComponent->freeNotifies.end());
    }
}

const TPropertyList& TComponent::ClassProperties()
{
    // Built once, on first use; Tag is written from a 64-bit value and narrowed to int.
    static const TPropertyList list = [] {
        TPropertyList l;
        l.Add(published::String<TComponent>(
            "Name", [](TComponent& c) { return c.Name(); },
            [](TComponent& c, const AnsiString& v) { c.SetName(v); }, std::string()));
        l.Add(published::Integer<TComponent>(
            "Tag", [](TComponent& c) { return c.Tag(); },
            [](TComponent& c, long long v) { c.SetTag(static_cast<int>(v)); }, 0));
        return l;
    }();
    return list;
}

TComponent* TComponent::FindComponent(const AnsiString& componentName) const
{
    // Searches only the directly owned components, in creation order, and the first exact name
    // match wins.
    for (TComponent* c : components) {
        if (c->Name() == componentName) {
            return c;
        }
    }
    return nullptr;
}

void TComponent::SetDesigning(bool designing)
{
    // Recurses through the whole ownership tree.
    state = designing ? (state | csDesigning) : (state & ~csDesigning);
    for (TComponent* c : components) {
        c->SetDesigning(designing);
    }
}

void TComponent::AbandonComponents()
{
    for (TComponent* component : components) {
        // Owner pointers are cleared so that, if the abandoned components are ever destroyed, they
        // do not reach back into this one.
        component->owner = nullptr;
    }
    components.clear();
}

void TComponent::Remove(TComponent* component)
{
    components.erase(std::remove(components.begin(), components.end(), component), components.end());
}

const TComponent::TPublishedMethod* TComponent::FindPublishedMethod(const std::string& methodName) const
{
    // A linear search; if a name is published twice, the first entry wins.
    for (const auto& [n, method] : publishedMethods) {
        if (n == methodName) {
            return &method;
        }
    }
    return nullptr;
}

template <class Event> Event TComponent::FindMethod(const std::string& methodName) const
{
    const TPublishedMethod* method = FindPublishedMethod(methodName);
    if (method == nullptr) {
        throw EReadError(AnsiString(("unknown method " + methodName).c_str()));
    }
    // get_if succeeds only when the stored alternative is exactly Event, so a handler with another
    // signature is rejected.
    if (const Event* event = std::get_if<Event>(method)) {
        return *event;
    }
    throw EReadError(AnsiString(("method " + methodName + " has the wrong signature").c_str()));
}

// The template is defined in this file, so only these explicitly instantiated event types can be
// used from other files.
template TNotifyEvent TComponent::FindMethod<TNotifyEvent>(const std::string&) const;
template TKeyPressEvent TComponent::FindMethod<TKeyPressEvent>(const std::string&) const;
template TMouseEvent TComponent::FindMethod<TMouseEvent>(const std::string&) const;
template TMouseMoveEvent TComponent::FindMethod<TMouseMoveEvent>(const std::string&) const;
template TStartDragEvent TComponent::FindMethod<TStartDragEvent>(const std::string&) const;
template TDragOverEvent TComponent::FindMethod<TDragOverEvent>(const std::string&) const;
template TDragDropEvent TComponent::FindMethod<TDragDropEvent>(const std::string&) const;

std::string TComponent::PublishedMethodName(const TPublishedMethod& method) const
{
    for (const auto& [n, m] : publishedMethods) {
        // Variants compare equal only when they hold the same alternative and both closures bind
        // the same object and member; an empty string means none.
        if (m == method) {
            return n;
        }
    }
    return {};
}

bool TComponent::BindPublishedField(const std::string& fieldName, TComponent* component)
{
    for (const auto& [n, bind] : publishedFields) {
        if (n == fieldName) {
            // The first field of that name decides; a field published through PublishField<T> is
            // set to null when the class does not fit.
            return bind(component);
        }
    }
    return false;
}
