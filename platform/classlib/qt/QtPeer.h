// What every Qt peer shares: it owns one widget (unless a parent widget deleted it
// first) and maps the common control calls onto it.
#pragma once

#include <QPointer>
#include <QWidget>

#include "peers/ControlPeer.h"
#include "qt/QtConvert.h"

class QtWidgetHolder {
public:
    virtual QWidget* Widget() const = 0;

protected:
    ~QtWidgetHolder() = default;
};

// The widget behind a peer of this backend.
QWidget* WidgetOf(ControlPeer* peer);

template <class Interface, class W> class QtPeer : public Interface, public QtWidgetHolder {
public:
    explicit QtPeer(W* widget) : widget_(widget) { widget->hide(); }
    ~QtPeer() override { delete widget_.data(); }

    QWidget* Widget() const override { return widget_.data(); }
    W* widget() const { return widget_.data(); }

    void SetParent(ControlPeer* parent) override
    {
        widget_->setParent(parent != nullptr ? WidgetOf(parent) : nullptr);
        ShowIfPlaced();
    }
    void SetBounds(int left, int top, int width, int height) override
    {
        widget_->setGeometry(left, top, width, height);
    }
    void SetVisible(bool visible) override
    {
        visible_ = visible;
        ShowIfPlaced();
    }
    void SetEnabled(bool enabled) override { widget_->setEnabled(enabled); }
    void SetFont(const TFont* font) override
    {
        if (font != nullptr)
            ApplyFont(*widget_, *font);
    }
    void SetFocus() override { widget_->setFocus(Qt::OtherFocusReason); }
    bool HasFocus() const override { return widget_->hasFocus(); }
    void Repaint() override { widget_->repaint(); }
    void SetAccessibleName(const std::string& name) override { widget_->setAccessibleName(ToQt(name)); }

private:
    // A control without a parent would show as a window of its own: it waits hidden.
    void ShowIfPlaced() { widget_->setVisible(visible_ && widget_->parentWidget() != nullptr); }

    QPointer<W> widget_;
    bool visible_ = true;
};
