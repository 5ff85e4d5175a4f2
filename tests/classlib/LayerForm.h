// A form built from data/forms/LayerTest.dfm, recording its handlers' calls.
#pragma once

#include <string>
#include <vector>

#include "classlib/Bevel.h"
#include "classlib/Buttons.h"
#include "classlib/CheckBox.h"
#include "classlib/Dialogs.h"
#include "classlib/Edit.h"
#include "classlib/Form.h"
#include "classlib/FormReader.h"
#include "classlib/Image.h"
#include "classlib/Label.h"

// Tests read the pointers and Calls directly, so both are public. Calls is still empty after
// construction, since loading fires no events.
class TLayerForm : public TForm {
public:
    explicit TLayerForm(TComponent* Owner);

    // Null until the constructor's read sets them. A new one needs a row in Published and a
    // component of that name in the description.
    TEdit* NameEdit = nullptr;
    TBitBtn* GoBitBtn = nullptr;
    TBitBtn* OkBitBtn = nullptr;
    TCheckBox* QuietCheckBox = nullptr;
    TLabel* Heading = nullptr;
    TBevel* Line = nullptr;
    TImage* Picture = nullptr;
    TOpenDialog* PickDialog = nullptr;

    void FormShow(TObject* Sender);
    void GoBitBtnClick(TObject* Sender);
    void OkBitBtnClick(TObject* Sender);
    void QuietCheckBoxClick(TObject* Sender);

    // "Handler:SenderName", in call order.
    std::vector<std::string> Calls;

    // Holds pointers to members, not to objects, so one table serves all instances.
    static const PublishedTable<TLayerForm>& Published();

private:
    void Record(const char* handler, TObject* sender);
};
