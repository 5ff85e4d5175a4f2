// Controls: the visible components. Their designed state (bounds, caption, enabled,
// visible, font) lives here; a peer from the backend (peers/) shows it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Component.h"
#include "classlib/Graphics.h"

class ControlPeer;
class TWinControl;

// The keys held with a key: ssShift, ssAlt, ssCtrl.
enum TShiftStateItem { ssShift, ssAlt, ssCtrl };
using TShiftState = TSet<TShiftStateItem>;
// A key pressed on a control, as its virtual key code (system/Keys.h). A handler that
// acts on the key sets Key to 0: the control then does nothing more with it.
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* Owner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
    void SetTop(int top) { SetBounds(left_, top, width_, height_); }
    void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
    void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
    virtual void SetBounds(int left, int top, int width, int height);

    // The text a control shows: a button's or label's caption, a form's title.
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    // A short description of the control: a screen reader speaks it as the control's
    // name where no label names the control (TLabel::FocusControl).
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Paints the control at once, for a handler that keeps the loop busy: what it
    // changed is seen before the long work starts. Input still waits in the queue.
    void Repaint();

    // The control's own font; with ParentFont it follows its parent's.
    TFont* Font() { return &font_; }
    const TFont* Font() const { return &font_; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);

    TNotifyEvent OnClick;
    // Runs OnClick, as a click by the user does.
    virtual void Click();

    // The backend's view of this control (null for none yet).
    ControlPeer* Peer() const { return peer_.get(); }

protected:
    // Derived classes hand over their peer once, in their constructor; the designed
    // state set so far is pushed to it.
    void AttachPeer(std::unique_ptr<ControlPeer> peer);
    // Destroys the peer early, for controls whose peer reads their own members.
    void DestroyPeer();
    // The initial visibility, before the peer is attached.
    void SetInitialVisible(bool visible) { visible_ = visible; }
    // Caption or font changed: the derived control shows them again.
    virtual void AppearanceChanged() { }
    // Runs an event from the user as the message loop runs it: exceptions go to the
    // application's exception display.
    static void RunFromLoop(const std::function<void()>& handler);

private:
    void FontChanged();
    void TakeParentFont();
    void PushFont();
    friend class TWinControl;

    std::unique_ptr<ControlPeer> peer_;
    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::string caption_;
    std::string hint_;
    bool enabled_ = true;
    bool visible_ = true;
    TFont font_;
    bool parentFont_ = true;
    bool takingParentFont_ = false;
};

// A control that can hold the focus and other controls.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* Owner);
    ~TWinControl() override;

    // Place in the parent's tab order; -1 until set.
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int tabOrder);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop);

    void SetFocus();
    bool Focused() const;

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }

    // Direct child controls that take part in Tab order, by TabOrder.
    std::vector<TWinControl*> TabList() const;

private:
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    friend class TControl;

    std::vector<TControl*> controls_;
    int tabOrder_ = -1;
    bool tabStop_ = true;
};
