// TImage as a QLabel holding a pixmap, stretched or at its own size. A stretched
// picture "x.xpm" with larger renderings stored beside it as PNG ("x-129.png",
// "x-258.png", drawn from a scalable original at build time) is drawn from the
// rendering that best fits its size on the screen's pixel ratio, scaled down, not
// from the small picture scaled up.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "qt/QtPeer.h"
#include "qt/QtPeers.h"

namespace {

class PictureLabel final : public QLabel {
public:
    QList<QPixmap> renderings; // by size; empty: the label draws its pixmap

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!hasScaledContents() || renderings.isEmpty())
            return QLabel::paintEvent(event);
        QPainter painter(this);
        // The device's ratio: the screen's, or an image's the label is rendered into.
        const QSize pixels = contentsRect().size() * painter.device()->devicePixelRatioF();
        QPixmap best = renderings.last();
        for (const QPixmap& rendering : renderings) {
            if (rendering.width() >= pixels.width() && rendering.height() >= pixels.height()) {
                best = rendering;
                break;
            }
        }
        if (best.size() != pixels)
            best = best.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(contentsRect(), best);
    }
};

QList<QPixmap> Renderings(const std::string& imageName)
{
    QList<QPixmap> renderings;
    const QFileInfo image(ImagePath(imageName));
    const QString sizes = image.completeBaseName() + QStringLiteral("-*.png");
    for (const QFileInfo& size : image.dir().entryInfoList({sizes}, QDir::Files))
        renderings.append(QPixmap(size.filePath()));
    std::sort(
        renderings.begin(), renderings.end(), [](const QPixmap& a, const QPixmap& b) { return a.width() < b.width(); });
    return renderings;
}

class QtImagePeer final : public QtPeer<ImagePeer, PictureLabel> {
public:
    QtImagePeer() : QtPeer(new PictureLabel)
    {
        widget()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void SetPicture(const std::string& imageName, bool stretch) override
    {
        widget()->setPixmap(imageName.empty() ? QPixmap() : QPixmap(ImagePath(imageName)));
        widget()->renderings = imageName.empty() ? QList<QPixmap>() : Renderings(imageName);
        widget()->setScaledContents(stretch);
    }
};

} // namespace

std::unique_ptr<ImagePeer> MakeQtImage()
{
    return std::make_unique<QtImagePeer>();
}
