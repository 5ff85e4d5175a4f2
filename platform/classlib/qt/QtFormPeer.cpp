// A form is a top-level QWidget. It turns the desktop's close requests, Enter and
// Escape keys that no control took, and file drops anywhere on it into the form's
// callbacks. A screen reader sees it as a frame or a dialog (QtAccessible.cpp).
// It is also the window behind the form's HWND: DragAcceptFiles reaches it there,
// and each drop arrives at the form as WM_DROPFILES with a drop handle made here.
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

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

class FormWindow final : public QWidget, public HWND__, public AccessibleWindowRole {
public:
    explicit FormWindow(FormCallbacks callbacks) : callbacks_(std::move(callbacks)) { }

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
};

class QtFormPeer final : public QtPeer<FormPeer, FormWindow> {
public:
    explicit QtFormPeer(FormCallbacks callbacks) : QtPeer(new FormWindow(std::move(callbacks))) { }

    void SetParent(ControlPeer*) override { }
    void SetVisible(bool visible) override
    {
        if (!visible)
            return widget()->hide();
        widget()->show();
        widget()->raise();
        widget()->activateWindow();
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
        Qt::WindowFlags flags = (tool ? Qt::Tool : Qt::Window) | Qt::CustomizeWindowHint;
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

std::unique_ptr<FormPeer> MakeQtForm(FormCallbacks callbacks)
{
    return std::make_unique<QtFormPeer>(std::move(callbacks));
}
