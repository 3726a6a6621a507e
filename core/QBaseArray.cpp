/*
 * Keeps the raw storage behind the typed arrays as bytes, with the count and capacity in elements.
 * Growing goes through Reserve, which replaces the block, so pointers to elements do not outlive
 * it.
 */
#include "core/QBaseArray.h"

#include <cstdlib>
#include <cstring>

namespace quarn::core {

QBaseArray::QBaseArray(size_t elementSize) : capacity(0), count(0), elementSize(elementSize), data(nullptr) {}

QBaseArray::~QBaseArray()
{
    std::free(data);
}

void QBaseArray::Remove(size_t index, size_t n)
{
    RemoveAt(index, n);
}

void QBaseArray::RemoveAt(size_t index, size_t n)
{
    if (count == 0 || index >= count)
        return;
    // Compared by subtraction because index + n could overflow. With 5 elements, removing 2 at
    // index 1 leaves 2 behind, which move from 3 to 1.
    if (n > count - index)
        n = count - index;
    const size_t behind = count - index - n;
    std::memmove(data + index * elementSize, data + (index + n) * elementSize, behind * elementSize);
    count -= n;
}

bool QBaseArray::Reserve(size_t n)
{
    if (n <= capacity)
        return true;
    if (elementSize != 0 && n > static_cast<size_t>(-1) / elementSize)
        return false;
    unsigned char* storage = static_cast<unsigned char*>(std::malloc(n * elementSize));
    if (storage == nullptr)
        return false;
    // Copies the full old capacity, not only the counted elements, so bytes written into reserved
    // room survive too.
    if (data != nullptr)
        std::memcpy(storage, data, capacity * elementSize);
    std::free(data);
    data = storage;
    capacity = n;
    return true;
}

bool QBaseArray::Grow()
{
    if (count < capacity)
        return true;
    size_t step;
    if (capacity <= 64)
        step = 4;
    else if (capacity <= 1024)
        step = 8;
    else
        step = capacity / 4;
    return Reserve(capacity + step);
}

void QBaseArray::RemoveAll()
{
    // The virtual call lets a derived array dispose of its elements first.
    RemoveAt(0, count);
}

void QBaseArray::TakeFrom(QBaseArray& other)
{
    // Frees only the bytes; an array that owns objects must call RemoveAll beforehand.
    std::free(data);
    capacity = other.capacity;
    count = other.count;
    elementSize = other.elementSize;
    data = other.data;
    other.capacity = 0;
    other.count = 0;
    other.data = nullptr;
}

} // namespace quarn::core
