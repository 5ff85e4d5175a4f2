// The widget behind a peer: every Qt peer is a QtWidgetHolder (QtPeer.h).
#include "qt/QtPeer.h"

QWidget* WidgetOf(ControlPeer* peer)
{
    return dynamic_cast<QtWidgetHolder&>(*peer).Widget();
}
