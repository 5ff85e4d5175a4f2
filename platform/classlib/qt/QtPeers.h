#pragma once
// The Qt peers, one per control kind (each in its own file).
#include <memory>

#include "peers/WidgetSet.h"

std::unique_ptr<FormPeer> MakeQtForm(FormCallbacks callbacks);
std::unique_ptr<ButtonPeer> MakeQtButton(ButtonCallbacks callbacks);
std::unique_ptr<EditPeer> MakeQtEdit(EditCallbacks callbacks);
std::unique_ptr<CheckBoxPeer> MakeQtCheckBox(CheckBoxCallbacks callbacks);
std::unique_ptr<LabelPeer> MakeQtLabel();
std::unique_ptr<BevelPeer> MakeQtBevel();
std::unique_ptr<ImagePeer> MakeQtImage();
std::unique_ptr<ListBoxPeer> MakeQtListBox(const ListBoxSource& source, ListBoxCallbacks callbacks);
