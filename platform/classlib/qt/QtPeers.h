// The Qt peers, one per control kind (each in its own file).
#pragma once

#include <memory>

#include "peers/WidgetSet.h"

class QWidget;

std::unique_ptr<FormPeer> MakeQtForm(FormCallbacks callbacks);
std::unique_ptr<ButtonPeer> MakeQtButton(ButtonCallbacks callbacks);
std::unique_ptr<EditPeer> MakeQtEdit(EditCallbacks callbacks);
std::unique_ptr<CheckBoxPeer> MakeQtCheckBox(CheckBoxCallbacks callbacks);
std::unique_ptr<LabelPeer> MakeQtLabel();
std::unique_ptr<BevelPeer> MakeQtBevel();
std::unique_ptr<ImagePeer> MakeQtImage();
std::unique_ptr<ListBoxPeer> MakeQtListBox(const ListBoxSource& source, ListBoxCallbacks callbacks);

// Makes `owner`'s window (null: none) the transient parent of `window`'s: the desktop
// keeps `window` above it (WM_TRANSIENT_FOR on X11, xdg_toplevel.set_parent on Wayland).
// Both get their native windows here; call it before `window` is shown.
void SetTransientParent(QWidget& window, QWidget* owner);
// The window a message box or file dialog belongs to: the active one, else the first
// form's while it is shown (QtFormPeer.cpp), else none.
QWidget* WindowForBoxes();
