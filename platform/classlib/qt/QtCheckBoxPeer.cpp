// TCheckBox as a QCheckBox; only the user's clicks are reported (the class layer
// knows its own changes).
#include <QCheckBox>

#include "qt/QtPeer.h"
#include "qt/QtPeers.h"

namespace {

class QtCheckBoxPeer final : public QtPeer<CheckBoxPeer, QCheckBox> {
public:
    explicit QtCheckBoxPeer(CheckBoxCallbacks callbacks) : QtPeer(new QCheckBox)
    {
        QObject::connect(widget(), &QCheckBox::clicked, widget(),
            [callbacks = std::move(callbacks)](bool checked) { callbacks.Toggled(checked); });
    }

    void SetCaption(const std::string& caption) override { widget()->setText(ToQt(caption)); }
    void SetChecked(bool checked) override { widget()->setChecked(checked); }
};

} // namespace

std::unique_ptr<CheckBoxPeer> MakeQtCheckBox(CheckBoxCallbacks callbacks)
{
    return std::make_unique<QtCheckBoxPeer>(std::move(callbacks));
}
