// Where a file's bytes come from: an open file, or memory (the player, tests
// and the fuzzer). The WAV chunk walker sees only this interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace support {

class ByteSource {
public:
    virtual ~ByteSource() = default;

    // The name used in messages: the path as the caller gave it.
    virtual const std::string& name() const = 0;
    virtual std::uint64_t size() const = 0;

    // Copies up to out.size() bytes from `offset`; fewer only at the end of
    // the source. Throws FileError when reading fails.
    virtual std::size_t readAt(std::uint64_t offset, std::span<unsigned char> out) const = 0;
};

class MemorySource final : public ByteSource {
public:
    MemorySource(std::string name, std::span<const unsigned char> bytes);

    const std::string& name() const override { return name_; }
    std::uint64_t size() const override { return bytes_.size(); }
    std::size_t readAt(std::uint64_t offset, std::span<unsigned char> out) const override;

private:
    std::string name_;
    std::span<const unsigned char> bytes_;
};

// Reads an open descriptor with pread, so its file offset is never moved.
class FileSource final : public ByteSource {
public:
    FileSource(std::string name, int fd, std::uint64_t size);

    const std::string& name() const override { return name_; }
    std::uint64_t size() const override { return size_; }
    std::size_t readAt(std::uint64_t offset, std::span<unsigned char> out) const override;

private:
    std::string name_;
    int fd_;
    std::uint64_t size_;
};

} // namespace support
