/*
 * Implements the lookup of property lists and the conversions the property builders share.
 * Form-file values of each kind are checked, enumeration and set identifiers are mapped to
 * ordinals and bits and back, and component references and event handlers are resolved by name
 * against the context's root. Every value that does not fit is reported by throwing EReadError
 * with a plain reason, which the reader reports with the line it was on.
 */
#include "platform/vcl/classes/Properties.h"

#include "platform/vcl/classes/Component.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// Base properties are put in front, so they are written before the class's own. Inherit must be
// called before Add: only then can an Add of the same name replace the base entry where it stands,
// while a later Inherit would leave two entries and Find would return the base one.
TPropertyList& TPropertyList::Inherit(const TPropertyList& base)
{
    items.insert(items.begin(), base.items.begin(), base.items.end());
    return *this;
}

TPropertyList& TPropertyList::Add(TPropertyInfo info)
{
    // A class may publish again, with its own default, a property of its base.
    auto same =
        std::find_if(items.begin(), items.end(), [&](const TPropertyInfo& i) { return i.name == info.name; });
    // Replacing in place keeps the base property's position in the written order.
    if (same != items.end()) {
        *same = std::move(info);
    } else {
        items.push_back(std::move(info));
    }
    return *this;
}

const TPropertyInfo* TPropertyList::Find(const std::string& name) const
{
    // Linear search by exact, case-sensitive name; the first match wins.
    for (const TPropertyInfo& info : items) {
        if (info.name == name) {
            return &info;
        }
    }
    return nullptr;
}

namespace published {

// Integer properties hold 32 bits; a larger number in the file is refused rather than cut short.
long long ExpectInteger(const TStreamValue& value)
{
    if (value.kind != TStreamValue::Integer) {
        throw EReadError("integer expected");
    }
    // A value such as 3000000000 fits the long long of the stream value but not 32 bits, so it is
    // rejected here.
    if (value.integer < std::numeric_limits<std::int32_t>::min() ||
        value.integer > std::numeric_limits<std::int32_t>::max()) {
        throw EReadError("integer out of range");
    }
    return value.integer;
}

double ExpectNumber(const TStreamValue& value)
{
    // An integer is accepted where a number is expected, so a file value of 5 sets 5.0.
    if (value.kind == TStreamValue::Integer) {
        return static_cast<double>(value.integer);
    }
    if (value.kind != TStreamValue::Float) {
        throw EReadError("number expected");
    }
    return value.number;
}

const std::string& ExpectIdentifier(const TStreamValue& value)
{
    if (value.kind != TStreamValue::Identifier) {
        throw EReadError("identifier expected");
    }
    return value.text;
}

int EnumOrdinal(const TStreamValue& value, const std::vector<const char*>& names)
{
    const std::string& identifier = ExpectIdentifier(value);
    // The ordinal is the name's index in names: with {"False", "True"}, True gives 1. A name that
    // is not listed throws.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (identifier == names[i]) {
            return static_cast<int>(i);
        }
    }
    throw EReadError(AnsiString(("invalid value " + identifier).c_str()));
}

std::uint32_t SetBits(const TStreamValue& value, const std::vector<const char*>& names)
{
    if (value.kind != TStreamValue::Set) {
        throw EReadError("set expected");
    }
    std::uint32_t bits = 0;
    for (const std::string& member : value.members) {
        // Each member sets the bit of its ordinal. With names {a, b, c}, the set [a, c] gives 1 |
        // 4 = 5. A repeated member changes nothing, and an unknown one throws.
        bits |= 1u << EnumOrdinal(TStreamValue::OfIdentifier(member), names);
    }
    return bits;
}

TStreamValue SetValue(std::uint32_t bits, const std::vector<const char*>& names)
{
    std::vector<std::string> members;
    // Bits at or above names.size() are dropped, and members come out in names order whatever
    // order they were read in.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if ((bits & (1u << i)) != 0) {
            members.emplace_back(names[i]);
        }
    }
    return TStreamValue::OfSet(std::move(members));
}

std::string ReferenceName(const TComponent* component)
{
    // A null reference is written as the identifier nil.
    return component != nullptr ? component->Name().str() : std::string("nil");
}

TComponent* FindReferencedComponent(const TStreamContext& context, const std::string& componentName)
{
    // Without a root there is nothing to search, so the name is reported as unknown.
    TComponent* component =
        context.root != nullptr ? context.root->FindComponent(AnsiString(componentName.c_str())) : nullptr;
    if (component == nullptr) {
        throw EReadError(AnsiString(("unknown component " + componentName).c_str()));
    }
    return component;
}

// A form file names the handlers of the form it is read into; without one there are none.
template <class Event> Event FindEventMethod(const TStreamContext& context, const std::string& methodName)
{
    if (context.root == nullptr) {
        throw EReadError(AnsiString(("unknown method " + methodName).c_str()));
    }
    return context.root->FindMethod<Event>(methodName);
}

template <class Event> std::string EventMethodName(const TStreamContext& context, const Event& event)
{
    // Without a root no handler name can be found, and the empty string is returned.
    return context.root != nullptr ? context.root->PublishedMethodName(event) : std::string();
}

// One of each for every event signature a form may publish a handler of.
template TNotifyEvent FindEventMethod<TNotifyEvent>(const TStreamContext&, const std::string&);
// These templates are defined only in this file, so every event type a header uses with
// EventProperty needs an explicit instantiation here. Otherwise the program fails to link.
template std::string EventMethodName<TNotifyEvent>(const TStreamContext&, const TNotifyEvent&);
template TKeyPressEvent FindEventMethod<TKeyPressEvent>(const TStreamContext&, const std::string&);
template std::string EventMethodName<TKeyPressEvent>(const TStreamContext&, const TKeyPressEvent&);
template TMouseEvent FindEventMethod<TMouseEvent>(const TStreamContext&, const std::string&);
template std::string EventMethodName<TMouseEvent>(const TStreamContext&, const TMouseEvent&);
template TMouseMoveEvent FindEventMethod<TMouseMoveEvent>(const TStreamContext&, const std::string&);
template std::string EventMethodName<TMouseMoveEvent>(const TStreamContext&, const TMouseMoveEvent&);
template TStartDragEvent FindEventMethod<TStartDragEvent>(const TStreamContext&, const std::string&);
template std::string EventMethodName<TStartDragEvent>(const TStreamContext&, const TStartDragEvent&);
template TDragOverEvent FindEventMethod<TDragOverEvent>(const TStreamContext&, const std::string&);
template std::string EventMethodName<TDragOverEvent>(const TStreamContext&, const TDragOverEvent&);
template TDragDropEvent FindEventMethod<TDragDropEvent>(const TStreamContext&, const std::string&);
template std::string EventMethodName<TDragDropEvent>(const TStreamContext&, const TDragDropEvent&);

} // namespace published
