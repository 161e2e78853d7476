// Fixed arrays with the game's own index bounds (frames 1 to 400, program
// numbers 1 to 12, entry indices 0 to 11). Debug builds check every index.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace verdano {

// Index i lives in slot i - Lo, so callers use frame or program numbers as they are: in a table of
// 1 to 12, index 12 is slot 11. The asserts vanish when NDEBUG is defined, so keeping i within Lo
// to Hi is the caller's duty.
template <typename T, int Lo, int Hi>
class Table {
public:
    static constexpr int kLow = Lo;
    static constexpr int kHigh = Hi;
    T& operator[](int i) {
        assert(i >= Lo && i <= Hi);
        return items_[static_cast<std::size_t>(i - Lo)];
    }
    const T& operator[](int i) const {
        assert(i >= Lo && i <= Hi);
        return items_[static_cast<std::size_t>(i - Lo)];
    }
    void Fill(const T& value) { items_.fill(value); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    static constexpr int size() { return Hi - Lo + 1; }
    bool operator==(const Table&) const = default;

private:
    // The braces value-initialise the items, so a new table of numbers holds zeros before any
    // Fill.
    std::array<T, static_cast<std::size_t>(Hi - Lo + 1)> items_{};
};

// Two-dimensional table: t(i, j) with both bounds inclusive.
template <typename T, int Lo1, int Hi1, int Lo2, int Hi2>
class Table2 {
public:
    T& operator()(int i, int j) {
        assert(i >= Lo1 && i <= Hi1 && j >= Lo2 && j <= Hi2);
        return items_[Index(i, j)];
    }
    const T& operator()(int i, int j) const {
        assert(i >= Lo1 && i <= Hi1 && j >= Lo2 && j <= Hi2);
        return items_[Index(i, j)];
    }
    void Fill(const T& value) { items_.fill(value); }
    bool operator==(const Table2&) const = default;

private:
    static constexpr std::size_t kCols = static_cast<std::size_t>(Hi2 - Lo2 + 1);
    // Rows lie one after another, kCols items each: with bounds 1 to 3 by 0 to 4, kCols is 5 and
    // (2, 3) is slot 1 * 5 + 3 = 8.
    static std::size_t Index(int i, int j) {
        return static_cast<std::size_t>(i - Lo1) * kCols + static_cast<std::size_t>(j - Lo2);
    }
    std::array<T, static_cast<std::size_t>(Hi1 - Lo1 + 1) * kCols> items_{};
};

}  // namespace verdano
