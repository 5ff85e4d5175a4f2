// The Qt widget behind a control, found through its peer: the layer's own tests
// look at the widget the layer made, not at what a user would find on the window.
#pragma once

#include <QApplication>
#include <QWidget>

#include "classlib/Control.h"
#include "qt/QtPeer.h"

template <class W = QWidget> W* WidgetFor(const TControl* control)
{
    return qobject_cast<W*>(WidgetOf(control->Peer()));
}
