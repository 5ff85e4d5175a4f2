/*
 * Answers accessibility queries for the application object and for form windows, leaving other
 * objects to Qt. The installed factory picks the interface by object: one for the application,
 * whose children are gathered afresh from Qt's top-level windows at each query, and one for
 * windows that also derive from AccessibleWindowRole. The window interface reads that role
 * whenever it is asked, so a changed flag shows without making a new interface.
 */
#include "qt/QtAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "classlib/Application.h"
#include "qt/QtConvert.h"

namespace {

// A form's window as a frame or a dialog.
class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) { }

    QAccessible::Role role() const override { return Role().Dialog ? QAccessible::Dialog : QAccessible::Window; }
    QAccessible::State state() const override
    {
        // Qt's own flags are kept; only the modal one is overwritten.
        QAccessible::State state = QAccessibleWidget::state();
        state.modal = Role().Modal;
        return state;
    }

private:
    // ProgramInterface makes this class only for widgets that passed the same cast, so the
    // reference cast, which would throw on a mismatch, relies on that check.
    const AccessibleWindowRole& Role() const { return dynamic_cast<const AccessibleWindowRole&>(*widget()); }
};

// The application: named by its title (Qt would give the program file's name), its
// children the top-level windows, as Qt's own.
class ApplicationAccessible final : public QAccessibleInterface {
public:
    bool isValid() const override { return QCoreApplication::instance() != nullptr; }
    QObject* object() const override { return QCoreApplication::instance(); }
    QWindow* window() const override { return nullptr; }
    QAccessibleInterface* focusChild() const override
    {
        QWindow* focused = QGuiApplication::focusWindow();
        return focused != nullptr ? focused->accessibleRoot() : nullptr;
    }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return nullptr; }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAccessibleInterface*> roots = Roots();
        return index >= 0 && index < roots.size() ? roots.at(index) : nullptr;
    }
    int childCount() const override { return static_cast<int>(Roots().size()); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QList<QAccessibleInterface*> roots = Roots();
        for (qsizetype i = 0; i < roots.size(); ++i) {
            // Compared by the object behind it, so another interface for the same window still
            // matches.
            if (roots.at(i)->object() == child->object())
                return static_cast<int>(i);
        }
        return -1;
    }
    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name:
            return Application->Title().empty() ? QCoreApplication::applicationName() : ToQt(Application->Title());
        case QAccessible::Description:
            return QCoreApplication::applicationFilePath();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override { }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Application; }
    QAccessible::State state() const override { return {}; }

private:
    // The one list behind child, childCount and indexOfChild, so that their indexes agree. Popups
    // and the desktop take no index: with windows A, a popup and B, child(1) is B.
    static QList<QAccessibleInterface*> Roots()
    {
        QList<QAccessibleInterface*> roots;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->type() == Qt::Popup || window->type() == Qt::Desktop)
                continue;
            // indexOfChild compares by object, so a root without one is left out.
            if (QAccessibleInterface* root = window->accessibleRoot(); root != nullptr && root->object() != nullptr)
                roots.append(root);
        }
        return roots;
    }
};

// Null passes the object on to the next factory, in the end Qt's own. An interface returned here
// belongs to Qt's accessibility cache, which deletes it.
QAccessibleInterface* ProgramInterface(const QString& /*className*/, QObject* object)
{
    if (object == QCoreApplication::instance())
        return new ApplicationAccessible;
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget != nullptr && widget->isWindow() && dynamic_cast<AccessibleWindowRole*>(widget) != nullptr)
        return new WindowAccessible(widget);
    return nullptr;
}

} // namespace

void InstallQtAccessibility()
{
    // The initialiser of a static local runs once, so further calls install nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(&ProgramInterface);
        return true;
    }();
    (void)installed;
}
