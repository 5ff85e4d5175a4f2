// The join command behind "&Go!".
#include "StrandleU.h"

void TForm1::GoBitBtnClick(TObject* /*Sender*/) {}
