// TBevel drawn by hand: a dark and a light line, the dark one on the shadow side.
#include <QPainter>

#include "qt/QtPeer.h"
#include "qt/QtPeers.h"

namespace {

// Keeps the last shape and style and draws them anew at each paint; SetShape only schedules that
// paint.
class BevelWidget final : public QWidget {
public:
    // Mouse events pass through to the widget beneath, so a bevel laid over other controls does
    // not block them.
    BevelWidget() { setAttribute(Qt::WA_TransparentForMouseEvents); }

    void SetShape(TBevelShape shape, TBevelStyle style)
    {
        shape_ = shape;
        style_ = style;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QColor shadow = palette().color(QPalette::Dark);
        QColor light = palette().color(QPalette::Light);
        // Exchanging the two colours here raises every shape below without a second set of drawing
        // code.
        if (style_ == bsRaised)
            std::swap(shadow, light);
        // The last pixel column and row: a width of 100 gives right = 99.
        const int right = width() - 1, bottom = height() - 1;
        auto line = [&](const QColor& color, int x1, int y1, int x2, int y2) {
            painter.setPen(color);
            painter.drawLine(x1, y1, x2, y2);
        };
        switch (shape_) {
        case bsBox:
            line(shadow, 0, 0, right, 0);
            line(shadow, 0, 0, 0, bottom);
            // The light lines come last, so they take the two corners they share with the dark
            // ones.
            line(light, 0, bottom, right, bottom);
            line(light, right, 0, right, bottom);
            break;
        case bsFrame:
            // With a one-pixel pen, drawRect covers one pixel more than the width it is given. In
            // a widget 100 wide, the first frame spans columns 0 to 98 and the second 1 to 99, so
            // both fit inside.
            painter.setPen(shadow);
            painter.drawRect(0, 0, right - 1, bottom - 1);
            painter.setPen(light);
            painter.drawRect(1, 1, right - 1, bottom - 1);
            break;
        case bsTopLine:
            line(shadow, 0, 0, right, 0);
            line(light, 0, 1, right, 1);
            break;
        case bsBottomLine:
            line(shadow, 0, bottom - 1, right, bottom - 1);
            line(light, 0, bottom, right, bottom);
            break;
        case bsLeftLine:
            line(shadow, 0, 0, 0, bottom);
            line(light, 1, 0, 1, bottom);
            break;
        case bsRightLine:
            line(shadow, right - 1, 0, right - 1, bottom);
            line(light, right, 0, right, bottom);
            break;
        case bsSpacer:
            break;
        }
    }

private:
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};

class QtBevelPeer final : public QtPeer<BevelPeer, BevelWidget> {
public:
    QtBevelPeer() : QtPeer(new BevelWidget) { }
    void SetShape(TBevelShape shape, TBevelStyle style) override { widget()->SetShape(shape, style); }
};

} // namespace

std::unique_ptr<BevelPeer> MakeQtBevel()
{
    return std::make_unique<QtBevelPeer>();
}
