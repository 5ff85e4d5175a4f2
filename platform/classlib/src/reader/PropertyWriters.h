// Building blocks of the property tables: each turns a description value into the
// argument of a class's setter, or throws PropertyError naming what was wrong.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "classlib/Component.h"
#include "classlib/Object.h"
#include "classlib/Set.h"
#include "reader/ClassRegistry.h"

// The names are views, not copies, so the characters behind them must outlive the table; string
// literals do.
template <class E> using EnumNames = std::vector<std::pair<std::string_view, E>>;

long long IntegerValue(const FormValue& value);
const std::string& StringValue(const FormValue& value);
bool BooleanValue(const FormValue& value);
// An image file name that exists among the artwork.
const std::string& ImageValue(const FormValue& value);

// Searches in table order and compares exactly, case included; if a name stood in the table twice,
// the first entry would win.
template <class E> E EnumValue(std::string_view name, const EnumNames<E>& names)
{
    for (const auto& [known, value] : names) {
        if (known == name)
            return value;
    }
    throw PropertyError("unknown value '" + std::string(name) + "'");
}

// Checks the kind before the lookup, so the string 'bsSingle' in quotes is refused where the
// identifier bsSingle is meant.
template <class E> E EnumValue(const FormValue& value, const EnumNames<E>& names)
{
    if (value.kind != FormValue::Kind::Name)
        throw PropertyError("identifier expected");
    return EnumValue(value.text, names);
}

// Set members were parsed as names, so they go straight to the lookup by name. One unknown member
// throws and no set is returned; "[]" gives the set as constructed.
template <class E> TSet<E> SetValue(const FormValue& value, const EnumNames<E>& names)
{
    if (value.kind != FormValue::Kind::Set)
        throw PropertyError("set expected");
    TSet<E> set;
    for (const std::string& name : value.names)
        set.Include(EnumValue(name, names));
    return set;
}

// The cast to a reference throws std::bad_cast, not PropertyError, when the component is not a C:
// an entry has to be applied to components of the class it was made for.
template <class C> C& Target(TComponent& component)
{
    return dynamic_cast<C&>(component);
}

// The entry holds the setter in a lambda and converts the value only when applied. As in the
// entries below, a value of the wrong kind throws before the setter is called, so the component is
// left as it was.
template <class C> PropertyEntry IntegerProperty(std::string_view name, void (C::*set)(int))
{
    return {name, [set](TComponent& c, const FormValue& v, const PublishedMembers&) {
                (Target<C>(c).*set)(static_cast<int>(IntegerValue(v)));
            }};
}

template <class C> PropertyEntry StringProperty(std::string_view name, void (C::*set)(const std::string&))
{
    return {name,
        [set](TComponent& c, const FormValue& v, const PublishedMembers&) { (Target<C>(c).*set)(StringValue(v)); }};
}

// Differs from StringProperty in that ImageValue also refuses the name of an image that does not
// exist.
template <class C> PropertyEntry ImageProperty(std::string_view name, void (C::*set)(const std::string&))
{
    return {name,
        [set](TComponent& c, const FormValue& v, const PublishedMembers&) { (Target<C>(c).*set)(ImageValue(v)); }};
}

template <class C> PropertyEntry BooleanProperty(std::string_view name, void (C::*set)(bool))
{
    return {name,
        [set](TComponent& c, const FormValue& v, const PublishedMembers&) { (Target<C>(c).*set)(BooleanValue(v)); }};
}

// The name table is moved into the lambda, so the entry owns it and the caller need not keep one.
template <class C, class E> PropertyEntry EnumProperty(std::string_view name, void (C::*set)(E), EnumNames<E> names)
{
    return {name, [set, names = std::move(names)](TComponent& c, const FormValue& v, const PublishedMembers&) {
                (Target<C>(c).*set)(EnumValue(v, names));
            }};
}

template <class C, class E>
PropertyEntry SetProperty(std::string_view name, void (C::*set)(TSet<E>), EnumNames<E> names)
{
    return {name, [set, names = std::move(names)](TComponent& c, const FormValue& v, const PublishedMembers&) {
                (Target<C>(c).*set)(SetValue(v, names));
            }};
}

// An event bound to the form's published handler of the name given.
template <class C> PropertyEntry EventProperty(std::string_view name, TNotifyEvent C::*event)
{
    // Here event points to a data member, not to a setter, so the handler is assigned directly. It
    // is looked up and checked first, and a wrong name leaves the old handler in place.
    return {name, [event](TComponent& c, const FormValue& v, const PublishedMembers& members) {
                if (v.kind != FormValue::Kind::Name)
                    throw PropertyError("handler name expected");
                TNotifyEvent handler = members.FindHandler(v.text);
                if (!handler)
                    throw PropertyError("unknown handler '" + v.text + "'");
                Target<C>(c).*event = std::move(handler);
            }};
}

// Another component of the form, of class R, by its name.
template <class C, class R> PropertyEntry ReferenceProperty(std::string_view name, void (C::*set)(R*))
{
    return {name,
        [set](TComponent& c, const FormValue& v, const PublishedMembers&) {
            if (v.kind != FormValue::Kind::Name)
                throw PropertyError("component name expected");
            // The name is looked up among the components of the owner; a component without an
            // owner finds nothing and gets the "no component named" error.
            TComponent* found = c.Owner() != nullptr ? c.Owner()->FindComponent(v.text) : nullptr;
            // A dynamic_cast of null gives null, so one test covers both failures, and found tells
            // which message fits.
            auto* referenced = dynamic_cast<R*>(found);
            if (referenced == nullptr)
                throw PropertyError(found == nullptr ? "no component named '" + v.text + "'"
                                                     : "'" + v.text + "' is a component of another kind");
            (Target<C>(c).*set)(referenced);
        },
        true};
}

// Accepted and not kept.
PropertyEntry IgnoredProperty(std::string_view name);
