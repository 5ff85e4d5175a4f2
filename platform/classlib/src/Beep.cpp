/*
 * Passes the beep on to the current widget set.
 */
#include "classlib/Beep.h"

#include "peers/WidgetSet.h"

void Beep()
{
    CurrentWidgetSet().Beep();
}
