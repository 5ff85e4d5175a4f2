// The classes a form description may name: how to create each and how to set each of
// its properties by name. One table per class; a class also has its base's properties.
#pragma once

#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/FormReader.h"
#include "reader/FormTree.h"

class TComponent;

// A value a property cannot take; the loader adds file, component and property.
class PropertyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using PropertyWriter = std::function<void(TComponent&, const FormValue&, const PublishedMembers&)>;

struct PropertyEntry {
    std::string_view name;
    PropertyWriter write;
    // A reference to another component is set once every component exists, so it
    // may name one described further down.
    bool afterCreation = false;
};

struct ClassEntry {
    std::string_view name;
    const ClassEntry* base = nullptr;
    TComponent* (*create)(TComponent* owner) = nullptr; // null: not created by name
    std::vector<PropertyEntry> properties;

    // The property of this class or of a base class, or null.
    const PropertyEntry* Find(std::string_view property) const;
};

// The class of that name, or null.
const ClassEntry* FindClass(std::string_view name);
// The properties of a form itself (the description's outer object).
const ClassEntry& FormClass();
