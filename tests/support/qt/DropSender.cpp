/*
 * Plays a file drop on a receiver without a real mouse drag: a drag-enter event goes first, and
 * the drop follows only when the enter was accepted, as Qt does for a user. Both events are
 * delivered before the call returns and share one mime object. The list builders turn paths into
 * the URLs it carries.
 */
#include "testsupport/DropSender.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

DropOutcome SendDrop(QObject& receiver, QPointF where, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    DropOutcome outcome;
    QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&receiver, &enter);
    outcome.Entered = enter.isAccepted();
    if (!outcome.Entered)
        return outcome;
    QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&receiver, &drop);
    outcome.Dropped = drop.isAccepted();
    return outcome;
}

QList<QUrl> FileUrls(const QStringList& paths)
{
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    return urls;
}

// Percent-encodes the path's raw bytes, slashes aside, so a name that is not valid UTF-8 survives:
// byte 0xFF becomes %FF.
QList<QUrl> FileUrls(const std::vector<std::string>& paths)
{
    QList<QUrl> urls;
    for (const std::string& path : paths)
        urls << QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/"), QUrl::StrictMode);
    return urls;
}
