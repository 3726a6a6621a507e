// The base of every array: contiguous storage with a fixed growth rule.
#pragma once

#include <cstddef>

namespace quarn::core {

class QBaseArray {
public:
    explicit QBaseArray(size_t elementSize);
    QBaseArray(const QBaseArray&) = delete;
    QBaseArray& operator=(const QBaseArray&) = delete;
    virtual ~QBaseArray();

    // Forwards to RemoveAt.
    virtual void Remove(size_t index, size_t n);
    // Removes n elements at index (n is cut to what is there); the elements
    // behind move down.
    virtual void RemoveAt(size_t index, size_t n);

    // Room for n elements; false (and nothing changed) when the storage
    // cannot be obtained.
    bool Reserve(size_t n);
    // Room for one more element: steps of 4 up to 64, of 8 up to 1024, then
    // a quarter of the capacity.
    bool Grow();
    void RemoveAll();
    size_t GetCount() const { return count; }

    size_t capacity;
    size_t count;
    size_t elementSize;
    // Element i is at data + i * elementSize.
    unsigned char* data;

protected:
    // Takes over other's storage and leaves other empty.
    void TakeFrom(QBaseArray& other);
};

} // namespace quarn::core
