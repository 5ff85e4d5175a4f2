// Editing the sample list: add, drop, delete, move, play one, and choosing the output name.
#include "StrandleU.h"

void TForm1::AddBitBtnClick(TObject* /*Sender*/) {}
void TForm1::OutWaveBitBtnClick(TObject* /*Sender*/) {}
void TForm1::UpBitBtnClick(TObject* /*Sender*/) {}
void TForm1::DownBitBtnClick(TObject* /*Sender*/) {}
void TForm1::DelBitBtnClick(TObject* /*Sender*/) {}
void TForm1::PlayBitBtnClick(TObject* /*Sender*/) {}
void TForm1::ListBox1DblClick(TObject* /*Sender*/) {}
void TForm1::WMDropFiles(TMessage /*Message*/) {}
