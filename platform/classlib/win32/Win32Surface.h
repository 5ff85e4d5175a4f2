// A control that draws itself on a window of our "ChainarooSurface" class and lets
// clicks through to what lies below (bevel, image).
#pragma once

#include "win32/Win32Peer.h"

template <class Interface> class Win32Surface : public Win32Peer<Interface> {
public:
    Win32Surface() : Win32Peer<Interface>(CreateChild(SurfaceClassName(), 0), false) { }

    bool Before(UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT& result) override
    {
        switch (message) {
        case WM_NCHITTEST:
            result = HTTRANSPARENT;
            return true;
        case WM_ERASEBKGND:
            result = TRUE;
            return true;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(this->Handle(), &paint);
            RECT client;
            GetClientRect(this->Handle(), &client);
            FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
            Paint(dc, client);
            EndPaint(this->Handle(), &paint);
            result = 0;
            return true;
        }
        default:
            return false;
        }
    }

protected:
    void Invalidate() { InvalidateRect(this->Handle(), nullptr, TRUE); }
    virtual void Paint(HDC dc, const RECT& client) = 0;
};
