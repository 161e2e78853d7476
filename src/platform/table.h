// Fixed arrays with the game's own index bounds (frames 1 to 400, program
// numbers 1 to 12, entry indices 0 to 11). Every build checks every index.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace verdano {

namespace table_detail {

// Indexes found outside their table's bounds since the start.
inline std::atomic<long> badIndexes{0};
// A debug build stops at the first one, so the test that made it fails at
// the fault; the game goes on (a test can ask for that too).
#ifdef NDEBUG
inline std::atomic<bool> stopAtBadIndex{false};
#else
inline std::atomic<bool> stopAtBadIndex{true};
#endif

// What an index outside the bounds reaches: an element of this thread's
// beside every table, emptied at each such access, so a read gives the
// empty value and a write lands where nothing reads it, never in the
// table's neighbours.
template <typename T>
[[gnu::noinline, gnu::cold]] T& Spare(long index, long low, long high) {
    badIndexes.fetch_add(1, std::memory_order_relaxed);
    if (stopAtBadIndex.load(std::memory_order_relaxed)) {
        std::fprintf(stderr, "Table index %ld outside %ld to %ld\n", index, low, high);
        std::abort();
    }
    thread_local T spare{};
    spare = T{};
    return spare;
}

// One comparison: i - lo wraps to a large value below lo.
template <int Lo, int Hi>
constexpr bool InBounds(int i) {
    return static_cast<unsigned>(i) - static_cast<unsigned>(Lo) <= static_cast<unsigned>(Hi) - static_cast<unsigned>(Lo);
}

}  // namespace table_detail

// Lets a test see what the game does with a bad index: nothing stops, and
// the count of bad indexes grows.
class BadIndexesTolerated {
public:
    BadIndexesTolerated() : was_(table_detail::stopAtBadIndex.exchange(false)) {}
    ~BadIndexesTolerated() { table_detail::stopAtBadIndex = was_; }
    BadIndexesTolerated(const BadIndexesTolerated&) = delete;
    BadIndexesTolerated& operator=(const BadIndexesTolerated&) = delete;
    static long Count() { return table_detail::badIndexes.load(); }

private:
    bool was_;
};

template <typename T, int Lo, int Hi>
class Table {
public:
    static constexpr int kLow = Lo;
    static constexpr int kHigh = Hi;
    T& operator[](int i) {
        if (!table_detail::InBounds<Lo, Hi>(i)) [[unlikely]]
            return table_detail::Spare<T>(i, Lo, Hi);
        return items_[static_cast<std::size_t>(i - Lo)];
    }
    const T& operator[](int i) const {
        if (!table_detail::InBounds<Lo, Hi>(i)) [[unlikely]]
            return table_detail::Spare<T>(i, Lo, Hi);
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
        if (!Valid(i, j)) [[unlikely]]
            return Bad(i, j);
        return items_[Index(i, j)];
    }
    const T& operator()(int i, int j) const {
        if (!Valid(i, j)) [[unlikely]]
            return Bad(i, j);
        return items_[Index(i, j)];
    }
    void Fill(const T& value) { items_.fill(value); }
    bool operator==(const Table2&) const = default;

private:
    static constexpr std::size_t kCols = static_cast<std::size_t>(Hi2 - Lo2 + 1);
    static constexpr bool Valid(int i, int j) {
        return table_detail::InBounds<Lo1, Hi1>(i) && table_detail::InBounds<Lo2, Hi2>(j);
    }
    static T& Bad(int i, int j) {
        if (!table_detail::InBounds<Lo1, Hi1>(i)) return table_detail::Spare<T>(i, Lo1, Hi1);
        return table_detail::Spare<T>(j, Lo2, Hi2);
    }
    static std::size_t Index(int i, int j) {
        return static_cast<std::size_t>(i - Lo1) * kCols + static_cast<std::size_t>(j - Lo2);
    }
    std::array<T, static_cast<std::size_t>(Hi1 - Lo1 + 1) * kCols> items_{};
};

}  // namespace verdano
