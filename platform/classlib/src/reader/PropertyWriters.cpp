/*
 * Checks a description value's kind and hands out its content; a mismatch throws PropertyError.
 */
#include "reader/PropertyWriters.h"

#include "peers/WidgetSet.h"

long long IntegerValue(const FormValue& value)
{
    if (value.kind != FormValue::Kind::Integer)
        throw PropertyError("integer expected");
    return value.integer;
}

const std::string& StringValue(const FormValue& value)
{
    if (value.kind != FormValue::Kind::String)
        throw PropertyError("string expected");
    return value.text;
}

bool BooleanValue(const FormValue& value)
{
    // The match is exact, so "true" is refused.
    static const EnumNames<bool> names {{"True", true}, {"False", false}};
    return EnumValue(value, names);
}

const std::string& ImageValue(const FormValue& value)
{
    const std::string& name = StringValue(value);
    // An empty name passes unchecked, so a description can set no image.
    if (!name.empty() && !CurrentWidgetSet().ImageExists(name))
        throw PropertyError("no image '" + name + "'");
    return name;
}

// Does nothing when applied, so the value may be of any kind.
PropertyEntry IgnoredProperty(std::string_view name)
{
    return {name, [](TComponent&, const FormValue&, const PublishedMembers&) {}};
}
