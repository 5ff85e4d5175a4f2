// The main window: the sample list, the output name, and the buttons that open the
// silence settings and About windows. The list's commands live in commands/.
#pragma once

#include <cstdint>
#include <string>

#include "classlib/Bevel.h"
#include "classlib/Buttons.h"
#include "classlib/Dialogs.h"
#include "classlib/Edit.h"
#include "classlib/Form.h"
#include "classlib/Label.h"
#include "classlib/ListBox.h"
#include "classlib/Published.h"
#include "system/Messages.h"

class TForm1 : public TForm {
public: // published: created from StrandleU.dfm
    TEdit* OutWaveEdit = nullptr;
    TBitBtn* OutWaveBitBtn = nullptr;
    TBitBtn* GoBitBtn = nullptr;
    TBitBtn* PlayBitBtn = nullptr;
    TBitBtn* AddBitBtn = nullptr;
    TBitBtn* DelBitBtn = nullptr;
    TBitBtn* UpBitBtn = nullptr;
    TBitBtn* DownBitBtn = nullptr;
    TBitBtn* SetOptBitBtn = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TSaveDialog* SaveDialog1 = nullptr;
    TListBox* ListBox1 = nullptr;
    TBitBtn* ListOpenBitBtn = nullptr;
    TBitBtn* ListSaveBitBtn = nullptr;
    TOpenDialog* OpenDialog2 = nullptr;
    TSaveDialog* SaveDialog2 = nullptr;
    TLabel* Label1 = nullptr;
    TBevel* Bevel1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    void FormShow(TObject* Sender);
    void SetOptBitBtnClick(TObject* Sender);
    void AddBitBtnClick(TObject* Sender);
    void OutWaveBitBtnClick(TObject* Sender);
    void UpBitBtnClick(TObject* Sender);
    void DownBitBtnClick(TObject* Sender);
    void DelBitBtnClick(TObject* Sender);
    void PlayBitBtnClick(TObject* Sender);
    void ListOpenBitBtnClick(TObject* Sender);
    void ListSaveBitBtnClick(TObject* Sender);
    void GoBitBtnClick(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
    void ListBox1DblClick(TObject* Sender);
    void ListBox1KeyDown(TObject* Sender, WORD& Key, TShiftState Shift);

private:
    std::string FListFileName;
    std::int32_t FPathBufferSize;
    std::string FMuteFileName;
    // The shell's file drop, routed here by Dispatch.
    void WMDropFiles(TMessage Message);
    // The files the program was started with, added as a drop adds them.
    void AddCommandLineFiles();
    // The silence settings window's OK commits the silence file's path.
    friend class TForm2;

public:
    explicit TForm1(TComponent* Owner);
    void Dispatch(void* Message) override;
    static const PublishedTable<TForm1>& Published();

    // Read-only view of the silence file's path, as the join will use it.
    const std::string& MuteFileName() const { return FMuteFileName; }
};

extern TForm1* Form1;
