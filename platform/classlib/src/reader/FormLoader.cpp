// Builds a form from its description: creates the components by class name, sets
// their properties by name, stores them into the published fields, and runs Loaded()
// once everything is set.
#include <set>

#include "classlib/Exceptions.h"
#include "classlib/Form.h"
#include "classlib/FormReader.h"
#include "peers/WidgetSet.h"
#include "reader/ClassRegistry.h"
#include "reader/FormScaling.h"
#include "reader/FormTree.h"

namespace {

// Serves a single Run(): the names, components and references it collects belong to one form and
// are not cleared afterwards.
class Loader {
public:
    Loader(TForm& form, const std::string& fileName, const PublishedMembers& members)
        : form_(form), fileName_(fileName), members_(members)
    {
    }

    void Run(const FormObject& root)
    {
        form_.SetName(root.name);
        // Loading starts before the first property is set, so handlers that test Loading(), as the
        // list box's do, stay quiet until Loaded().
        form_.BeginLoading();
        SetProperties(form_, FormClass(), root);
        for (const FormObject& child : root.children)
            CreateComponent(child, form_);
        for (const Deferred& reference : references_)
            Write(*reference.component, *reference.writer, *reference.property, reference.where);
        // Checks the opposite direction of AssignField(): a field the program publishes but the
        // description never names stops the load.
        for (std::string_view field : members_.FieldNames) {
            if (!assigned_.contains(std::string(field)))
                Fail(std::string(field), "published field has no component in the description");
        }
        // Scaling waits until all sizes and fonts from the description are set, and comes before
        // Loaded(), so components finish loading at their scaled size.
        ScaleFormToScreen(form_, CurrentWidgetSet().ScreenPixelsPerInch());
        // Runs in order of creation, so a container comes before the components inside it, and the
        // form comes last.
        for (TComponent* component : loaded_)
            component->Loaded();
        form_.Loaded();
    }

private:
    [[noreturn]] void Fail(const std::string& where, const std::string& reason) const
    {
        throw EReadError(fileName_ + ": " + where + ": " + reason);
    }

    void CreateComponent(const FormObject& object, TWinControl& parent)
    {
        const ClassEntry* entry = FindClass(object.className);
        if (entry == nullptr || entry->create == nullptr)
            Fail(object.name, "unknown class '" + object.className + "'");
        // One set serves the whole form, so the same name in two different containers is refused
        // too. The same set later answers which fields were filled.
        if (!assigned_.insert(object.name).second)
            Fail(object.name, "second component of that name");
        // The form is the owner at every depth; the container around a component becomes only its
        // parent.
        TComponent* component = entry->create(&form_);
        component->SetName(object.name);
        component->BeginLoading();
        loaded_.push_back(component);
        const std::string reason = members_.AssignField(object.name, *component);
        // An empty reason means success; otherwise the text becomes part of the error.
        if (!reason.empty())
            Fail(object.name, reason);
        // Components that are not controls, such as the dialogs, get no parent. For controls it is
        // set before their properties.
        if (auto* control = dynamic_cast<TControl*>(component))
            control->SetParent(&parent);
        SetProperties(*component, *entry, object);
        for (const FormObject& child : object.children) {
            // Tested only when there is a child, so a component that cannot hold others is fine as
            // long as it has none.
            auto* container = dynamic_cast<TWinControl*>(component);
            if (container == nullptr)
                Fail(child.name, "'" + object.name + "' cannot hold components");
            CreateComponent(child, *container);
        }
    }

    void SetProperties(TComponent& component, const ClassEntry& entry, const FormObject& object)
    {
        for (const FormProperty& property : object.properties) {
            std::string where = object.name + "." + property.name;
            const PropertyEntry* writer = entry.Find(property.name);
            if (writer == nullptr)
                Fail(where, "unknown property");
            if (writer->afterCreation) {
                // Stores pointers into the parsed description, which must therefore live until
                // Run() has written the references.
                references_.push_back({&component, writer, &property, std::move(where)});
            } else {
                Write(component, *writer, property, where);
            }
        }
    }

    void Write(TComponent& component, const PropertyEntry& writer, const FormProperty& property,
        const std::string& where) const
    {
        // Only PropertyError gains the file and property here; other exceptions pass through
        // unchanged.
        try {
            writer.write(component, property.value, members_);
        } catch (const PropertyError& error) {
            Fail(where, error.what());
        }
    }

    // A property set once every component exists.
    struct Deferred {
        TComponent* component;
        const PropertyEntry* writer;
        const FormProperty* property;
        std::string where;
    };

    TForm& form_;
    const std::string& fileName_;
    const PublishedMembers& members_;
    std::set<std::string> assigned_;
    std::vector<TComponent*> loaded_;
    std::vector<Deferred> references_;
};

} // namespace

void ReadFormText(TForm& form, const std::string& fileName, const std::string& text, const PublishedMembers& members)
{
    // The parsed tree is a temporary that lives until the end of this statement, long enough for
    // the deferred references that point into it.
    Loader(form, fileName, members).Run(ParseForm(fileName, text));
}

void ReadFormResource(TForm& form, const std::string& fileName, const PublishedMembers& members)
{
    const std::optional<std::string> text = CurrentWidgetSet().ReadResource("forms/" + fileName);
    if (!text)
        throw EReadError(fileName + ": no such form description among the program's resources");
    ReadFormText(form, fileName, *text, members);
}
