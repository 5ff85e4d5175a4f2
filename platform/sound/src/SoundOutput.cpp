#include "SoundOutput.h"

#include <algorithm>
#include <cstdint>

#include <pulse/context.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include "PlayedSound.h"

namespace sound {

namespace {

// The sound the server holds ahead of what it plays: enough to ride out a busy
// moment of the machine, little enough to take little memory.
constexpr pa_usec_t kBufferMicroseconds = 250'000;

pa_sample_format_t ServerFormat(SampleFormat format)
{
    switch (format) {
    case SampleFormat::UInt8:
        return PA_SAMPLE_U8;
    case SampleFormat::Int16:
        return PA_SAMPLE_S16LE;
    case SampleFormat::Int32:
        return PA_SAMPLE_S32LE;
    case SampleFormat::Float:
        return PA_SAMPLE_FLOAT32LE;
    }
    return PA_SAMPLE_INVALID;
}

class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop) : loop_(loop)
    {
        if (loop_)
            pa_threaded_mainloop_lock(loop_);
    }
    ~LoopLock()
    {
        if (loop_)
            pa_threaded_mainloop_unlock(loop_);
    }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

} // namespace

SoundOutput::SoundOutput() : loop_(pa_threaded_mainloop_new())
{
    if (loop_ && pa_threaded_mainloop_start(loop_) < 0) {
        pa_threaded_mainloop_free(loop_);
        loop_ = nullptr;
    }
}

SoundOutput::~SoundOutput()
{
    if (!loop_)
        return;
    {
        const LoopLock lock(loop_);
        DropStream();
        DropContext();
    }
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
}

SoundOutput::Outcome SoundOutput::Play(std::unique_ptr<PcmSound> sound)
{
    const LoopLock lock(loop_);
    DropStream();
    if (!loop_ || !Connect())
        return Outcome::NoServer;

    auto played = std::make_unique<PlayedSound>(std::move(sound));
    const SoundFormat& format = played->Format();
    if (format.Channels > int(PA_CHANNELS_MAX))
        return Outcome::Unplayable;
    const pa_sample_spec streamFormat {
        ServerFormat(format.Sample), std::uint32_t(format.SampleRate), std::uint8_t(format.Channels)};
    pa_channel_map channels;
    if (!pa_sample_spec_valid(&streamFormat)
        || !pa_channel_map_init_extend(&channels, streamFormat.channels, PA_CHANNEL_MAP_DEFAULT))
        return Outcome::Unplayable;
    stream_ = pa_stream_new(context_, "Play one", &streamFormat, &channels);
    if (!stream_)
        return Outcome::Unplayable;
    sound_ = std::move(played);
    pa_stream_set_state_callback(stream_, &StreamChanged, this);
    pa_stream_set_write_callback(stream_, &Writable, this);

    constexpr auto kServerChooses = std::uint32_t(-1);
    const pa_buffer_attr buffer {.maxlength = kServerChooses,
        .tlength = std::uint32_t(pa_usec_to_bytes(kBufferMicroseconds, &streamFormat)),
        .prebuf = kServerChooses,
        .minreq = kServerChooses,
        .fragsize = kServerChooses};
    if (pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0
        || !WaitForStream()) {
        // A server with nowhere to play is no server for the player.
        DropStream();
        return Outcome::NoServer;
    }
    return Outcome::Playing;
}

void SoundOutput::Stop()
{
    const LoopLock lock(loop_);
    DropStream();
}

// One connection for the program's whole run; made again when the server has
// gone away since. Sounds at the desktop's sound server only: none is started.
bool SoundOutput::Connect()
{
    if (context_ && pa_context_get_state(context_) == PA_CONTEXT_READY)
        return true;
    DropContext();
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Chainaroo");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "chainaroo");
    context_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_), "Chainaroo", properties);
    pa_proplist_free(properties);
    if (!context_)
        return false;
    pa_context_set_state_callback(context_, &Signal, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        DropContext();
        return false;
    }
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(context_);
        if (state == PA_CONTEXT_READY)
            return true;
        if (!PA_CONTEXT_IS_GOOD(state)) {
            DropContext();
            return false;
        }
        pa_threaded_mainloop_wait(loop_);
    }
}

bool SoundOutput::WaitForStream()
{
    for (;;) {
        const pa_stream_state_t state = pa_stream_get_state(stream_);
        if (state == PA_STREAM_READY)
            return true;
        if (!PA_STREAM_IS_GOOD(state))
            return false;
        pa_threaded_mainloop_wait(loop_);
    }
}

void SoundOutput::DropContext()
{
    if (!context_)
        return;
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
}

// Cuts the stream off at the server, whatever it still holds, and lets go of
// the sound's file.
void SoundOutput::DropStream()
{
    if (stream_) {
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_write_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }
    sound_.reset();
}

// Hands the server up to `bytes` of the sound, in whole frames, straight into
// its buffers; at the sound's end the server plays out what it holds.
void SoundOutput::Feed(std::size_t bytes)
{
    while (sound_ && bytes > 0) {
        const std::size_t frameBytes = sound_->Format().BytesPerFrame();
        void* buffer = nullptr;
        std::size_t size = bytes;
        if (pa_stream_begin_write(stream_, &buffer, &size) < 0 || !buffer)
            return;
        if (size < frameBytes) {
            // Less room than a frame: the rest comes with the next request.
            pa_stream_cancel_write(stream_);
            return;
        }
        const std::size_t count = sound_->Read(std::span(static_cast<char*>(buffer), size));
        if (count == 0) {
            pa_stream_cancel_write(stream_);
            Drain();
            return;
        }
        pa_stream_write(stream_, buffer, count, nullptr, 0, PA_SEEK_RELATIVE);
        bytes -= std::min(bytes, count);
    }
}

// Every sample is with the server: the file can go, and the stream goes once
// the server has played it all. Draining also plays a sound shorter than the
// server waits for before it starts, and PipeWire's last piece shorter than
// one of its periods.
void SoundOutput::Drain()
{
    sound_.reset();
    pa_stream_set_write_callback(stream_, nullptr, nullptr);
    if (pa_operation* draining = pa_stream_drain(stream_, &Drained, this))
        pa_operation_unref(draining);
}

void SoundOutput::Signal(pa_context* /*context*/, void* self)
{
    pa_threaded_mainloop_signal(static_cast<SoundOutput*>(self)->loop_, 0);
}

void SoundOutput::StreamChanged(pa_stream* stream, void* self)
{
    auto& output = *static_cast<SoundOutput*>(self);
    // A stream the server has dropped lets go of its file at once.
    if (stream == output.stream_ && !PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
        output.sound_.reset();
    pa_threaded_mainloop_signal(output.loop_, 0);
}

void SoundOutput::Writable(pa_stream* stream, std::size_t bytes, void* self)
{
    auto& output = *static_cast<SoundOutput*>(self);
    if (stream == output.stream_)
        output.Feed(bytes);
}

void SoundOutput::Drained(pa_stream* stream, int /*success*/, void* self)
{
    auto& output = *static_cast<SoundOutput*>(self);
    if (stream == output.stream_)
        output.DropStream();
}

} // namespace sound
