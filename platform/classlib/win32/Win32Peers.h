// The Win32 peers, one per control kind (each in its own file).
#pragma once

#include <memory>

#include "peers/WidgetSet.h"
#include "system/WindowsHeaders.h"

std::unique_ptr<FormPeer> MakeWin32Form(FormCallbacks callbacks);
std::unique_ptr<ButtonPeer> MakeWin32Button(ButtonCallbacks callbacks);
std::unique_ptr<EditPeer> MakeWin32Edit(EditCallbacks callbacks);
std::unique_ptr<CheckBoxPeer> MakeWin32CheckBox(CheckBoxCallbacks callbacks);
std::unique_ptr<LabelPeer> MakeWin32Label();
std::unique_ptr<BevelPeer> MakeWin32Bevel();
std::unique_ptr<ImagePeer> MakeWin32Image();
std::unique_ptr<ListBoxPeer> MakeWin32ListBox(const ListBoxSource& source, ListBoxCallbacks callbacks);

// The form a window belongs to (the window itself or its top-level ancestor) when
// that is one of our forms, else null: the loop gives the form IsDialogMessage.
HWND FormOfWindow(HWND window);
