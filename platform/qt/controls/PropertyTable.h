#pragma once

#include "Colors.h"
#include "controls/NotifyEvent.h"
#include "controls/TFont.h"

#include <QString>

#include <functional>
#include <variant>
#include <vector>

// The identifiers an enumeration or set property may hold, with the value
// each stands for (a set combines the values of the identifiers it lists).
struct NamedValue {
    const char* name;
    int value;
};
using ValueTable = std::vector<NamedValue>;

// One stored property of a `Target`: its name and kind, with the setter that
// takes the value already converted to that kind. The kinds:
template <class Target>
struct Property {
    template <class Value>
    using Setter = std::function<void(Target&, Value)>;

    struct Integer {
        Setter<int> set;
    };
    struct Boolean {
        Setter<bool> set;
    };
    struct String {
        Setter<const QString&> set;
    };
    struct Color {
        Setter<TColor> set;
    };
    // A font is stored as the changes to make to the current one.
    struct Font {
        std::function<TFont(const Target&)> get;
        Setter<const TFont&> set;
    };
    // One identifier of `values`; the setter gets its value.
    struct Enumeration {
        ValueTable values;
        Setter<int> set;
    };
    // A list of identifiers of `values`; the setter gets their values or-ed.
    struct Set {
        ValueTable values;
        Setter<int> set;
    };
    // The name of one of the form's handlers; the setter gets the handler.
    struct Event {
        Setter<const TNotifyEvent&> set;
    };

    const char* name;
    std::variant<Integer, Boolean, String, Color, Font, Enumeration, Set, Event> kind;
};

template <class Target>
using PropertyTable = std::vector<Property<Target>>;

// For a setter that accepts only some values of its kind: the reader reports
// the stored value as invalid.
[[noreturn]] void RejectValue();
