// Owning pointers: TQAutoPtr<T> holds one object, TQAutoArrayPtr<T> an array;
// each deletes what it holds when destroyed or reset. Move-only.
#pragma once

#include <utility>

// Reset installs the new pointer before deleting the old one, and move assignment skips
// self-assignment so that it never deletes the object it would keep. Release hands the pointer out
// and leaves this holder null, so nothing is deleted later.
template <typename T>
class TQAutoPtr {
public:
    explicit TQAutoPtr(T* p = nullptr) : p_(p) {}
    virtual ~TQAutoPtr() { Reset(); }
    TQAutoPtr(TQAutoPtr&& other) noexcept : p_(other.Release()) {}
    TQAutoPtr& operator=(TQAutoPtr&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    TQAutoPtr(const TQAutoPtr&) = delete;
    TQAutoPtr& operator=(const TQAutoPtr&) = delete;

    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    T* Release() { return std::exchange(p_, nullptr); }
    void Reset(T* p = nullptr) {
        T* old = std::exchange(p_, p);
        delete old;
    }

private:
    T* p_;
};

// Identical to TQAutoPtr except that it frees with delete[], so it must hold only pointers from
// new[]. operator[] does no bounds or null check.
template <typename T>
class TQAutoArrayPtr {
public:
    explicit TQAutoArrayPtr(T* p = nullptr) : p_(p) {}
    virtual ~TQAutoArrayPtr() { Reset(); }
    TQAutoArrayPtr(TQAutoArrayPtr&& other) noexcept : p_(other.Release()) {}
    TQAutoArrayPtr& operator=(TQAutoArrayPtr&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    TQAutoArrayPtr(const TQAutoArrayPtr&) = delete;
    TQAutoArrayPtr& operator=(const TQAutoArrayPtr&) = delete;

    T* Get() const { return p_; }
    T& operator[](std::size_t i) const { return p_[i]; }
    explicit operator bool() const { return p_ != nullptr; }
    T* Release() { return std::exchange(p_, nullptr); }
    void Reset(T* p = nullptr) {
        T* old = std::exchange(p_, p);
        delete[] old;
    }

private:
    T* p_;
};
