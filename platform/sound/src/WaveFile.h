// Reads a WAV file into a sound the audio device can play.
#pragma once

#include "PcmSound.h"

#include "support/byte_source.h"

namespace sound {

// Walks the chunks as the join engine does (support/riff_chunks.h), then
// takes PCM of 8, 16, 24 or 32 bits (24-bit samples are widened to 32) and
// 32-bit IEEE float, plain or in the extensible format. The sample width comes
// from the block alignment, so a 14-byte fmt chunk, which has no bit depth,
// plays too. A data chunk longer than the file is played as far as the file
// goes; a trailing partial frame is dropped. Throws support::FileError naming
// the file and why it cannot be played.
PcmSound ReadWave(const support::ByteSource& file);

// Reads the WAV file at `name`, opened by the bytes of its name as the file
// system holds them (a name need not be text in the locale's encoding), and
// read where the chunks lie. Throws support::FileError naming the file and why
// it cannot be read (a folder, a device) or played.
PcmSound ReadWaveFile(const char* name);

} // namespace sound
