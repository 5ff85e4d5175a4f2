/*
 * Translates between the class layer's values and Qt's: text, paths, fonts, colours, keys and file
 * dialog filters. Text crosses as UTF-8 but paths use QFile's name encoding, so the two pairs of
 * functions are not interchangeable. Nothing is remembered between calls, and only ApplyFont
 * changes an object it is given.
 */
#include "qt/QtConvert.h"

#include <QFile>
#include <QKeyEvent>
#include <QPalette>
#include <QWidget>

#include "system/Keys.h"

QString ToQt(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
std::string FromQt(const QString& text)
{
    return text.toUtf8().toStdString();
}
QString PathToQt(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}
std::string PathFromQt(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString ImagePath(const std::string& imageName)
{
    return QStringLiteral(":/artwork/") + ToQt(imageName);
}

std::optional<QColor> ToQColor(TColor color)
{
    // Negative values carry no RGB colour, so the caller gets none and keeps what it had.
    if (color < 0)
        return std::nullopt;
    // Red sits in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QFont ToQFont(const TFont& font)
{
    QFont result(ToQt(font.Name()));
    // A negative height is the characters' pixel size; a positive one the cell's, of
    // which the characters take about four fifths.
    const int height = font.Height();
    // A height of -13 gives 13 pixels and 20 gives 16. A height of 1 would round down to 0, which
    // Qt rejects, hence the minimum of 1; 0 itself leaves Qt's default size.
    if (height < 0) {
        result.setPixelSize(-height);
    } else if (height > 0) {
        result.setPixelSize(std::max(1, height * 4 / 5));
    }
    result.setBold(font.Style().Contains(fsBold));
    result.setItalic(font.Style().Contains(fsItalic));
    result.setUnderline(font.Style().Contains(fsUnderline));
    result.setStrikeOut(font.Style().Contains(fsStrikeOut));
    return result;
}

void ApplyFont(QWidget& widget, const TFont& font)
{
    widget.setFont(ToQFont(font));
    QPalette palette = widget.palette();
    // Black, the designer's default text colour, was chosen for the system's light
    // window colour, which every window here has: it follows the palette's text
    // colour instead, so a dark theme stays readable. Any other colour is kept.
    if (font.Color() == clBlack)
        return;
    if (const auto color = ToQColor(font.Color())) {
        // Widgets draw their text with different roles (labels, buttons, edit fields), so all
        // three are set.
        palette.setColor(QPalette::WindowText, *color);
        palette.setColor(QPalette::ButtonText, *color);
        palette.setColor(QPalette::Text, *color);
        widget.setPalette(palette);
    }
}

WORD ToVirtualKey(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    default:
        // 0 means that the key has no translation here.
        return 0;
    }
}

TShiftState ToShiftState(Qt::KeyboardModifiers modifiers)
{
    TShiftState shift;
    if (modifiers & Qt::ShiftModifier)
        shift.Include(ssShift);
    if (modifiers & Qt::AltModifier)
        shift.Include(ssAlt);
    if (modifiers & Qt::ControlModifier)
        shift.Include(ssCtrl);
    return shift;
}

QStringList ToQtNameFilters(const std::string& filter)
{
    QStringList filters;
    const QStringList parts = ToQt(filter).split(QLatin1Char('|'));
    // A last name without a pattern part is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            // Qt would take "*.*" literally and hide names that have no dot.
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}
