// The builder's bytes as Qt holds them, for the tests of the Qt layers.
#pragma once

#include <QByteArray>

#include "testsupport/wav_builder.h"

namespace fixtures {

inline QByteArray toQt(const Bytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

inline Bytes fromQt(const QByteArray& bytes)
{
    return Bytes(bytes.begin(), bytes.end());
}

} // namespace fixtures
