// TImage: the artwork bitmap drawn stretched over the control, or at its own size in
// the top-left corner.
#include "win32/Win32Artwork.h"
#include "win32/Win32Peers.h"
#include "win32/Win32Surface.h"

namespace {

class Win32ImagePeer final : public Win32Surface<ImagePeer> {
public:
    void SetPicture(const std::string& imageName, bool stretch) override
    {
        picture_ = imageName.empty() ? nullptr : LoadArtworkBitmap(imageName);
        stretch_ = stretch;
        Invalidate();
    }

private:
    void Paint(HDC dc, const RECT& client) override
    {
        if (!picture_)
            return;
        const RECT target = stretch_ ? client : RECT {0, 0, picture_->Width(), picture_->Height()};
        picture_->Draw(dc, 0, picture_->Width(), target);
    }

    std::unique_ptr<Bitmap> picture_;
    bool stretch_ = false;
};

} // namespace

std::unique_ptr<ImagePeer> MakeWin32Image()
{
    return std::make_unique<Win32ImagePeer>();
}
