// The splicor engine: joins WAV files into one WAV file.
//
// Strandle reads the sample data of each input, in array order, and writes it
// behind a fixed 44-byte PCM header (mono, 44100 Hz, 16-bit), whatever the
// inputs' own formats are. Each input is checked before its samples are
// copied: it must be a RIFF/WAVE file with a "fmt " and a "data" chunk, in
// either order; other chunks are skipped, and a data size beyond the end of
// the file is cut to what the file holds.
//
// The output is written to a temporary file beside it and renamed into place
// when complete, so the output may name one of the inputs, a failed join
// leaves an existing output as it was, and an existing output keeps its
// permissions (a symbolic link is written through to its target). Where no
// temporary file can be made (a device such as /dev/full, a folder that may
// not be written), every input is read into memory first and the output is
// then written in place.
#pragma once

#include <cstdint>

#if defined(SPLICOR_BUILDING)
#define SPLICOR_API __attribute__((visibility("default")))
#else
#define SPLICOR_API
#endif

// Joins inputPaths[0 .. inputCount-1] into outputPath. Returns true when the
// output is complete; false when any input or the output fails, or an argument
// is invalid. Never throws.
SPLICOR_API bool Strandle(const char* outputPath, const char** inputPaths, std::int32_t inputCount);

// The last failure's message for the calling thread, naming the file and the
// reason (for example "drums.wav: not a WAV file (no RIFF header)"); empty
// after a success. Valid until the thread's next call of Strandle.
SPLICOR_API const char* StrandleError();
