// Why a sound did not play, for whoever runs the program with the category on
// (QT_LOGGING_RULES="chainaroo.sound.info=true"): playing never shows a message.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSound)
