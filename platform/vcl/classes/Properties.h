// Published properties for the streaming of form files: each property has a name, reads and
// writes its value as a form-file value, and says whether it differs from its stream default
// (only such properties are written).
#pragma once

#include "platform/vcl/classes/AnsiString.h"
#include "platform/vcl/classes/Closure.h"
#include "platform/vcl/classes/Exceptions.h"
#include "platform/wintypes/Export.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TPersistent;
class TComponent;

// A value as it stands in a form file.
struct OPENGLPANEL_API TStreamValue {
    enum Kind { Integer, Float, Identifier, String, Set, List } kind = Integer;
    long long integer = 0;
    double number = 0.0;
    std::string text;                 // identifier or string bytes
    std::vector<std::string> members; // set members, or list strings

    static TStreamValue OfInteger(long long v) { return {Integer, v, 0.0, {}, {}}; }
    static TStreamValue OfFloat(double v) { return {Float, 0, v, {}, {}}; }
    static TStreamValue OfIdentifier(std::string v) { return {Identifier, 0, 0.0, std::move(v), {}}; }
    static TStreamValue OfString(std::string v) { return {String, 0, 0.0, std::move(v), {}}; }
    static TStreamValue OfSet(std::vector<std::string> v) { return {Set, 0, 0.0, {}, std::move(v)}; }
    static TStreamValue OfList(std::vector<std::string> v) { return {List, 0, 0.0, {}, std::move(v)}; }
};

// The form being read or written: event properties name methods of this root.
struct OPENGLPANEL_API TStreamContext {
    TComponent* root = nullptr;
    // While a form file is read: runs the step once every component of the file exists, since a
    // reference may name a component that comes later. Without it the step runs at once.
    std::function<void(std::function<void()>)> defer;
};

struct OPENGLPANEL_API TPropertyInfo {
    std::string name;
    std::function<TStreamValue(TPersistent&, const TStreamContext&)> get;
    // Throws EReadError with a plain reason when the value does not fit.
    std::function<void(TPersistent&, const TStreamValue&, const TStreamContext&)> set;
    // False when the value equals the stream default (then it is not written).
    std::function<bool(TPersistent&, const TStreamContext&)> stored;
    // For a property holding an object: its own properties are streamed as Name.Sub.
    std::function<TPersistent*(TPersistent&)> object;
};

class OPENGLPANEL_API TPropertyList {
public:
    TPropertyList() = default;
    TPropertyList& Inherit(const TPropertyList& base);
    TPropertyList& Add(TPropertyInfo info);
    const TPropertyInfo* Find(const std::string& name) const;
    const std::vector<TPropertyInfo>& Items() const { return items; }

private:
    std::vector<TPropertyInfo> items;
};

// ---- Builders for the usual kinds of property --------------------------------------------------

namespace published {

OPENGLPANEL_API long long ExpectInteger(const TStreamValue& value);
OPENGLPANEL_API double ExpectNumber(const TStreamValue& value);
OPENGLPANEL_API const std::string& ExpectIdentifier(const TStreamValue& value);
OPENGLPANEL_API int EnumOrdinal(const TStreamValue& value, const std::vector<const char*>& names);
OPENGLPANEL_API std::uint32_t SetBits(const TStreamValue& value, const std::vector<const char*>& names);
OPENGLPANEL_API TStreamValue SetValue(std::uint32_t bits, const std::vector<const char*>& names);

template <class C>
TPropertyInfo Integer(const char* name, std::function<long long(C&)> get,
                      std::function<void(C&, long long)> set, std::optional<long long> streamDefault)
{
    return {name,
            [get](TPersistent& o, const TStreamContext&) {
                return TStreamValue::OfInteger(get(static_cast<C&>(o)));
            },
            [set](TPersistent& o, const TStreamValue& v, const TStreamContext&) {
                set(static_cast<C&>(o), ExpectInteger(v));
            },
            [get, streamDefault](TPersistent& o, const TStreamContext&) {
                return !streamDefault || get(static_cast<C&>(o)) != *streamDefault;
            },
            {}};
}

// Floats have no stream default of their own: stored whenever not 0.0.
template <class C>
TPropertyInfo Float(const char* name, std::function<double(C&)> get, std::function<void(C&, double)> set)
{
    return {name,
            [get](TPersistent& o, const TStreamContext&) {
                return TStreamValue::OfFloat(get(static_cast<C&>(o)));
            },
            [set](TPersistent& o, const TStreamValue& v, const TStreamContext&) {
                set(static_cast<C&>(o), ExpectNumber(v));
            },
            [get](TPersistent& o, const TStreamContext&) { return get(static_cast<C&>(o)) != 0.0; },
            {}};
}

template <class C>
TPropertyInfo Bool(const char* name, std::function<bool(C&)> get, std::function<void(C&, bool)> set,
                   std::optional<bool> streamDefault)
{
    static const std::vector<const char*> names = {"False", "True"};
    return {name,
            [get](TPersistent& o, const TStreamContext&) {
                return TStreamValue::OfIdentifier(get(static_cast<C&>(o)) ? "True" : "False");
            },
            [set](TPersistent& o, const TStreamValue& v, const TStreamContext&) {
                set(static_cast<C&>(o), EnumOrdinal(v, names) == 1);
            },
            [get, streamDefault](TPersistent& o, const TStreamContext&) {
                return !streamDefault || get(static_cast<C&>(o)) != *streamDefault;
            },
            {}};
}

template <class C, class E>
TPropertyInfo Enum(const char* name, std::vector<const char*> names, std::function<E(C&)> get,
                   std::function<void(C&, E)> set, std::optional<E> streamDefault)
{
    return {name,
            [get, names](TPersistent& o, const TStreamContext&) {
                return TStreamValue::OfIdentifier(
                    names.at(static_cast<std::size_t>(get(static_cast<C&>(o)))));
            },
            [set, names](TPersistent& o, const TStreamValue& v, const TStreamContext&) {
                set(static_cast<C&>(o), static_cast<E>(EnumOrdinal(v, names)));
            },
            [get, streamDefault](TPersistent& o, const TStreamContext&) {
                return !streamDefault || get(static_cast<C&>(o)) != *streamDefault;
            },
            {}};
}

// A set of up to 32 members held as bits: member n is bit n.
template <class C>
TPropertyInfo Set(const char* name, std::vector<const char*> names, std::function<std::uint32_t(C&)> get,
                  std::function<void(C&, std::uint32_t)> set, std::uint32_t streamDefault)
{
    return {name,
            [get, names](TPersistent& o, const TStreamContext&) {
                return SetValue(get(static_cast<C&>(o)), names);
            },
            [set, names](TPersistent& o, const TStreamValue& v, const TStreamContext&) {
                set(static_cast<C&>(o), SetBits(v, names));
            },
            [get, streamDefault](TPersistent& o, const TStreamContext&) {
                return get(static_cast<C&>(o)) != streamDefault;
            },
            {}};
}

template <class C>
TPropertyInfo String(const char* name, std::function<AnsiString(C&)> get,
                     std::function<void(C&, const AnsiString&)> set, std::optional<std::string> streamDefault)
{
    return {name,
            [get](TPersistent& o, const TStreamContext&) {
                return TStreamValue::OfString(get(static_cast<C&>(o)).str());
            },
            [set](TPersistent& o, const TStreamValue& v, const TStreamContext&) {
                if (v.kind != TStreamValue::String) {
                    throw EReadError("string expected");
                }
                set(static_cast<C&>(o), AnsiString(v.text));
            },
            [get, streamDefault](TPersistent& o, const TStreamContext&) {
                return !streamDefault || get(static_cast<C&>(o)).str() != *streamDefault;
            },
            {}};
}

template <class C> TPropertyInfo Object(const char* name, std::function<TPersistent*(C&)> get)
{
    TPropertyInfo info;
    info.name = name;
    info.object = [get](TPersistent& o) { return get(static_cast<C&>(o)); };
    return info;
}

// The name a reference to the component is written as ("nil" for none), and the component of the
// root that a name stands for (EReadError when there is none).
OPENGLPANEL_API std::string ReferenceName(const TComponent* component);
OPENGLPANEL_API TComponent* FindReferencedComponent(const TStreamContext& context,
                                                    const std::string& componentName);

// A reference to another component of the form, such as a control's PopupMenu: written by name,
// and read once the whole form file is, into a component of class T.
template <class C, class T>
TPropertyInfo Reference(const char* name, std::function<T*(C&)> get, std::function<void(C&, T*)> set)
{
    return {name,
            [get](TPersistent& o, const TStreamContext&) {
                return TStreamValue::OfIdentifier(ReferenceName(get(static_cast<C&>(o))));
            },
            [set](TPersistent& o, const TStreamValue& v, const TStreamContext& context) {
                const std::string componentName = ExpectIdentifier(v);
                auto* object = &static_cast<C&>(o);
                auto resolve = [object, set, context, componentName] {
                    if (componentName == "nil") {
                        set(*object, nullptr);
                        return;
                    }
                    T* component = dynamic_cast<T*>(FindReferencedComponent(context, componentName));
                    if (component == nullptr) {
                        throw EReadError(
                            AnsiString((componentName + " is not a component of that kind").c_str()));
                    }
                    set(*object, component);
                };
                if (context.defer) {
                    context.defer(resolve);
                } else {
                    resolve();
                }
            },
            [get](TPersistent& o, const TStreamContext&) { return get(static_cast<C&>(o)) != nullptr; },
            {}};
}

// Resolves a method name of the root to a closure of the event's type (one of
// TComponent::TPublishedMethod's), and back.
template <class Event>
OPENGLPANEL_API Event FindEventMethod(const TStreamContext& context, const std::string& methodName);
template <class Event>
OPENGLPANEL_API std::string EventMethodName(const TStreamContext& context, const Event& event);

template <class C, class Event> TPropertyInfo EventProperty(const char* name, Event C::*field)
{
    return {name,
            [field](TPersistent& o, const TStreamContext& context) {
                return TStreamValue::OfIdentifier(EventMethodName(context, static_cast<C&>(o).*field));
            },
            [field](TPersistent& o, const TStreamValue& v, const TStreamContext& context) {
                static_cast<C&>(o).*field = FindEventMethod<Event>(context, ExpectIdentifier(v));
            },
            [field](TPersistent& o, const TStreamContext&) { return (static_cast<C&>(o).*field).Assigned(); },
            {}};
}

} // namespace published
