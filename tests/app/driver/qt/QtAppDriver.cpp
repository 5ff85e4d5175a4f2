// The driver on the Qt backend: QTest's mouse and key events and Qt's drag and
// drop events sent to the real widgets, found by what the user sees (FormWidgets).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "AppDriver.h"
#include "classlib/CheckBox.h"
#include "classlib/Edit.h"
#include "classlib/Form.h"
#include "classlib/ListBox.h"
#include "testsupport/DropSender.h"
#include "testsupport/FormWidgets.h"

namespace driver {
namespace {
QString ToQt(const std::string& text)
{
    // Bytes that are not valid UTF-8 become replacement characters and do not survive the way
    // back, so DropFiles hands its paths to FileUrls without passing them through here.
    return QString::fromUtf8(text);
}
std::string FromQt(const QString& text)
{
    return text.toUtf8().toStdString();
}

QWidget& WindowFor(const TForm& form)
{
    QWidget* window = WindowOf(form);
    if (window == nullptr)
        throw DriverError("no window titled '" + form.Caption() + "' for " + form.Name());
    return *window;
}

QWidget& WidgetFor(const TControl& control)
{
    // A form is a control too, but it is looked up as a window, so this test has to come before
    // the control lookup.
    if (const auto* form = dynamic_cast<const TForm*>(&control))
        return WindowFor(*form);
    QWidget* widget = WidgetOf(control);
    if (widget == nullptr)
        throw DriverError("nothing shown for " + FromQt(DescribeLookup(control)));
    return *widget;
}

template <class W> W& WidgetAs(const TControl& control)
{
    // The cast also accepts classes derived from W, so a control shown by a subclass of the Qt
    // widget still passes.
    auto* widget = qobject_cast<W*>(&WidgetFor(control));
    if (widget == nullptr)
        throw DriverError(Describe(control) + " is not shown as a " + W::staticMetaObject.className());
    return *widget;
}

// The list's view with the class layer's pending selection pushed to it.
QAbstractItemView& ViewOf(const TListBox& list)
{
    ProcessEvents();
    return WidgetAs<QAbstractItemView>(list);
}

QPoint RowCentre(QAbstractItemView& view, int row)
{
    // The model gives an invalid index for a negative row as well as for one past the end, so one
    // test covers both.
    const QModelIndex index = view.model()->index(row, 0);
    if (!index.isValid())
        throw DriverError("the list has no row " + std::to_string(row));
    // Scrolling comes first: visualRect is in viewport coordinates, and the centre of a row out of
    // sight would lie outside the viewport, where a click misses it.
    view.scrollTo(index);
    return view.visualRect(index).center();
}

Qt::KeyboardModifiers QtModifiers(Modifier modifier)
{
    switch (modifier) {
    case Modifier::Shift:
        return Qt::ShiftModifier;
    case Modifier::Ctrl:
        return Qt::ControlModifier;
    case Modifier::None:
        break;
    }
    return Qt::NoModifier;
}

Qt::Key QtKey(Key key)
{
    switch (key) {
    case Key::Delete:
        return Qt::Key_Delete;
    // Qt::Key_Return is the main keyboard's key; Qt::Key_Enter is the one on the keypad.
    case Key::Enter:
        return Qt::Key_Return;
    case Key::Escape:
        return Qt::Key_Escape;
    case Key::Tab:
        return Qt::Key_Tab;
    case Key::Backspace:
        return Qt::Key_Backspace;
    case Key::Space:
        break;
    }
    return Qt::Key_Space;
}

// What the screen shows of `widget`: its window's pixels as painted so far.
QImage OnScreen(QWidget& widget)
{
    QWidget* window = widget.window();
    const QPoint at = widget.mapTo(window, QPoint(0, 0));
    const QPixmap shown
        = window->screen()->grabWindow(window->winId(), at.x(), at.y(), widget.width(), widget.height());
    // RGB32 ignores alpha, so PaintedAsItStands, which converts its own image the same way,
    // compares colours only.
    return shown.toImage().convertToFormat(QImage::Format_RGB32);
}
} // namespace

void Click(const TControl& control)
{
    QTest::mouseClick(&WidgetFor(control), Qt::LeftButton);
}

void Toggle(const TCheckBox& box)
{
    QTest::mouseClick(&WidgetAs<QCheckBox>(box), Qt::LeftButton);
}

void Type(const TEdit& edit, const std::string& text)
{
    auto& widget = WidgetAs<QLineEdit>(edit);
    widget.setFocus();
    // Select all and Backspace empty the box first, so the new text replaces the old and an empty
    // `text` leaves the box empty.
    QTest::keyClick(&widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&widget, Qt::Key_Backspace);
    // One key event per character, as an input method delivers text QTest cannot spell as keys.
    for (const QChar character : ToQt(text)) {
        // The key code is unknown, so the widget can take the character only from the event's
        // text. A QChar is one UTF-16 unit: a character above U+FFFF arrives as two presses, one
        // for each surrogate.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(&widget, &press);
        QApplication::sendEvent(&widget, &release);
    }
}

void Paste(const TEdit& edit, const std::string& text)
{
    auto& widget = WidgetAs<QLineEdit>(edit);
    // setText would change a disabled box too, which a user cannot do, so a disabled box keeps its
    // text and no error is raised. setText emits textChanged but not textEdited.
    if (widget.isEnabled())
        widget.setText(ToQt(text));
}

void ClickRow(const TListBox& list, int row, Modifier modifier)
{
    QAbstractItemView& view = ViewOf(list);
    // An item view takes its mouse events on the viewport, and RowCentre's point is in the
    // viewport's coordinates, so the click goes there and not to the view itself.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, QtModifiers(modifier), RowCentre(view, row));
}

void DoubleClickRow(const TListBox& list, int row)
{
    QAbstractItemView& view = ViewOf(list);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(view, row));
}

void Focus(const TControl& control)
{
    QWidget& widget = WidgetFor(control);
    // The window is made active first, because setFocus in an inactive window takes effect only
    // once that window becomes active.
    QApplication::setActiveWindow(widget.window());
    widget.setFocus(Qt::OtherFocusReason);
}

void PressKey(Key key)
{
    // This is the focus of the whole application, null while none of its windows is active, so a
    // case normally calls Focus or clicks something first.
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr)
        throw DriverError("no control has the keyboard focus");
    QTest::keyClick(focused, QtKey(key));
}

void PressAccessKey(char letter)
{
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr)
        throw DriverError("no control has the keyboard focus");
    // Qt matches access keys across the window, so the key is sent to the focused widget although
    // another control may answer it.
    QTest::keyClick(focused, letter, Qt::AltModifier);
}

void RequestClose(const TForm& form)
{
    // close() sends a close event that the window may refuse. The result is not passed on;
    // FormShown tells whether the window went.
    WindowFor(form).close();
}

// Unmapped and mapped again, as a window manager does on minimise and restore (on
// a display without one, minimising would not take the window off the screen).
void MinimizeAndRestore(const TForm& form)
{
    QWidget& window = WindowFor(form);
    window.hide();
    // Events are handled between the two calls so that the hiding takes effect before the window
    // is shown again. None are handled after show(), so painting may still be waiting when this
    // returns.
    ProcessEvents();
    window.show();
}

void DropFiles(const TControl& target, const std::vector<std::string>& paths)
{
    QWidget* receiver = &WidgetFor(target);
    // In an item view the viewport is the widget under the pointer, so it is the one that receives
    // drag and drop events.
    if (auto* view = qobject_cast<QAbstractItemView*>(receiver))
        receiver = view->viewport();
    const DropOutcome outcome = SendDrop(*receiver, QPointF(receiver->rect().center()), FileUrls(paths));
    // A drag not accepted on entering reads "refused the drag"; one that entered but was not
    // accepted on release reads "did not take the drop".
    if (!outcome.Entered || !outcome.Dropped)
        throw DriverError(Describe(target) + (outcome.Entered ? " did not take the drop" : " refused the drag"));
}

std::string ShownText(const TControl& control)
{
    QWidget& widget = WidgetFor(control);
    if (widget.isWindow())
        return FromQt(widget.windowTitle());
    if (auto* button = qobject_cast<QAbstractButton*>(&widget))
        return FromQt(button->text());
    if (auto* edit = qobject_cast<QLineEdit*>(&widget))
        return FromQt(edit->text());
    if (auto* label = qobject_cast<QLabel*>(&widget))
        return FromQt(label->text());
    // A widget of any other kind gives an empty string, not an error, so an empty result does not
    // prove that a caption is empty.
    return {};
}

bool ShownEnabled(const TControl& control)
{
    return WidgetFor(control).isEnabled();
}

bool ShownVisible(const TControl& control)
{
    // False also when a parent is hidden, but still true when another window covers the widget. A
    // control for which no widget is found throws instead.
    return WidgetFor(control).isVisible();
}

bool ShownChecked(const TCheckBox& box)
{
    return WidgetAs<QCheckBox>(box).isChecked();
}

Rect ShownBounds(const TControl& control)
{
    QWidget& widget = WidgetFor(control);
    // Positions are measured from the window's client area however deeply the widget is nested;
    // for a form itself Left and Top are 0.
    const QPoint at = widget.mapTo(widget.window(), QPoint(0, 0));
    return {at.x(), at.y(), widget.width(), widget.height()};
}

// grab() renders the widget afresh, whatever the screen shows.
bool PaintedAsItStands(const TControl& control)
{
    QWidget& widget = WidgetFor(control);
    // Images of different size or with a single differing pixel are unequal. No events are handled
    // here, so a repaint still waiting shows up as false.
    return OnScreen(widget) == widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool FormShown(const TForm& form)
{
    // Asks WindowOf directly, since WindowFor would throw: here a missing window is an answer,
    // false.
    QWidget* window = WindowOf(form);
    return window != nullptr && window->isVisible();
}

bool FormEnabled(const TForm& form)
{
    return WindowFor(form).isEnabled();
}

std::string FormCaption(const TForm& form)
{
    return FromQt(WindowFor(form).windowTitle());
}

Point FormPosition(const TForm& form)
{
    // pos() includes the window frame, while the size() that ClientSize reads leaves it out.
    const QPoint at = WindowFor(form).pos();
    return {at.x(), at.y()};
}

Size ClientSize(const TForm& form)
{
    const QSize size = WindowFor(form).size();
    return {size.width(), size.height()};
}

const TControl* FocusedControl(const TForm& form)
{
    // The window's own focus widget, which it remembers even while inactive, unlike the
    // application-wide one PressKey uses.
    QWidget* focused = WindowFor(form).focusWidget();
    if (focused == nullptr)
        return nullptr;
    for (int i = 0; i < form.ComponentCount(); ++i) {
        const auto* control = dynamic_cast<const TControl*>(form.Components(i));
        // Only the very widget found for a control counts, so focus on some inner child of it
        // gives null.
        if (control != nullptr && WidgetOf(*control) == focused)
            return control;
    }
    return nullptr;
}

std::vector<std::string> ListItems(const TListBox& list)
{
    const QAbstractItemModel& model = *ViewOf(list).model();
    std::vector<std::string> items;
    for (int row = 0; row < model.rowCount(); ++row)
        items.push_back(FromQt(model.data(model.index(row, 0)).toString()));
    return items;
}

std::vector<int> SelectedRows(const TListBox& list)
{
    QAbstractItemView& view = ViewOf(list);
    std::vector<int> rows;
    for (int row = 0; row < view.model()->rowCount(); ++row) {
        // Asking row by row gives ascending order, whatever order the rows were selected in.
        if (view.selectionModel()->isSelected(view.model()->index(row, 0)))
            rows.push_back(row);
    }
    return rows;
}

int FocusedRow(const TListBox& list)
{
    // With no current row the index is invalid and its row() is -1, the value that stands for
    // none.
    return ViewOf(list).currentIndex().row();
}

void Post(std::function<void()> call)
{
    // With qApp as context the call runs on the application's thread even when posted from
    // another, which RunOnLoopThread relies on. A zero delay still waits for the loop, so the call
    // never runs inside Post.
    QTimer::singleShot(0, qApp, std::move(call));
}

} // namespace driver
