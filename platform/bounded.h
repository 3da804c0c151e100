#pragma once
// A fixed array addressed by the same indices as the system's tables: element k is [k],
// valid for Lo <= k <= Hi. An index outside the bounds throws IndexError, which the window
// layer catches and shows as a refusal instead of letting memory be overwritten.
#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace tinctor::platform {

class IndexError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

template <typename T, long Lo, long Hi>
class Bounded {
    static_assert(Hi >= Lo, "empty bounds");

public:
    static constexpr long low = Lo;
    static constexpr long high = Hi;
    static constexpr std::size_t size = static_cast<std::size_t>(Hi - Lo + 1);

    Bounded() : items_{} {}

    T& operator[](long k) { return items_[slot(k)]; }
    const T& operator[](long k) const { return items_[slot(k)]; }

    static bool contains(long k) { return k >= Lo && k <= Hi; }
    void fill(const T& value) { items_.fill(value); }
    T* data() { return items_.data(); }
    const T* data() const { return items_.data(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    bool operator==(const Bounded&) const = default;

private:
    static std::size_t slot(long k) {
        if (k < Lo || k > Hi)
            throw IndexError("index " + std::to_string(k) + " outside " + std::to_string(Lo) + ".." +
                             std::to_string(Hi));
        return static_cast<std::size_t>(k - Lo);
    }
    std::array<T, size> items_;
};

}  // namespace tinctor::platform
