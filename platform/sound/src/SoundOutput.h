// The sound server end: plays one sound at a time on the desktop's sound
// server through PulseAudio's client library (PipeWire's PulseAudio server
// speaks the same protocol), read from the sound as the server asks for it.
// The client library's own thread reads the sound and talks to the server, so
// the caller's thread never waits for either beyond starting a sound.
#pragma once

#include <memory>

#include "PcmSound.h"

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace sound {

class PlayedSound;

class SoundOutput {
public:
    enum class Outcome { Playing, NoServer, Unplayable };

    SoundOutput();
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Cuts off the sound still playing, then starts `sound` and returns at
    // once: NoServer when no sound server answers, Unplayable when the server
    // takes no such format (more channels or a higher rate than it plays).
    Outcome Play(std::unique_ptr<PcmSound> sound);
    // Cuts off the sound still playing and lets go of its file.
    void Stop();

private:
    // Every member below is used with the loop's lock held (callbacks run so).
    bool Connect();
    void DropContext();
    void DropStream();
    bool WaitForStream();
    void Feed(std::size_t bytes);
    void Drain();

    static void Signal(pa_context* context, void* self);
    static void StreamChanged(pa_stream* stream, void* self);
    static void Writable(pa_stream* stream, std::size_t bytes, void* self);
    static void Drained(pa_stream* stream, int success, void* self);

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    std::unique_ptr<PlayedSound> sound_; // null once every sample is written
};

} // namespace sound
