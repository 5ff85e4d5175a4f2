// TLabel as a QLabel: plain text, or rich text when a letter is underlined as the
// access key. The control it names is its buddy.
#include <QFontMetrics>
#include <QLabel>

#include "qt/QtPeer.h"
#include "qt/QtPeers.h"

namespace {

// The length of the UTF-8 character starting with lead.
int CharacterLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

class QtLabelPeer final : public QtPeer<LabelPeer, QLabel> {
public:
    QtLabelPeer() : QtPeer(new QLabel)
    {
        widget()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void SetText(const std::string& text, int accelIndex) override
    {
        plain_ = ToQt(text);
        if (accelIndex < 0 || accelIndex >= static_cast<int>(text.size())) {
            widget()->setTextFormat(Qt::PlainText);
            widget()->setText(plain_);
            return;
        }
        const auto at = static_cast<std::size_t>(accelIndex);
        const std::size_t length = static_cast<std::size_t>(CharacterLength(static_cast<unsigned char>(text[at])));
        widget()->setTextFormat(Qt::RichText);
        widget()->setText(ToQt(text.substr(0, at)).toHtmlEscaped() + QStringLiteral("<u>")
            + ToQt(text.substr(at, length)).toHtmlEscaped() + QStringLiteral("</u>")
            + ToQt(text.substr(at + length)).toHtmlEscaped());
    }

    std::pair<int, int> TextSize() const override
    {
        const QFontMetrics metrics(widget()->font());
        return {metrics.horizontalAdvance(plain_), metrics.height()};
    }

    // The buddy's accessible name is the label's text (Qt reads it from the label).
    void SetFocusControl(ControlPeer* control) override
    {
        widget()->setBuddy(control != nullptr ? WidgetOf(control) : nullptr);
    }

private:
    QString plain_;
};

} // namespace

std::unique_ptr<LabelPeer> MakeQtLabel()
{
    return std::make_unique<QtLabelPeer>();
}
