/*
 * Finds the Qt widget that stands for a class-library control. The search climbs from the control
 * to its form, goes from the form to the top-level window titled with its caption, then takes a
 * descendant of that window with the control's exact rectangle and a fitting Qt class. The match
 * thus rests on title and geometry, and a step that finds nothing ends in null; DescribeLookup
 * then puts into words what was sought.
 */
#include "testsupport/FormWidgets.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include "classlib/Buttons.h"
#include "classlib/CheckBox.h"
#include "classlib/Edit.h"
#include "classlib/Form.h"
#include "classlib/Label.h"
#include "classlib/ListBox.h"

namespace {
const TForm* FormOf(const TControl& control)
{
    for (const TControl* c = &control; c != nullptr; c = c->Parent()) {
        if (const auto* form = dynamic_cast<const TForm*>(c))
            return form;
    }
    return nullptr;
}

// True when widget is what a user sees of a control of that kind.
bool ShowsKind(const TControl& control, const QWidget* widget)
{
    if (dynamic_cast<const TCheckBox*>(&control))
        return qobject_cast<const QCheckBox*>(widget);
    // QCheckBox is itself a QAbstractButton, so it is excluded here; otherwise a check box in the
    // same place would pass for a button.
    if (dynamic_cast<const TBitBtn*>(&control))
        return qobject_cast<const QAbstractButton*>(widget) && !qobject_cast<const QCheckBox*>(widget);
    if (dynamic_cast<const TEdit*>(&control))
        return qobject_cast<const QLineEdit*>(widget);
    if (dynamic_cast<const TListBox*>(&control))
        return qobject_cast<const QAbstractItemView*>(widget);
    if (dynamic_cast<const TLabel*>(&control))
        return qobject_cast<const QLabel*>(widget);
    return true; // bevels and images: whatever draws them
}
} // namespace

QWidget* WindowOf(const TForm& form)
{
    const QString title = QString::fromUtf8(form.Caption());
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Dialogs are passed over, so a message box with the same title is not taken for the form.
        if (qobject_cast<QDialog*>(window) == nullptr && window->windowTitle() == title)
            return window;
    }
    return nullptr;
}

QWidget* WidgetOf(const TControl& control)
{
    const TForm* form = FormOf(control);
    QWidget* window = form != nullptr ? WindowOf(*form) : nullptr;
    if (window == nullptr)
        return nullptr;
    const QRect bounds(control.Left(), control.Top(), control.Width(), control.Height());
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // A widget's own position is relative to its parent, so it is mapped to the window first:
        // one at 5,5 in a frame at 10,20 is compared as 15,25.
        const QRect placed(widget->mapTo(window, QPoint(0, 0)), widget->size());
        if (placed == bounds && ShowsKind(control, widget))
            return widget;
    }
    return nullptr;
}

QString DescribeLookup(const TControl& control)
{
    const TForm* form = FormOf(control);
    return QStringLiteral("%1 at %2,%3 %4x%5 on window '%6'")
        .arg(QString::fromStdString(control.Name()))
        .arg(control.Left())
        .arg(control.Top())
        .arg(control.Width())
        .arg(control.Height())
        .arg(form != nullptr ? QString::fromUtf8(form->Caption()) : QStringLiteral("?"));
}
