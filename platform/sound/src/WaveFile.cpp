#include "WaveFile.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "support/file_error.h"
#include "support/regular_file.h"
#include "support/riff_chunks.h"
#include "support/wav_format.h"

namespace sound {

// The server takes samples in the machine's byte order; WAV files hold little-endian ones.
static_assert(std::endian::native == std::endian::little, "samples are handed to the device as stored");

namespace {

// The format, from the model the join shares, once it holds what the player
// needs: the fields up to the block alignment and, for the extensible form,
// the sub-format's code.
support::WavFormat ReadFmt(const std::string& name, const support::WaveChunks& chunks)
{
    const support::WavFormat fmt = support::wavFormatOf(chunks);
    if (!fmt.holdsBlockAlign())
        throw support::FileError(name, "fmt chunk too short");
    if (fmt.extensible() && !fmt.holdsSubFormat())
        throw support::FileError(name, "extensible fmt chunk too short");
    return fmt;
}

// The sample format for `fmt`, taken from the bytes each sample occupies.
SampleFormat SampleFormatOf(const std::string& name, const support::WavFormat& fmt)
{
    const support::FormatFields& fields = fmt.fields;
    if (fields.channels == 0 || fields.sampleRate == 0 || fields.blockAlign == 0
        || fields.blockAlign % fields.channels != 0)
        throw support::FileError(name, "inconsistent fmt chunk");
    const std::uint32_t sampleBytes = fields.blockAlign / fields.channels;
    if (fmt.encoding == support::kFormatFloat && sampleBytes == 4)
        return SampleFormat::Float;
    if (fmt.encoding != support::kFormatPcm)
        throw support::FileError(name,
            "not PCM (format " + std::to_string(fmt.encoding) + ", " + std::to_string(sampleBytes * 8) + " bits)");
    switch (sampleBytes) {
    case 1:
        return SampleFormat::UInt8;
    case 2:
        return SampleFormat::Int16;
    case 3:
    case 4:
        return SampleFormat::Int32;
    }
    throw support::FileError(name, std::to_string(sampleBytes * 8) + "-bit samples");
}

// Samples of 24 bits (three bytes) as 32-bit ones, their top three bytes.
void Widen24To32(std::span<const unsigned char> samples, std::span<char> out)
{
    for (std::size_t in = 0, at = 0; in + 3 <= samples.size(); in += 3, at += 4) {
        out[at] = 0;
        out[at + 1] = char(samples[in]);
        out[at + 2] = char(samples[in + 1]);
        out[at + 3] = char(samples[in + 2]);
    }
}

// The whole frames of the data chunk, read from the file as they are asked
// for, 24-bit samples widened on the way.
class WaveSound final : public PcmSound {
public:
    WaveSound(std::unique_ptr<const support::ByteSource> file, SoundFormat format, const support::ChunkBody& data,
        std::uint32_t blockAlign)
        : file_(std::move(file)), format_(format), blockAlign_(blockAlign), next_(data.offset),
          end_(data.offset + data.size - data.size % blockAlign), widened_(format.BytesPerFrame() != blockAlign)
    {
    }

    SoundFormat Format() const override { return format_; }

    std::size_t Read(std::span<char> out) override
    {
        const std::size_t frameBytes = format_.BytesPerFrame();
        const std::uint64_t framesLeft = (end_ - next_) / blockAlign_;
        const auto frames = std::size_t(std::min<std::uint64_t>(out.size() / frameBytes, framesLeft));
        if (frames == 0)
            return 0;
        const std::size_t storedBytes = frames * blockAlign_;
        if (widened_)
            stored_.resize(storedBytes);
        const std::span<unsigned char> stored
            = widened_ ? std::span(stored_) : std::span(reinterpret_cast<unsigned char*>(out.data()), storedBytes);
        std::size_t got = file_->readAt(next_, stored);
        got -= got % blockAlign_;
        // Shorter than when it was opened: the sound ends where the file does.
        end_ = got < storedBytes ? next_ + got : end_;
        next_ += got;
        if (widened_)
            Widen24To32(stored.first(got), out);
        return got / blockAlign_ * frameBytes;
    }

private:
    std::unique_ptr<const support::ByteSource> file_;
    SoundFormat format_;
    std::uint32_t blockAlign_;
    std::uint64_t next_;
    std::uint64_t end_;
    bool widened_;
    std::vector<unsigned char> stored_; // 24-bit samples before widening: one piece
};

// A file kept open for as long as its sound lives.
class OpenFile final : public support::ByteSource {
public:
    OpenFile(const char* name, support::UniqueFd fd, std::uint64_t size)
        : fd_(std::move(fd)), file_(name, fd_.get(), size)
    {
    }

    const std::string& name() const override { return file_.name(); }
    std::uint64_t size() const override { return file_.size(); }
    std::size_t readAt(std::uint64_t offset, std::span<unsigned char> out) const override
    {
        return file_.readAt(offset, out);
    }

private:
    support::UniqueFd fd_;
    support::FileSource file_;
};

} // namespace

std::unique_ptr<PcmSound> OpenWave(std::unique_ptr<const support::ByteSource> file)
{
    // RIFF files only, as before: the device takes the samples as stored,
    // little-endian, and sizes of 32 bits.
    const support::WaveChunks chunks = support::findWaveChunks(*file, support::AcceptedForms {});
    const support::WavFormat fmt = ReadFmt(file->name(), chunks);

    const SoundFormat format {int(fmt.fields.sampleRate), int(fmt.fields.channels), SampleFormatOf(file->name(), fmt)};
    return std::make_unique<WaveSound>(std::move(file), format, chunks.data, fmt.fields.blockAlign);
}

std::unique_ptr<PcmSound> OpenWaveFile(const char* name)
{
    support::FileStatus status;
    support::UniqueFd fd = support::openRegularFile(name, status);
    return OpenWave(std::make_unique<OpenFile>(name, std::move(fd), status.size));
}

} // namespace sound
