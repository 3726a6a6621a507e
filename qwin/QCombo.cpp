#include "qwin/QCombo.h"

namespace quarn::qwin {

namespace {

// The bits every such control gets, whatever the caller asks.
constexpr DWORD kAddedStyle = WS_CHILD | WS_VISIBLE | CBS_DROPDOWN;

}  // namespace

const wchar_t* QCombo::ClassName()
{
    return WC_COMBOBOXW;
}

bool QCombo::Create(QWindow* parent, int id, DWORD style)
{
    return CreateControl(ClassName(), L"", style | kAddedStyle, RECT{0, 0, 0, 0}, parent, static_cast<UINT>(id),
                         nullptr, nullptr);
}

int QCombo::GetItemText(int index, QString& text)
{
    const LRESULT length = SendMessageW(handle, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR || length < 0)
        return CB_ERR;
    QString fetched;
    wchar_t* buffer = nullptr;
    try {
        buffer = fetched.GetBuffer(static_cast<int>(length) + 1);
    } catch (...) {
        return CB_ERR;
    }
    if (buffer == nullptr)
        return CB_ERR;
    buffer[0] = 0;
    const LRESULT copied =
        SendMessageW(handle, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    if (copied == CB_ERR)
        return CB_ERR;
    text = QString(buffer, static_cast<int>(copied));
    return static_cast<int>(copied);
}

}  // namespace quarn::qwin
