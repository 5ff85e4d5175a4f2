// Reading a whole file named by the bytes of its path.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace sound {

// The content of the file at `name`, opened by the name's bytes as the file
// system holds them: a name need not be text in the locale's encoding, and
// going through QString would replace the bytes it cannot decode. Nullopt when
// the file cannot be read, with the system's reason in `failure`.
std::optional<QByteArray> ReadFileByName(const char* name, QString& failure);

} // namespace sound
