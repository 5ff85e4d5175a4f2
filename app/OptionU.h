// The silence settings window: the silence file's path and the switch that turns
// the silence between samples off.
#pragma once

#include "classlib/Buttons.h"
#include "classlib/CheckBox.h"
#include "classlib/Dialogs.h"
#include "classlib/Edit.h"
#include "classlib/Form.h"
#include "classlib/Label.h"
#include "classlib/Published.h"

class TForm2 : public TForm {
public: // published: created from OptionU.dfm
    TEdit* MuteWaveEdit = nullptr;
    TBitBtn* MuteOpenBitBtn = nullptr;
    TBitBtn* OkBitBtn = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TLabel* Label1 = nullptr;
    TCheckBox* NoMuteCheckBox = nullptr;
    void OkBitBtnClick(TObject* Sender);
    void MuteOpenBitBtnClick(TObject* Sender);
    void NoMuteCheckBoxClick(TObject* Sender);

public:
    explicit TForm2(TComponent* Owner);
    static const PublishedTable<TForm2>& Published();
};

extern TForm2* Form2;
