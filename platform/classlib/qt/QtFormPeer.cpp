// A form is a top-level QWidget. It turns the desktop's close requests, Enter and
// Escape keys that no control took, and file drops anywhere on it into the form's
// callbacks. A screen reader sees it as a frame or a dialog (QtAccessible.cpp).
// It is also the window behind the form's HWND: DragAcceptFiles reaches it there,
// and each drop arrives at the form as WM_DROPFILES with a drop handle made here.
//
// As on Windows, the first form made owns the later ones: each is a dialog (or tool
// window) whose transient parent is the first form's window (WM_TRANSIENT_FOR on X11,
// xdg_toplevel.set_parent on Wayland), so the desktop keeps it above its owner and
// moves it with it. An owned window never stays minimised or maximised when its
// border icons have no such box: Wayland's client-side title bar shows the boxes
// whatever the window's flags say, and a minimised window would leave its disabled
// owner waiting for a window the user cannot see.
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "qt/QtAccessible.h"
#include "qt/QtPeer.h"
#include "qt/QtPeers.h"
#include "system/DropFiles.h"
#include "system/WindowHandle.h"

namespace {

// A file URL's path as the file system's bytes. They are taken from the URL's
// own percent-encoding: QUrl::toLocalFile would go through text and replace
// the bytes of a name that is not valid in the locale's encoding.
std::string FileUrlPath(const QUrl& url)
{
    QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (!url.host().isEmpty())
        path.prepend("//" + url.host(QUrl::FullyEncoded).toLatin1());
    return path.toStdString();
}

std::vector<std::string> DroppedFiles(const QMimeData* data)
{
    std::vector<std::string> names;
    if (data == nullptr || !data->hasUrls())
        return names;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            names.push_back(FileUrlPath(url));
    }
    return names;
}

class FormWindow;

// The first form made; it owns the later ones (null once it is gone: the next form
// made takes its place).
QPointer<FormWindow>& FirstForm()
{
    static QPointer<FormWindow> first;
    return first;
}

class FormWindow final : public QWidget, public HWND__, public AccessibleWindowRole {
public:
    explicit FormWindow(FormCallbacks callbacks) : callbacks_(std::move(callbacks)), owner_(FirstForm())
    {
        if (owner_ == nullptr)
            FirstForm() = this;
    }

    QWidget* Owner() const { return owner_; }

    // Which window states the window's border icons offer.
    void SetStatesOffered(bool minimize, bool maximize)
    {
        minimizeOffered_ = minimize;
        maximizeOffered_ = maximize;
    }

    // Shown above its owner (while the owner is on the screen).
    void ShowAboveOwner()
    {
        SetTransientParent(*this, owner_ != nullptr && owner_->isVisible() ? owner_.data() : nullptr);
        show();
        raise();
        activateWindow();
    }

    void AcceptDroppedFiles(bool accept) override
    {
        acceptFiles_ = accept;
        setAcceptDrops(accept);
        // Children that take drops of their own (text boxes) must not catch the files.
        for (QWidget* child : findChildren<QWidget*>()) {
            if (accept) {
                child->installEventFilter(this);
            } else {
                child->removeEventFilter(this);
            }
        }
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        callbacks_.CloseRequested();
    }

    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange && owner_ != nullptr)
            KeepOfferedState(static_cast<QWindowStateChangeEvent*>(event)->oldState());
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            callbacks_.EnterPressed();
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            callbacks_.EscapePressed();
            return;
        }
        QWidget::keyPressEvent(event);
    }

    void dragEnterEvent(QDragEnterEvent* event) override { AcceptDrag(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { AcceptDrag(event); }
    void dropEvent(QDropEvent* event) override { Drop(event); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            if (CarriesFiles(static_cast<QDropEvent*>(event))) {
                AcceptDrag(static_cast<QDropEvent*>(event));
                return true;
            }
            break;
        case QEvent::Drop:
            if (CarriesFiles(static_cast<QDropEvent*>(event))) {
                Drop(static_cast<QDropEvent*>(event));
                return true;
            }
            break;
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    // A state the border icons do not offer (the desktop's title bar or a key set it)
    // is undone once the event is handled. A minimised window comes back as shown
    // anew, which also works on Wayland, where a client cannot leave the minimised
    // state itself, unless its owner went down with it (the desktop minimises them
    // together and brings them back together).
    void KeepOfferedState(Qt::WindowStates oldState)
    {
        const Qt::WindowStates state = windowState();
        const bool minimised = state.testFlag(Qt::WindowMinimized) && !oldState.testFlag(Qt::WindowMinimized);
        const bool maximised = state.testFlag(Qt::WindowMaximized) && !oldState.testFlag(Qt::WindowMaximized);
        if ((minimised && !minimizeOffered_) || (maximised && !maximizeOffered_))
            QTimer::singleShot(0, this, [this] { ReturnToOfferedState(); });
    }

    void ReturnToOfferedState()
    {
        Qt::WindowStates state = windowState();
        if (!maximizeOffered_)
            state &= ~Qt::WindowMaximized;
        if (minimizeOffered_ || owner_ == nullptr || owner_->isMinimized() || !isVisible()) {
            setWindowState(state);
            return;
        }
        setWindowState(state & ~Qt::WindowMinimized);
        hide();
        ShowAboveOwner();
    }

    bool CarriesFiles(const QDropEvent* event) const
    {
        return acceptFiles_ && !DroppedFiles(event->mimeData()).empty();
    }

    void AcceptDrag(QDropEvent* event)
    {
        if (CarriesFiles(event)) {
            event->acceptProposedAction();
        } else {
            event->ignore();
        }
    }

    void Drop(QDropEvent* event)
    {
        if (!CarriesFiles(event))
            return event->ignore();
        event->acceptProposedAction();
        HDROP__ drop(DroppedFiles(event->mimeData()));
        TMessage message;
        message.Msg = WM_DROPFILES;
        message.WParam = reinterpret_cast<WPARAM>(&drop);
        callbacks_.MessageArrived(message);
    }

    FormCallbacks callbacks_;
    bool acceptFiles_ = false;
    const QPointer<FormWindow> owner_;
    bool minimizeOffered_ = true;
    bool maximizeOffered_ = true;
};

class QtFormPeer final : public QtPeer<FormPeer, FormWindow> {
public:
    explicit QtFormPeer(FormCallbacks callbacks) : QtPeer(new FormWindow(std::move(callbacks))) { }

    void SetParent(ControlPeer*) override { }
    void SetVisible(bool visible) override
    {
        if (!visible)
            return widget()->hide();
        widget()->ShowAboveOwner();
    }
    void SetBounds(int left, int top, int width, int height) override
    {
        bounds_ = QRect(left, top, width, height);
        ApplyBounds();
    }
    void SetFocus() override { widget()->activateWindow(); }

    void SetCaption(const std::string& caption) override { widget()->setWindowTitle(ToQt(caption)); }

    void SetBorder(TBorderStyle style, TBorderIcons icons) override
    {
        const bool tool = style == bsToolWindow || style == bsSizeToolWin;
        const bool owned = widget()->Owner() != nullptr;
        Qt::WindowFlags flags = (tool ? Qt::Tool : (owned ? Qt::Dialog : Qt::Window)) | Qt::CustomizeWindowHint;
        if (style == bsNone) {
            flags |= Qt::FramelessWindowHint;
        } else {
            flags |= Qt::WindowTitleHint;
        }
        // Minimise and maximise boxes come only with the system menu, and never on tool windows.
        if (icons.Contains(biSystemMenu)) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (!tool && icons.Contains(biMinimize))
                flags |= Qt::WindowMinimizeButtonHint;
            if (!tool && icons.Contains(biMaximize) && style == bsSizeable)
                flags |= Qt::WindowMaximizeButtonHint;
        }
        const bool wasVisible = widget()->isVisible();
        widget()->setWindowFlags(flags);
        widget()->SetStatesOffered(
            flags.testFlag(Qt::WindowMinimizeButtonHint), flags.testFlag(Qt::WindowMaximizeButtonHint));
        resizable_ = style == bsSizeable || style == bsSizeToolWin;
        ApplyBounds();
        if (wasVisible)
            widget()->show();
    }

    // An icon comes in several sizes: "x.xpm" is joined by its smaller pictures
    // stored beside it as "x-16.xpm" and the like, so each place gets a drawn size.
    void SetIcon(const std::string& imageName) override
    {
        QIcon icon;
        if (!imageName.empty()) {
            const QFileInfo image(ImagePath(imageName));
            icon.addFile(image.filePath());
            const QString sizes = image.completeBaseName() + QStringLiteral("-*.") + image.suffix();
            for (const QFileInfo& size : image.dir().entryInfoList({sizes}, QDir::Files))
                icon.addFile(size.filePath());
        }
        widget()->setWindowIcon(icon);
    }

    void SetTabChain(const std::vector<ControlPeer*>& chain) override
    {
        for (std::size_t i = 1; i < chain.size(); ++i)
            QWidget::setTabOrder(WidgetOf(chain[i - 1]), WidgetOf(chain[i]));
    }

    HWND NativeHandle() override { return widget(); }

    void SetAccessibleRole(bool dialog, bool modal) override
    {
        widget()->Dialog = dialog;
        widget()->Modal = modal;
    }

private:
    void ApplyBounds()
    {
        widget()->move(bounds_.topLeft());
        if (resizable_) {
            widget()->setMinimumSize(0, 0);
            widget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            widget()->resize(bounds_.size());
        } else {
            widget()->setFixedSize(bounds_.size());
        }
    }

    QRect bounds_;
    bool resizable_ = true;
};

} // namespace

void SetTransientParent(QWidget& window, QWidget* owner)
{
    window.winId();
    QWindow* ownerWindow = nullptr;
    if (owner != nullptr) {
        owner->winId();
        ownerWindow = owner->windowHandle();
    }
    window.windowHandle()->setTransientParent(ownerWindow);
}

QWidget* WindowForBoxes()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    QWidget* first = FirstForm();
    return first != nullptr && first->isVisible() ? first : nullptr;
}

std::unique_ptr<FormPeer> MakeQtForm(FormCallbacks callbacks)
{
    return std::make_unique<QtFormPeer>(std::move(callbacks));
}
