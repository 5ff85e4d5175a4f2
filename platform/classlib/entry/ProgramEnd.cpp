/*
 * Tears down owned components before the widget set their peers need.
 */
#include "ProgramEnd.h"

#include "classlib/Application.h"
#include "peers/WidgetSet.h"

void EndProgram()
{
    Application->DestroyComponents();
    ReleaseWidgetSet();
}
