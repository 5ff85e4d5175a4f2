// TEdit as a QLineEdit; the text lives in the widget.
#include <QLineEdit>

#include "qt/QtPeer.h"
#include "qt/QtPeers.h"

namespace {

// Converts the text between UTF-8 and Qt's strings on each read or write, and reports changes
// through the callbacks.
class QtEditPeer final : public QtPeer<EditPeer, QLineEdit> {
public:
    explicit QtEditPeer(EditCallbacks callbacks) : QtPeer(new QLineEdit)
    {
        // Unlike textEdited, textChanged also fires for setText, so a SetText that alters the text
        // calls Changed before returning.
        QObject::connect(
            widget(), &QLineEdit::textChanged, widget(), [callbacks = std::move(callbacks)] { callbacks.Changed(); });
    }

    std::string Text() const override { return FromQt(widget()->text()); }
    void SetText(const std::string& text) override { widget()->setText(ToQt(text)); }
};

} // namespace

std::unique_ptr<EditPeer> MakeQtEdit(EditCallbacks callbacks)
{
    return std::make_unique<QtEditPeer>(std::move(callbacks));
}
