// The splicor engine: joins WAV files into one WAV file.
//
// Strandle reads the sample data of each input, in array order, and writes it
// behind a fixed 44-byte PCM header (mono, 44100 Hz, 16-bit), whatever the
// inputs' own formats are. Each input is checked before its samples are
// copied: it must be a RIFF/WAVE file with a "fmt " and a "data" chunk, in
// either order; other chunks are skipped, and a data size beyond the end of
// the file is cut to what the file holds. Each input adds whole frames of its
// own format (its block alignment): the bytes of a last frame that the file
// holds only in part are left out, so later inputs stay in step.
//
// Every input is read and checked, and the joined size checked against the
// header's 32-bit fields, before the output is touched; then the samples are
// copied from the files, so memory stays small whatever the joined size.
// The output is written as a whole or not at all: a new file beside it, synced
// and renamed into place when complete, so the output may name one of the
// inputs, a failed or killed join leaves an existing output as it was, hard
// links to it keep the old content, and it keeps its permissions (a symbolic
// link is written through to its target). Where the output's folder may not
// be written, an existing output is written in place: locked against other
// writers, the join staged in the temporary folder and the inputs checked
// again, then copied over it; a failure during that copy, which cannot be
// undone, says the output is damaged. Devices and pipes are written as
// streams. Names such as /dev/stdout, /dev/fd/N and /proc/self/fd/N are
// opened as paths too, never written through a descriptor of the caller's:
// a regular file behind one is replaced like any other (so a caller's
// descriptor keeps the old file), a terminal or pipe is opened anew, and a
// socket, or a file that has no path of its own any more, is refused.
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
