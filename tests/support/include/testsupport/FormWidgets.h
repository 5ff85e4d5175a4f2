// The Qt widgets that show the program's forms and controls, found by what the user
// sees (a window by its title, a control by its kind and place on its window), so the
// tests click and type where a user would (the app driver's Qt backend acts on them).
#pragma once

#include <QString>

class QWidget;
class TControl;
class TForm;

// The top-level window showing form (its title is the form's caption), or null.
QWidget* WindowOf(const TForm& form);
// The widget of the control's kind at the control's bounds on its form, or null.
QWidget* WidgetOf(const TControl& control);
// What WidgetOf looked for, for failure messages.
QString DescribeLookup(const TControl& control);
