#include "reader/FormScaling.h"

#include <cstdlib>

#include "classlib/Form.h"
#include "classlib/ListBox.h"

namespace {

class Scale {
public:
    Scale(int to, int from) : to_(to), from_(from) { }

    // value * to / from, rounded half away from zero.
    int operator()(int value) const
    {
        const long long product = 2LL * value * to_;
        const long long half = value < 0 ? -from_ : from_;
        return static_cast<int>((product + half) / (2LL * from_));
    }

    // The control's edges are scaled, not its size: controls that touch at 96 pixels
    // per inch still touch, and none grows past its neighbour's edge by rounding.
    void Bounds(TControl& control) const
    {
        const int left = (*this)(control.Left());
        const int top = (*this)(control.Top());
        control.SetBounds(left, top, (*this)(control.Left() + control.Width()) - left,
            (*this)(control.Top() + control.Height()) - top);
    }

    void Font(TControl& control) const { control.Font()->SetHeight((*this)(control.Font()->Height())); }

    // Its size and own font; the fonts of its children that follow it come after.
    void Control(TControl& control) const
    {
        Bounds(control);
        if (!control.ParentFont())
            Font(control);
        if (auto* list = dynamic_cast<TListBox*>(&control))
            list->SetItemHeight((*this)(list->ItemHeight()));
        if (auto* container = dynamic_cast<TWinControl*>(&control)) {
            for (int i = 0; i < container->ControlCount(); ++i)
                Control(*container->Controls(i));
        }
    }

private:
    int to_;
    int from_;
};

} // namespace

void ScaleFormToScreen(TForm& form, int screenPixelsPerInch)
{
    const int designed = form.PixelsPerInch();
    if (!form.Scaled() || designed <= 0 || screenPixelsPerInch <= 0 || designed == screenPixelsPerInch)
        return;
    const Scale scale(screenPixelsPerInch, designed);
    form.SetClientWidth(scale(form.ClientWidth()));
    form.SetClientHeight(scale(form.ClientHeight()));
    scale.Font(form);
    form.SetTextHeight(scale(form.TextHeight()));
    for (int i = 0; i < form.ControlCount(); ++i)
        scale.Control(*form.Controls(i));
    form.SetPixelsPerInch(screenPixelsPerInch);
}
