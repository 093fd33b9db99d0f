#pragma once
// A growing array of plain values whose storage grows in place where the allocator can: a large
// block is extended by remapping its pages, not by copying it into a fresh one. A million result
// rows then cost neither the copies nor the page faults of every doubling.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

namespace sweepora {

template <typename T> class RowArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    RowArray() = default;
    ~RowArray() { std::free(data_); }
    RowArray(const RowArray&) = delete;
    RowArray& operator=(const RowArray&) = delete;

    std::size_t size() const { return size_; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }

    void push_back(const T& value) {
        if (size_ == capacity_)
            Grow();
        data_[size_++] = value;
    }
    // Keeps the first n values (n <= size()).
    void shrink(std::size_t n) { size_ = n; }
    // Removes the values [first, last).
    void erase(std::size_t first, std::size_t last) {
        std::copy(data_ + last, data_ + size_, data_ + first);
        size_ -= last - first;
    }
    // Empties the array and gives its storage back.
    void release() {
        std::free(std::exchange(data_, nullptr));
        size_ = capacity_ = 0;
    }

private:
    void Grow() {
        const std::size_t capacity = capacity_ ? capacity_ * 2 : 1024;
        void* grown = std::realloc(data_, capacity * sizeof(T));
        if (!grown)
            throw std::bad_alloc();
        data_ = static_cast<T*>(grown);
        capacity_ = capacity;
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace sweepora
