// Files dropped from the desktop, as Qt delivers them: a drag entering, then the drop.
#pragma once

#include <QList>
#include <QPointF>
#include <QStringList>
#include <QUrl>
#include <string>
#include <vector>

class QObject;

// What the receiver made of the drag: whether it took the drag on entering and
// the drop itself. A refused drag is not dropped.
struct DropOutcome {
    bool Entered = false;
    bool Dropped = false;
};

// Sends the drag with `urls` to `receiver` (a widget or its window) at `where`.
DropOutcome SendDrop(QObject& receiver, QPointF where, const QList<QUrl>& urls);

// Local files' URLs. Paths given as bytes need not be valid text: their URLs
// carry them percent-encoded, as a file manager sends them.
QList<QUrl> FileUrls(const QStringList& paths);
QList<QUrl> FileUrls(const std::vector<std::string>& paths);
