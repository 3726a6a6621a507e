// An array of pointers to objects it owns: removing an element deletes its
// object, and so does destroying the array.
#pragma once

#include "core/QArray.h"

namespace quarn::core {

template <class T>
class QObArray : public QArray<void*> {
public:
    QObArray() = default;

    // Starts empty, reserves the source's count and adds a copy of each
    // source object in order (a QString copy shares its buffer).
    QObArray(const QObArray& other)
    {
        Reserve(other.count);
        for (size_t i = 0; i < other.count; ++i)
            Add(new T(*other[i]));
    }

    QObArray(QObArray&& other) noexcept { TakeFrom(other); }

    QObArray& operator=(QObArray&& other) noexcept
    {
        if (this != &other) {
            RemoveAll();
            TakeFrom(other);
        }
        return *this;
    }

    QObArray& operator=(const QObArray&) = delete;

    ~QObArray() override { RemoveAll(); }

    // The array takes ownership of the object.
    void Add(T* object) { QArray<void*>::Add(object); }

    void RemoveAt(size_t index, size_t n) override
    {
        if (index < count) {
            if (n > count - index)
                n = count - index;
            for (size_t i = index; i < index + n; ++i)
                delete (*this)[i];
        }
        QArray<void*>::RemoveAt(index, n);
    }

    T* operator[](size_t index) const { return static_cast<T*>(reinterpret_cast<void* const*>(data)[index]); }
};

} // namespace quarn::core
