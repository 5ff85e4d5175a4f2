// TBitBtn as a QPushButton with an icon. The button is "auto default", so Enter on a
// focused button clicks that button; elsewhere Enter reaches the form.
#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

#include "qt/QtPeer.h"
#include "qt/QtPeers.h"

namespace {

class QtButtonPeer final : public QtPeer<ButtonPeer, QPushButton> {
public:
    explicit QtButtonPeer(ButtonCallbacks callbacks) : QtPeer(new QPushButton)
    {
        widget()->setAutoDefault(true);
        QObject::connect(
            widget(), &QPushButton::clicked, widget(), [callbacks = std::move(callbacks)] { callbacks.Clicked(); });
    }

    void SetCaption(const std::string& caption) override { widget()->setText(ToQt(caption)); }
    // Drawn as the default and announced as such; Enter itself is the form's.
    void SetDefault(bool isDefault) override { widget()->setDefault(isDefault); }

    void SetGlyph(const std::string& imageName, int numGlyphs) override
    {
        glyph_ = QIcon();
        if (!imageName.empty()) {
            const QPixmap image(ImagePath(imageName));
            // Two glyphs side by side: the normal picture, then the disabled one.
            const int width = numGlyphs == 2 ? image.width() / 2 : image.width();
            const QPixmap normal = image.copy(0, 0, width, image.height());
            glyph_.addPixmap(normal, QIcon::Normal);
            if (numGlyphs == 2)
                glyph_.addPixmap(image.copy(width, 0, width, image.height()), QIcon::Disabled);
            glyphSize_ = normal.size();
        }
        ShowIcon();
    }

    void SetStockGlyph(TBitBtnKind kind) override
    {
        stock_ = QIcon();
        if (kind == bkOK)
            stock_ = QApplication::style()->standardIcon(QStyle::SP_DialogOkButton);
        ShowIcon();
    }

private:
    void ShowIcon()
    {
        if (!glyph_.isNull()) {
            widget()->setIcon(glyph_);
            widget()->setIconSize(glyphSize_);
        } else {
            widget()->setIcon(stock_);
            widget()->setIconSize(QSize(16, 16));
        }
    }

    QIcon glyph_;
    QSize glyphSize_;
    QIcon stock_;
};

} // namespace

std::unique_ptr<ButtonPeer> MakeQtButton(ButtonCallbacks callbacks)
{
    return std::make_unique<QtButtonPeer>(std::move(callbacks));
}
