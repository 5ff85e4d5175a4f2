// Conversions between the class layer's values and Qt's.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "classlib/Control.h"
#include "classlib/Graphics.h"

class QKeyEvent;
class QWidget;

// Captions and texts: UTF-8 bytes.
QString ToQt(const std::string& text);
std::string FromQt(const QString& text);
// Paths: the local 8-bit encoding of file names.
QString PathToQt(const std::string& path);
std::string PathFromQt(const QString& path);

// The artwork resource path of an image file name.
QString ImagePath(const std::string& imageName);

// A plain colour, or nothing for the desktop's own colours (the palette decides).
std::optional<QColor> ToQColor(TColor color);
QFont ToQFont(const TFont& font);
// Sets font and text colour of a widget.
void ApplyFont(QWidget& widget, const TFont& font);

// The virtual key code of a key the class layer's handlers know (system/Keys.h), or 0.
WORD ToVirtualKey(const QKeyEvent& event);
TShiftState ToShiftState(Qt::KeyboardModifiers modifiers);

// "desc|pattern|desc|pattern" to Qt's name filters ("desc (pattern)"); "*.*" matches
// every file and ";" separates patterns.
QStringList ToQtNameFilters(const std::string& filter);
