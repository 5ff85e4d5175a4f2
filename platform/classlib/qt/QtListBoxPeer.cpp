// TListBox as a QListView over a model that reads the class layer's items. The view's
// selection and current index mirror the class layer's flags and current index: the
// peer pushes them as runs of rows (never row by row), and reports the user's changes
// back; while it pushes, the echoes Qt sends are ignored. A change to part of the
// selection is not pushed at once: Qt's selection model takes time in the square of
// its runs for each change, so a loop selecting thousands of scattered rows would
// stall. Such changes are gathered and the whole selection is pushed once, from the
// event loop or before the view takes input, whichever comes first. A key goes to the
// class layer before the view handles it. An empty list with the focus shows the
// focus mark where its first row would be.
#include <QAbstractListModel>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>

#include "qt/QtPeer.h"
#include "qt/QtPeers.h"

namespace {

// Rows as the view knows them: the count changes only with a notification.
class ListModel final : public QAbstractListModel {
public:
    ListModel(const ListBoxSource& source, QObject* parent) : QAbstractListModel(parent), source_(source) { }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= source_.Count())
            return {};
        return PathToQt(source_.Text(index.row()));
    }

    void Inserted(int first, int count)
    {
        beginInsertRows({}, first, first + count - 1);
        rows_ += count;
        endInsertRows();
    }
    void Removed(int first, int count)
    {
        beginRemoveRows({}, first, first + count - 1);
        rows_ -= count;
        endRemoveRows();
    }
    void Changed(int first, int last) { emit dataChanged(index(first), index(last), {Qt::DisplayRole}); }
    void Reset()
    {
        beginResetModel();
        rows_ = source_.Count();
        endResetModel();
    }

private:
    const ListBoxSource& source_;
    int rows_ = 0;
};

// Every row has the list's item height.
class ItemHeightDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int height = 16;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height);
        return size;
    }
};

class ListView final : public QListView {
public:
    std::function<void()> doubleClicked;
    // True: the key was taken.
    std::function<bool(QKeyEvent*)> keyPressed;
    int emptyFocusHeight = 16;

protected:
    // Shift+click and Shift+arrow select the run from the anchor and nothing else, as
    // in the class library's list; with Ctrl they add the run, as in Qt's.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override
    {
        QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
        const auto* input = dynamic_cast<const QInputEvent*>(event);
        const Qt::KeyboardModifiers modifiers
            = input != nullptr ? input->modifiers() : QGuiApplication::keyboardModifiers();
        if (selectionMode() == ExtendedSelection && (command & QItemSelectionModel::Current)
            && !(modifiers & Qt::ControlModifier))
            command |= QItemSelectionModel::Clear;
        return command;
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QListView::mouseDoubleClickEvent(event);
        if (doubleClicked)
            doubleClicked();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (keyPressed && keyPressed(event))
            return event->accept();
        QListView::keyPressEvent(event);
    }

    // With no row to draw it on, the focus mark goes where the first row would be.
    void paintEvent(QPaintEvent* event) override
    {
        QListView::paintEvent(event);
        if (!hasFocus() || model() == nullptr || model()->rowCount() != 0)
            return;
        QPainter painter(viewport());
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = QRect(0, 0, viewport()->width(), emptyFocusHeight);
        option.backgroundColor = palette().color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QListView::focusInEvent(event);
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QListView::focusOutEvent(event);
        viewport()->update();
    }
};

class QtListBoxPeer final : public QtPeer<ListBoxPeer, ListView> {
public:
    QtListBoxPeer(const ListBoxSource& source, ListBoxCallbacks callbacks)
        : QtPeer(new ListView), source_(source), callbacks_(std::move(callbacks))
    {
        model_ = new ListModel(source, widget());
        delegate_ = new ItemHeightDelegate(widget());
        widget()->setModel(model_);
        widget()->setItemDelegate(delegate_);
        widget()->setUniformItemSizes(true);
        widget()->setEditTriggers(QAbstractItemView::NoEditTriggers);
        widget()->doubleClicked = [this] { callbacks_.DoubleClicked(); };
        widget()->keyPressed = [this](QKeyEvent* event) {
            const WORD key = ToVirtualKey(*event);
            return key != 0 && callbacks_.KeyPressed(key, ToShiftState(event->modifiers()));
        };
        QItemSelectionModel* selection = widget()->selectionModel();
        QObject::connect(selection, &QItemSelectionModel::selectionChanged, widget(),
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                if (pushing_)
                    return;
                for (const QItemSelectionRange& range : deselected)
                    callbacks_.SelectionChanged(range.top(), range.bottom(), false);
                for (const QItemSelectionRange& range : selected)
                    callbacks_.SelectionChanged(range.top(), range.bottom(), true);
            });
        QObject::connect(selection, &QItemSelectionModel::currentChanged, widget(), [this](const QModelIndex& current) {
            if (!pushing_)
                callbacks_.CurrentChanged(current.isValid() ? current.row() : -1);
        });
        inputWatch_ = new InputWatch([this] { PushGatheredSelection(); }, widget());
        widget()->installEventFilter(inputWatch_);
        widget()->viewport()->installEventFilter(inputWatch_);
    }

    void SetSelectionMode(ListSelectionMode mode) override
    {
        switch (mode) {
        case ListSelectionMode::Single:
            widget()->setSelectionMode(QAbstractItemView::SingleSelection);
            break;
        case ListSelectionMode::Multiple:
            widget()->setSelectionMode(QAbstractItemView::MultiSelection);
            break;
        case ListSelectionMode::Extended:
            widget()->setSelectionMode(QAbstractItemView::ExtendedSelection);
            break;
        }
    }

    void SetItemHeight(int height) override
    {
        delegate_->height = height;
        widget()->emptyFocusHeight = height;
        widget()->doItemsLayout();
    }

    void RowsInserted(int first, int count) override
    {
        Pushing pushing(*this);
        model_->Inserted(first, count);
        PutCurrentBackQuietly();
        PushGatheredSelection();
    }
    void RowsRemoved(int first, int count) override
    {
        Pushing pushing(*this);
        model_->Removed(first, count);
        PutCurrentBackQuietly();
        PushGatheredSelection();
    }
    void RowsChanged(int first, int last) override { model_->Changed(first, last); }
    void SelectionChanged(int first, int last) override
    {
        if (first == 0 && last == source_.Count() - 1) {
            selectionGathered_ = false;
            Pushing pushing(*this);
            PushSelection(first, last);
            return;
        }
        if (selectionGathered_)
            return;
        selectionGathered_ = true;
        QMetaObject::invokeMethod(
            widget(), [this] { PushGatheredSelection(); }, Qt::QueuedConnection);
    }
    void CurrentChanged() override
    {
        Pushing pushing(*this);
        PushCurrent();
    }
    // Gathered selection changes are part of what the list shows.
    void Repaint() override
    {
        PushGatheredSelection();
        widget()->repaint();
    }
    void Reset() override
    {
        selectionGathered_ = false;
        Pushing pushing(*this);
        model_->Reset();
        PushSelection(0, source_.Count() - 1);
        PushCurrent();
    }

private:
    // Sees input coming to the view before the view handles it.
    class InputWatch final : public QObject {
    public:
        InputWatch(std::function<void()> beforeInput, QObject* parent)
            : QObject(parent), beforeInput_(std::move(beforeInput))
        {
        }
        bool eventFilter(QObject* /*watched*/, QEvent* event) override
        {
            switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
                beforeInput_();
                break;
            default:
                break;
            }
            return false;
        }

    private:
        std::function<void()> beforeInput_;
    };

    void PushGatheredSelection()
    {
        if (!selectionGathered_)
            return;
        selectionGathered_ = false;
        Pushing pushing(*this);
        PushSelection(0, source_.Count() - 1);
    }

    // While the peer pushes the class layer's state, Qt's echoes are not reported
    // back, and moving the current row does not scroll (scrolling would lay out every
    // row at each change).
    struct Pushing {
        explicit Pushing(QtListBoxPeer& peer)
            : peer_(peer), autoScroll_(peer.widget()->hasAutoScroll()), wasPushing_(peer.pushing_)
        {
            peer_.pushing_ = true;
            peer_.widget()->setAutoScroll(false);
        }
        ~Pushing()
        {
            peer_.widget()->setAutoScroll(autoScroll_);
            peer_.pushing_ = wasPushing_;
        }
        QtListBoxPeer& peer_;
        bool autoScroll_;
        bool wasPushing_;
    };

    void PushSelection(int first, int last)
    {
        if (first > last)
            return;
        QItemSelection runs;
        for (int row = first; row <= last; ++row) {
            if (!source_.IsSelected(row))
                continue;
            const int start = row;
            while (row < last && source_.IsSelected(row + 1))
                ++row;
            runs.append(QItemSelectionRange(model_->index(start), model_->index(row)));
        }
        QItemSelectionModel* selection = widget()->selectionModel();
        if (first == 0 && last == source_.Count() - 1) {
            selection->clearSelection();
        } else {
            selection->select(QItemSelection(model_->index(first), model_->index(last)), QItemSelectionModel::Deselect);
        }
        if (!runs.isEmpty())
            selection->select(runs, QItemSelectionModel::Select);
    }

    // Qt moves its current row along with an insertion or removal; ours stays. The
    // view is laid out and repainted anew after the rows changed anyway, so it need not
    // hear of this (hearing of it would lay out every row at once, at each change).
    void PutCurrentBackQuietly()
    {
        const QSignalBlocker quiet(widget()->selectionModel());
        PushCurrent();
    }

    void PushCurrent()
    {
        const int current = source_.Current();
        const QModelIndex index = current >= 0 && current < source_.Count() ? model_->index(current) : QModelIndex();
        QItemSelectionModel* selection = widget()->selectionModel();
        if (selection->currentIndex() != index)
            selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }

    const ListBoxSource& source_;
    ListBoxCallbacks callbacks_;
    ListModel* model_ = nullptr;
    ItemHeightDelegate* delegate_ = nullptr;
    InputWatch* inputWatch_ = nullptr;
    bool pushing_ = false;
    // Partial selection changes wait to be pushed as a whole.
    bool selectionGathered_ = false;
};

} // namespace

std::unique_ptr<ListBoxPeer> MakeQtListBox(const ListBoxSource& source, ListBoxCallbacks callbacks)
{
    return std::make_unique<QtListBoxPeer>(source, std::move(callbacks));
}
