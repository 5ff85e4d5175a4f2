// Work off the windows' thread: a loop of its own runs until the work's thread has
// finished. It paints as the application's loop does (exposed, minimised and
// restored windows are drawn again), while a filter on the whole application drops
// the user's input: a click, key, shortcut, drop or context menu neither acts now
// nor waits to act afterwards. A window's close request is not input to a control:
// it passes, and the class layer holds it until the work is done.
#include "qt/QtBackgroundWork.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <memory>

namespace {

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

class InputDropper final : public QObject {
public:
    InputDropper() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputDropper() override { QCoreApplication::instance()->removeEventFilter(this); }
    InputDropper(const InputDropper&) = delete;
    InputDropper& operator=(const InputDropper&) = delete;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (!IsUserInput(event->type()))
            return false;
        // A drag is refused, so the file manager shows that nothing would be taken.
        event->ignore();
        return true;
    }
};

} // namespace

void RunInBackgroundWithQt(const std::function<void()>& work)
{
    const InputDropper dropper;
    const std::unique_ptr<QThread> thread(QThread::create(work));
    bool finished = false;
    // Queued to this thread: its arrival also wakes the loop below.
    QObject::connect(thread.get(), &QThread::finished, &dropper, [&finished] { finished = true; });
    thread->start();
    // Not an event loop's exec, which returns at once once the application was told
    // to quit: the work goes on, and so does the painting.
    while (!finished)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    thread->wait();
    // What came in as the work ended is dropped too.
    QCoreApplication::processEvents();
}
