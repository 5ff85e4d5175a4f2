/*
 * Holds the state of controls beside their peers. Setters such as SetBounds store the value and
 * pass it on if there is a peer; AttachPeer sends the stored values to a peer that comes later.
 * The parent link is kept on both sides, as parent_ in the child and controls_ in the container. A
 * font change runs down that tree through the children that still follow their parent's font.
 */
#include "classlib/Control.h"

#include <algorithm>

#include "classlib/Application.h"
#include "peers/ControlPeer.h"

TControl::TControl(TComponent* Owner) : TComponent(Owner)
{
    font_.OnChange = [this] { FontChanged(); };
}

TControl::~TControl()
{
    // The parent's list holds plain pointers: a control that stayed in it would be reached after
    // its end.
    if (parent_ != nullptr)
        parent_->RemoveControl(this);
    DestroyPeer();
}

void TControl::AttachPeer(std::unique_ptr<ControlPeer> peer)
{
    peer_ = std::move(peer);
    peer_->SetBounds(left_, top_, width_, height_);
    peer_->SetEnabled(enabled_);
    peer_->SetVisible(visible_);
    peer_->SetFont(&font_);
}

void TControl::DestroyPeer()
{
    // A derived destructor may have done this earlier, as TForm's does; a second call finds
    // nothing left to destroy.
    peer_.reset();
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == parent_)
        return;
    if (parent_ != nullptr)
        parent_->RemoveControl(this);
    parent_ = parent;
    if (parent_ != nullptr)
        parent_->InsertControl(this);
    if (peer_)
        peer_->SetParent(parent_ != nullptr ? parent_->Peer() : nullptr);
    // This comes last because TakeParentFont reads the new parent_. Without a parent the control
    // keeps the font it had.
    if (parentFont_)
        TakeParentFont();
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (peer_)
        peer_->SetBounds(left, top, width, height);
}

void TControl::SetCaption(const std::string& caption)
{
    caption_ = caption;
    AppearanceChanged();
}

void TControl::SetHint(const std::string& hint)
{
    hint_ = hint;
    if (peer_)
        peer_->SetAccessibleName(hint);
}

void TControl::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    if (peer_)
        peer_->SetEnabled(enabled);
}

void TControl::SetVisible(bool visible)
{
    visible_ = visible;
    if (peer_)
        peer_->SetVisible(visible);
}

void TControl::Repaint()
{
    if (peer_)
        peer_->Repaint();
}

void TControl::SetParentFont(bool parentFont)
{
    parentFont_ = parentFont;
    if (parentFont_)
        TakeParentFont();
}

void TControl::Click()
{
    // Changes by the program, such as SetChecked, end here too: while the control loads they must
    // not run its handler.
    if (OnClick && !Loading())
        OnClick(this);
}

void TControl::RunFromLoop(const std::function<void()>& handler)
{
    // HandleEvent catches what the handler throws, so it does not travel into the toolkit's loop,
    // and drops the handler while background work runs.
    Application->HandleEvent(handler);
}

void TControl::FontChanged()
{
    // Setting a font property of its own detaches a control from its parent's font.
    if (!takingParentFont_)
        parentFont_ = false;
    PushFont();
    AppearanceChanged();
    // A child that takes the font comes through its own FontChanged, so the change reaches
    // grandchildren too.
    if (auto* container = dynamic_cast<TWinControl*>(this)) {
        for (TControl* child : container->controls_) {
            if (child->parentFont_)
                child->TakeParentFont();
        }
    }
}

void TControl::TakeParentFont()
{
    if (parent_ == nullptr)
        return;
    // Assign reports a change just as a setter does. The flag tells FontChanged that this one
    // comes from the parent; without it the control would clear parentFont_ and stop following.
    takingParentFont_ = true;
    font_.Assign(parent_->font_);
    takingParentFont_ = false;
}

void TControl::PushFont()
{
    if (peer_)
        peer_->SetFont(&font_);
}

TWinControl::TWinControl(TComponent* Owner) : TControl(Owner)
{
}

TWinControl::~TWinControl()
{
    // A container does not delete its children, it only cuts their link. A child deleted later,
    // for instance by ~TComponent as an owned component, would otherwise call RemoveControl on a
    // container that is gone.
    for (TControl* child : controls_)
        child->parent_ = nullptr;
}

void TWinControl::SetTabOrder(int tabOrder)
{
    tabOrder_ = tabOrder;
}
void TWinControl::SetTabStop(bool tabStop)
{
    tabStop_ = tabStop;
}

void TWinControl::SetFocus()
{
    if (Peer() != nullptr)
        Peer()->SetFocus();
}

bool TWinControl::Focused() const
{
    return Peer() != nullptr && Peer()->HasFocus();
}

std::vector<TWinControl*> TWinControl::TabList() const
{
    std::vector<TWinControl*> list;
    for (TControl* child : controls_) {
        auto* control = dynamic_cast<TWinControl*>(child);
        if (control != nullptr && control->TabStop() && control->TabOrder() >= 0)
            list.push_back(control);
    }
    // The sort is stable, so equal tab orders keep the order of insertion: children with orders 2,
    // 0, 2 come out as second, first, third.
    std::stable_sort(list.begin(), list.end(),
        [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    return list;
}

void TWinControl::InsertControl(TControl* control)
{
    controls_.push_back(control);
}
void TWinControl::RemoveControl(TControl* control)
{
    std::erase(controls_, control);
}
