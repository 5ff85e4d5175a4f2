// The compile-time table through which a form description reaches a form's published
// members: its control fields and its event handlers, by name.
//
//   const PublishedTable<TNoteForm>& TNoteForm::Published() {
//     static constexpr PublishedField<TNoteForm> fields[] = {
//         {"NameEdit", &AssignPublished<&TNoteForm::NameEdit>}, ...};
//     static constexpr PublishedHandler<TNoteForm> handlers[] = {
//         {"FormShow", &TNoteForm::FormShow}, ...};
//     static constexpr PublishedTable<TNoteForm> table{fields, handlers};
//     return table;
//   }
#pragma once

#include <span>
#include <string_view>

class TComponent;
class TObject;

namespace published_detail {
template <class M> struct FieldOf;
template <class F, class C> struct FieldOf<C * F::*> {
    using Form = F;
    using Class = C;
};
} // namespace published_detail

// Stores component into the field when it is of the field's class; false otherwise.
template <auto Field>
bool AssignPublished(typename published_detail::FieldOf<decltype(Field)>::Form& form, TComponent& component)
{
    using Class = typename published_detail::FieldOf<decltype(Field)>::Class;
    auto* typed = dynamic_cast<Class*>(&component);
    if (typed == nullptr)
        return false;
    form.*Field = typed;
    return true;
}

template <class F> struct PublishedField {
    std::string_view Name;
    bool (*Assign)(F& form, TComponent& component);
};

template <class F> struct PublishedHandler {
    std::string_view Name;
    void (F::*Method)(TObject* Sender);
};

template <class F> struct PublishedTable {
    std::span<const PublishedField<F>> Fields;
    std::span<const PublishedHandler<F>> Handlers;
};
