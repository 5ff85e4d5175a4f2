// A set of enumeration values (up to 64), as the class library's set properties
// (BorderIcons, Font.Style, Options) hold them.
#pragma once

#include <cstdint>
#include <initializer_list>

template <class E> class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> values)
    {
        for (E value : values)
            bits_ |= Bit(value);
    }

    constexpr bool Contains(E value) const { return (bits_ & Bit(value)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr TSet& Include(E value)
    {
        bits_ |= Bit(value);
        return *this;
    }
    constexpr TSet& Exclude(E value)
    {
        bits_ &= ~Bit(value);
        return *this;
    }
    friend constexpr bool operator==(TSet, TSet) = default;

private:
    static constexpr std::uint64_t Bit(E value) { return std::uint64_t {1} << static_cast<unsigned>(value); }
    std::uint64_t bits_ = 0;
};
