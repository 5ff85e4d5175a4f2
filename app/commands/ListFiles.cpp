// Opening and saving list files.
#include "StrandleU.h"

void TForm1::ListOpenBitBtnClick(TObject* /*Sender*/) {}
void TForm1::ListSaveBitBtnClick(TObject* /*Sender*/) {}
