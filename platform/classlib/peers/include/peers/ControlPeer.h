// The backend's side of a control: it shows what the class layer decided and reports
// what the user did through the callbacks it was created with. One interface per
// control kind; a backend implements them all and creates them in its WidgetSet.
#pragma once

#include <string>
#include <vector>

class TFont;

class ControlPeer {
public:
    virtual ~ControlPeer() = default;

    // Places the control on its parent's surface (null: no parent).
    virtual void SetParent(ControlPeer* parent) = 0;
    // Client coordinates on the parent; for a form, its position on the screen and
    // the size of its client area.
    virtual void SetBounds(int left, int top, int width, int height) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // The control's own font, or null to follow its parent's.
    virtual void SetFont(const TFont* font) = 0;
    virtual void SetFocus() = 0;
    virtual bool HasFocus() const = 0;
    // Paints the control as it stands now, before the call returns.
    virtual void Repaint() = 0;
    // The name a screen reader speaks for the control, where no label names it. A
    // backend without an interface for screen readers ignores it.
    virtual void SetAccessibleName(const std::string& /*name*/) { }
};
