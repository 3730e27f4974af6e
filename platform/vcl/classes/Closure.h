// Stands in for the class library's method pointers bound to an object ("closures"): an event
// property holds the object and the member function, and two closures compare equal when both are
// the same, which lets a form file name the handler a property holds.
#pragma once

#include <cstring>
#include <type_traits>

class TObject;

template <typename... Args> class TClosure {
public:
    TClosure() = default;

    template <class C> TClosure(C* object, void (C::*method)(Args...)) : Data(object)
    {
        static_assert(std::is_base_of_v<TObject, C>, "a closure binds a TObject");
        static_assert(sizeof(method) <= sizeof(Code), "member pointer too wide");
        std::memcpy(Code, &method, sizeof(method));
        Thunk = [](TObject* data, const unsigned char* code, Args... args) {
            void (C::*m)(Args...);
            std::memcpy(&m, code, sizeof(m));
            (static_cast<C*>(data)->*m)(args...);
        };
    }

    explicit operator bool() const { return Thunk != nullptr; }
    bool Assigned() const { return Thunk != nullptr; }

    void operator()(Args... args) const { Thunk(Data, Code, args...); }

    bool operator==(const TClosure& other) const
    {
        return Data == other.Data && Thunk == other.Thunk && std::memcmp(Code, other.Code, sizeof(Code)) == 0;
    }

    TObject* Data = nullptr;

private:
    void (*Thunk)(TObject*, const unsigned char*, Args...) = nullptr;
    unsigned char Code[2 * sizeof(void*)] = {};
};

using TNotifyEvent = TClosure<TObject*>;
using TKeyPressEvent = TClosure<TObject*, char&>;
