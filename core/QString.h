// The text type of the whole program: a reference-counted, copy-on-write
// string of UTF-16 code units behind one pointer.
#pragma once

#include <win32.h>

#include "core/QObArray.h"

namespace quarn::core {

// The object holds one pointer to the characters of a shared buffer. The
// buffer starts with three signed 32-bit numbers (reference count, length,
// capacity in code units with the terminator) directly before the
// characters. A null pointer is the null string, which reads as empty text.
class QString {
public:
    QString();
    QString(const QString& other);
    // A text pointer below 0x10000 is the number of a string resource.
    QString(const wchar_t* text, int count = -1);
    // byteCount -1 converts up to the terminating 0 byte.
    QString(const char* text, int byteCount, UINT codePage);
    virtual ~QString();

    QString& operator=(const QString& other);
    // A null text gives the empty string; a value below 0x10000 loads that
    // string resource.
    QString& operator=(const wchar_t* text);
    // Converted with the C runtime in the current locale.
    QString& operator=(const char* text);

    int GetLength() const;
    // Never null: a null string gives a static empty text.
    operator const wchar_t*() const;
    wchar_t GetLastChar() const;

    QString& Append(const QString& text);
    QString& Append(const wchar_t* text);
    QString& Append(wchar_t ch);
    QString& operator+=(const QString& text);
    QString& operator+=(const wchar_t* text);
    QString& operator+=(wchar_t ch);

    int Insert(int index, const wchar_t* text);
    int Delete(int index, int n);
    int Replace(const QString& from, const QString& to);
    int Replace(wchar_t from, wchar_t to);
    void Empty();
    // Drops the content and hands out a private zero-filled area of exactly
    // length code units (terminator extra); the length becomes that many.
    wchar_t* GetBuffer(int length);

    int Find(wchar_t ch, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    QString Mid(int start, int n = -1) const;
    QString Left(int n) const;
    QString Right(int n) const;
    QObArray<QString> Split(wchar_t separator) const;

    int CompareNoCase(const wchar_t* text) const;
    // Exact comparison; false when either side is null, so a null string
    // equals nothing, not even the empty text.
    bool operator==(const wchar_t* text) const;
    bool operator==(const QString& other) const;
    // Code units compared as unsigned 16-bit numbers; a shorter prefix
    // sorts first.
    bool operator>(const QString& other) const;

    // printf-style; the result is limited to 15,999 code units. A result
    // that does not fit or an invalid format gives the empty string.
    void Format(const wchar_t* format, ...);
    // Loads a string resource of the program's own module; true when the
    // text is not empty.
    bool LoadString(UINT id);

private:
    struct Header {
        LONG refs;
        LONG length;
        LONG capacity;
    };

    static Header* HeaderOf(const wchar_t* text);
    static int CapacityFor(int length);
    static wchar_t* NewBuffer(int length);
    static bool IsResourceId(const wchar_t* text);

    void Release();
    void Assign(const wchar_t* text, int count);
    void MakePrivate();
    void SetLength(int length, bool keepContent);
    void AppendUnits(const wchar_t* text, int n);
    bool Holds(const wchar_t* text) const;

    wchar_t* m_text;
};

QString operator+(const QString& a, const QString& b);
QString operator+(const QString& a, const wchar_t* b);
QString operator+(const wchar_t* a, const QString& b);
QString operator+(const QString& a, wchar_t b);

} // namespace quarn::core
