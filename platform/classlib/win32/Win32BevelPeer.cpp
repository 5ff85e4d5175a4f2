// TBevel drawn with the system's edges: a lowered frame or line is etched, a raised
// one bumped; a box is a single sunken or raised edge. A frame or box window is cut
// down to its edges, so the controls inside it show through.
#include "win32/Win32Peers.h"
#include "win32/Win32Surface.h"

namespace {

UINT SidesOf(TBevelShape shape)
{
    switch (shape) {
    case bsBox:
    case bsFrame:
        return BF_RECT;
    case bsTopLine:
        return BF_TOP;
    case bsBottomLine:
        return BF_BOTTOM;
    case bsLeftLine:
        return BF_LEFT;
    case bsRightLine:
        return BF_RIGHT;
    case bsSpacer:
        break;
    }
    return 0;
}

class Win32BevelPeer final : public Win32Surface<BevelPeer> {
public:
    void SetShape(TBevelShape shape, TBevelStyle style) override
    {
        shape_ = shape;
        style_ = style;
        CutToEdges();
        Invalidate();
    }
    void SetBounds(int left, int top, int width, int height) override
    {
        Win32Surface::SetBounds(left, top, width, height);
        CutToEdges();
    }

private:
    void Paint(HDC dc, const RECT& client) override
    {
        const bool lowered = style_ == bsLowered;
        const UINT edge
            = shape_ == bsBox ? (lowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER) : (lowered ? EDGE_ETCHED : EDGE_BUMP);
        RECT area = client;
        if (const UINT sides = SidesOf(shape_); sides != 0)
            DrawEdge(dc, &area, edge, sides);
    }

    void CutToEdges()
    {
        constexpr int edge = 2;
        RECT client;
        GetClientRect(Handle(), &client);
        HRGN region = nullptr;
        if ((shape_ == bsFrame || shape_ == bsBox) && client.right > 2 * edge && client.bottom > 2 * edge) {
            region = CreateRectRgn(0, 0, client.right, client.bottom);
            HRGN inside = CreateRectRgn(edge, edge, client.right - edge, client.bottom - edge);
            CombineRgn(region, region, inside, RGN_DIFF);
            DeleteObject(inside);
        }
        // The window owns the region from here on.
        SetWindowRgn(Handle(), region, TRUE);
    }

    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};

} // namespace

std::unique_ptr<BevelPeer> MakeWin32Bevel()
{
    return std::make_unique<Win32BevelPeer>();
}
