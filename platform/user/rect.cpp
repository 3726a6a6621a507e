// Rectangle arithmetic, with Windows' rules: right and bottom are outside,
// an empty result of an intersection is all zeros.
#include "platform/user/user_private.h"

#include <algorithm>

// Fills, moves, combines and tests caller-owned RECT values, answering FALSE when a pointer it
// needs is null. IntersectRect, UnionRect and SubtractRect share IsRectEmpty as their one test of
// emptiness, and SubtractRect gets its overlap from IntersectRect. These three finish reading
// their sources before they store, so the destination may also be a source.
BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom)
{
    if (lprc == nullptr)
        return FALSE;
    *lprc = RECT{xLeft, yTop, xRight, yBottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT lprc)
{
    if (lprc == nullptr)
        return FALSE;
    *lprc = RECT{0, 0, 0, 0};
    return TRUE;
}

BOOL CopyRect(LPRECT lprcDst, const RECT* lprcSrc)
{
    if (lprcDst == nullptr || lprcSrc == nullptr)
        return FALSE;
    *lprcDst = *lprcSrc;
    return TRUE;
}

BOOL OffsetRect(LPRECT lprc, int dx, int dy)
{
    if (lprc == nullptr)
        return FALSE;
    lprc->left += dx;
    lprc->right += dx;
    lprc->top += dy;
    lprc->bottom += dy;
    return TRUE;
}

// Each side moves by the amount, so the width changes by twice dx. Negative amounts shrink without
// a clamp: {10,10,20,20} with -6, -6 becomes {16,16,14,14}, which IsRectEmpty then reports as
// empty.
BOOL InflateRect(LPRECT lprc, int dx, int dy)
{
    if (lprc == nullptr)
        return FALSE;
    lprc->left -= dx;
    lprc->right += dx;
    lprc->top -= dy;
    lprc->bottom += dy;
    return TRUE;
}

// A null pointer counts as empty, and so does an inverted rectangle, not just one of zero width or
// height.
BOOL IsRectEmpty(const RECT* lprc)
{
    return lprc == nullptr || lprc->right <= lprc->left || lprc->bottom <= lprc->top;
}

BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2)
{
    if (lprcDst == nullptr || lprcSrc1 == nullptr || lprcSrc2 == nullptr)
        return FALSE;
    // Rectangles that only touch have no overlap: {0,0,10,10} and {10,0,20,10} give left 10 and
    // right 10, so the answer is FALSE.
    const RECT r{std::max(lprcSrc1->left, lprcSrc2->left), std::max(lprcSrc1->top, lprcSrc2->top),
                 std::min(lprcSrc1->right, lprcSrc2->right), std::min(lprcSrc1->bottom, lprcSrc2->bottom)};
    if (IsRectEmpty(&r) || IsRectEmpty(lprcSrc1) || IsRectEmpty(lprcSrc2)) {
        *lprcDst = RECT{0, 0, 0, 0};
        return FALSE;
    }
    *lprcDst = r;
    return TRUE;
}

BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2)
{
    if (lprcDst == nullptr || lprcSrc1 == nullptr || lprcSrc2 == nullptr)
        return FALSE;
    const bool empty1 = IsRectEmpty(lprcSrc1);
    const bool empty2 = IsRectEmpty(lprcSrc2);
    if (empty1 && empty2) {
        *lprcDst = RECT{0, 0, 0, 0};
        return FALSE;
    }
    // An empty source is left out of the union; otherwise {0,0,0,0} joined with {100,100,200,200}
    // would stretch the result to the origin.
    if (empty1) {
        *lprcDst = *lprcSrc2;
        return TRUE;
    }
    if (empty2) {
        *lprcDst = *lprcSrc1;
        return TRUE;
    }
    *lprcDst = RECT{std::min(lprcSrc1->left, lprcSrc2->left), std::min(lprcSrc1->top, lprcSrc2->top),
                    std::max(lprcSrc1->right, lprcSrc2->right), std::max(lprcSrc1->bottom, lprcSrc2->bottom)};
    return TRUE;
}

BOOL SubtractRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2)
{
    if (lprcDst == nullptr || lprcSrc1 == nullptr || lprcSrc2 == nullptr)
        return FALSE;
    RECT result = *lprcSrc1;
    RECT overlap{};
    // Only an overlap that spans a whole side can be cut away as a rectangle.
    if (IntersectRect(&overlap, lprcSrc1, lprcSrc2)) {
        // The overlap spans the full height, so a left or right strip can go. {0,0,100,100} minus
        // {60,-5,200,120} overlaps in {60,0,100,100} and leaves {0,0,60,100}. A strip in the
        // middle touches neither edge, and the source stays whole.
        if (overlap.top == result.top && overlap.bottom == result.bottom) {
            // Full cover also lands here: left moves to the right edge, and the empty test below
            // turns the result into zeros and FALSE.
            if (overlap.left == result.left)
                result.left = overlap.right;
            else if (overlap.right == result.right)
                result.right = overlap.left;
        } else if (overlap.left == result.left && overlap.right == result.right) {
            if (overlap.top == result.top)
                result.top = overlap.bottom;
            else if (overlap.bottom == result.bottom)
                result.bottom = overlap.top;
        }
    }
    if (IsRectEmpty(&result)) {
        *lprcDst = RECT{0, 0, 0, 0};
        return FALSE;
    }
    *lprcDst = result;
    return TRUE;
}

// Compares coordinates, not areas, so two empty rectangles at different places are unequal. Two
// null pointers are not equal either.
BOOL EqualRect(const RECT* lprc1, const RECT* lprc2)
{
    if (lprc1 == nullptr || lprc2 == nullptr)
        return FALSE;
    return lprc1->left == lprc2->left && lprc1->top == lprc2->top && lprc1->right == lprc2->right &&
           lprc1->bottom == lprc2->bottom;
}

BOOL PtInRect(const RECT* lprc, POINT pt)
{
    return lprc != nullptr && pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom;
}
