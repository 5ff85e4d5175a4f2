// Reading a form description into a form.
//
// The description (":/forms/<fileName>" among the program's resources) names the form
// and its components, each with its class and properties:
//
//   object NoteForm: TNoteForm
//     Caption = 'Notes'
//     OnShow = FormShow
//     object NameEdit: TEdit
//       Left = 16
//       Text = 'untitled.txt'
//     end
//   end
//
// Components are created by class name, owned by the form, placed on their enclosing
// control; every component is stored into the published field of its name, and event
// properties are bound to the published handler they name. Once every property of the
// whole form is set, each component's Loaded() runs (tab order, default button, sizes).
// Anything unknown (class, property, value, handler, field) throws EReadError naming
// the file, the component and the property: "NoteU.dfm: NameEdit.Colour:
// unknown property".
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/Object.h"
#include "classlib/Published.h"

class TForm;
class TComponent;

// The form's published members seen without its type.
struct PublishedMembers {
    // Stores the component; "no field" / "wrong class" come back as a reason, "" when done.
    std::function<std::string(const std::string& name, TComponent& component)> AssignField;
    // The handler bound to the form, or an empty function when there is none of that name.
    std::function<TNotifyEvent(const std::string& name)> FindHandler;
    std::vector<std::string_view> FieldNames;
};

// Reads description text (fileName names it in messages).
void ReadFormText(TForm& form, const std::string& fileName, const std::string& text, const PublishedMembers& members);
// Reads ":/forms/<fileName>".
void ReadFormResource(TForm& form, const std::string& fileName, const PublishedMembers& members);

template <class F> PublishedMembers MakePublishedMembers(F& form, const PublishedTable<F>& table)
{
    PublishedMembers members;
    members.AssignField = [&form, &table](const std::string& name, TComponent& component) -> std::string {
        for (const auto& field : table.Fields) {
            if (field.Name == name)
                return field.Assign(form, component) ? "" : "published field of another class";
        }
        return "no published field of that name";
    };
    members.FindHandler = [&form, &table](const std::string& name) -> TNotifyEvent {
        for (const auto& handler : table.Handlers) {
            if (handler.Name == name) {
                auto method = handler.Method;
                return [&form, method](TObject* sender) { (form.*method)(sender); };
            }
        }
        return {};
    };
    for (const auto& field : table.Fields)
        members.FieldNames.push_back(field.Name);
    return members;
}

// Builds form (derived from TForm) from ":/forms/<fileName>" with its published table.
template <class F> void ReadForm(F& form, const std::string& fileName, const PublishedTable<F>& table)
{
    ReadFormResource(form, fileName, MakePublishedMembers(form, table));
}
