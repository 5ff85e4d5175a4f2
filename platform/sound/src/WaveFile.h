// A WAV file's sound, read from the file as it plays.
#pragma once

#include <memory>

#include "PcmSound.h"
#include "support/byte_source.h"

namespace sound {

// Walks the chunks and reads their format as the join engine does
// (support/riff_chunks.h, support/wav_format.h), then takes PCM of 8, 16, 24
// or 32 bits (24-bit samples are widened to 32 as they are read) and 32-bit
// IEEE float, plain or in the extensible format. The sample width comes from
// the block alignment, so a 14-byte fmt chunk, which has no bit depth, plays
// too. A data chunk longer than the file is played as far as the file goes; a
// trailing partial frame is dropped. Only the chunk headers are read here: the
// samples are read from `file` as the sound is. Throws support::FileError
// naming the file and why it cannot be played.
std::unique_ptr<PcmSound> OpenWave(std::unique_ptr<const support::ByteSource> file);

// The sound of the WAV file at `name`, opened by the bytes of its name as the
// file system holds them (a name need not be text in the locale's encoding)
// and kept open while the sound lives. Throws support::FileError naming the
// file and why it cannot be read (a folder, a device) or played.
std::unique_ptr<PcmSound> OpenWaveFile(const char* name);

} // namespace sound
