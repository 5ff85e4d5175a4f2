/*
 * Opens the path with the system call, then lets QFile read the descriptor to its end; each
 * failing step fills the reason and returns nullopt.
 */
#include "FileByName.h"

#include <QFile>

#include <fcntl.h>

#include <cerrno>
#include <cstring>

namespace sound {

std::optional<QByteArray> ReadFileByName(const char* name, QString& failure)
{
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        failure = QStringLiteral("cannot open: ") + QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    }
    QFile file;
    // From here the QFile owns the descriptor and closes it on return.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        failure = QStringLiteral("cannot open: ") + file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // An empty result alone could be an empty file.
    if (file.error() != QFileDevice::NoError) {
        failure = QStringLiteral("cannot read: ") + file.errorString();
        return std::nullopt;
    }
    return bytes;
}

} // namespace sound
