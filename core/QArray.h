// An array of elements stored by value. Elements are moved as bytes when
// the storage grows or shrinks, so they must be plain records.
#pragma once

#include "core/QBaseArray.h"

#include <new>
#include <type_traits>

namespace quarn::core {

template <class T>
class QArray : public QBaseArray {
    static_assert(std::is_trivially_copyable_v<T>, "QArray moves its elements as bytes");

public:
    QArray() : QBaseArray(sizeof(T)) {}

    void Add(const T& element)
    {
        if (!Grow())
            throw std::bad_alloc();
        new (data + count * elementSize) T(element);
        ++count;
    }

    T& operator[](size_t index) { return reinterpret_cast<T*>(data)[index]; }
    const T& operator[](size_t index) const { return reinterpret_cast<const T*>(data)[index]; }
};

} // namespace quarn::core
