// The About window: the program's picture, its version and the credits.
#pragma once

#include "classlib/Bevel.h"
#include "classlib/Buttons.h"
#include "classlib/Form.h"
#include "classlib/Image.h"
#include "classlib/Label.h"
#include "classlib/Published.h"

class TForm3 : public TForm {
public: // published: created from AboutU.dfm
    TBevel* Bevel1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TImage* Image1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    void BitBtn1Click(TObject* Sender);

public:
    explicit TForm3(TComponent* Owner);
    static const PublishedTable<TForm3>& Published();
};

extern TForm3* Form3;
