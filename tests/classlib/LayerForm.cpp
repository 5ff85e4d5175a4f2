/*
 * Loads a form from its description and turns each handled event into a line of text that a test
 * can compare. The constructor gives the reader a table of names and members, from which it sets
 * the component pointers and binds the handlers. From then on an event runs its handler, which
 * adds one entry to Calls through Record.
 */
#include "LayerForm.h"

TLayerForm::TLayerForm(TComponent* Owner) : TForm(Owner)
{
    ReadForm(*this, "LayerTest.dfm", Published());
}

const PublishedTable<TLayerForm>& TLayerForm::Published()
{
    // A row without its component in the description, or a component without a row, makes the
    // reader fail, so both must change together.
    static constexpr PublishedField<TLayerForm> fields[] = {
        {"NameEdit", &AssignPublished<&TLayerForm::NameEdit>},
        {"GoBitBtn", &AssignPublished<&TLayerForm::GoBitBtn>},
        {"OkBitBtn", &AssignPublished<&TLayerForm::OkBitBtn>},
        {"QuietCheckBox", &AssignPublished<&TLayerForm::QuietCheckBox>},
        {"Heading", &AssignPublished<&TLayerForm::Heading>},
        {"Line", &AssignPublished<&TLayerForm::Line>},
        {"Picture", &AssignPublished<&TLayerForm::Picture>},
        {"PickDialog", &AssignPublished<&TLayerForm::PickDialog>},
    };
    static constexpr PublishedHandler<TLayerForm> handlers[] = {
        {"FormShow", &TLayerForm::FormShow},
        {"GoBitBtnClick", &TLayerForm::GoBitBtnClick},
        {"OkBitBtnClick", &TLayerForm::OkBitBtnClick},
        {"QuietCheckBoxClick", &TLayerForm::QuietCheckBoxClick},
    };
    static constexpr PublishedTable<TLayerForm> table {fields, handlers};
    return table;
}

void TLayerForm::Record(const char* handler, TObject* sender)
{
    // Gives null for a null sender as well as for an object that is no component; either is logged
    // as "?".
    const auto* component = dynamic_cast<TComponent*>(sender);
    Calls.push_back(std::string(handler) + ":" + (component != nullptr ? component->Name() : "?"));
}

void TLayerForm::FormShow(TObject* Sender)
{
    Record("FormShow", Sender);
}
void TLayerForm::GoBitBtnClick(TObject* Sender)
{
    Record("GoBitBtnClick", Sender);
}
void TLayerForm::OkBitBtnClick(TObject* Sender)
{
    Record("OkBitBtnClick", Sender);
}
void TLayerForm::QuietCheckBoxClick(TObject* Sender)
{
    Record("QuietCheckBoxClick", Sender);
}
