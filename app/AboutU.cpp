/*
 * Builds the About window from its form description and closes it on its button. The constructor
 * hands ReadForm the tables from Published, which pair names with members and the click handler.
 */
#include "AboutU.h"

#include "StrandleU.h"
#include "classlib/FormReader.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(TComponent* Owner) : TForm(Owner)
{
    ReadForm(*this, "AboutU.dfm", Published());
}

const PublishedTable<TForm3>& TForm3::Published()
{
    static constexpr PublishedField<TForm3> fields[] = {
        {"Bevel1", &AssignPublished<&TForm3::Bevel1>},
        {"Label1", &AssignPublished<&TForm3::Label1>},
        {"Label2", &AssignPublished<&TForm3::Label2>},
        {"Image1", &AssignPublished<&TForm3::Image1>},
        {"BitBtn1", &AssignPublished<&TForm3::BitBtn1>},
        {"Label3", &AssignPublished<&TForm3::Label3>},
        {"Label4", &AssignPublished<&TForm3::Label4>},
        {"Label5", &AssignPublished<&TForm3::Label5>},
    };
    static constexpr PublishedHandler<TForm3> handlers[] = {
        {"BitBtn1Click", &TForm3::BitBtn1Click},
    };
    static constexpr PublishedTable<TForm3> table {fields, handlers};
    return table;
}

void TForm3::BitBtn1Click(TObject* /*Sender*/)
{
    // Undoes the disabling done in TForm1::BitBtn1Click when this window was opened; without it
    // the main window would stay disabled.
    Form1->SetEnabled(true);
    Hide();
}
