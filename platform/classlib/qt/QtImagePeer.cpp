// TImage as a QLabel holding a pixmap, stretched or at its own size.
#include <QLabel>
#include <QPixmap>

#include "qt/QtPeer.h"
#include "qt/QtPeers.h"

namespace {

class QtImagePeer final : public QtPeer<ImagePeer, QLabel> {
public:
    QtImagePeer() : QtPeer(new QLabel)
    {
        widget()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void SetPicture(const std::string& imageName, bool stretch) override
    {
        widget()->setPixmap(imageName.empty() ? QPixmap() : QPixmap(ImagePath(imageName)));
        widget()->setScaledContents(stretch);
    }
};

} // namespace

std::unique_ptr<ImagePeer> MakeQtImage()
{
    return std::make_unique<QtImagePeer>();
}
