// The platform types the host's interfaces are written in.
//
// On Windows these are the real Win32 types from <windows.h>. On Linux there is no window system
// for the host's rollouts: the same names exist as plain types and opaque handles, so the
// interfaces read the same, but no handle ever refers to a window.
#pragma once

#ifndef OSTREL_HOST_RELEASE
#error "OSTREL_HOST_RELEASE must name the host release the build is made for (23000..27000)"
#endif
#if OSTREL_HOST_RELEASE < 23000 || OSTREL_HOST_RELEASE > 27000
#error "OSTREL_HOST_RELEASE must lie in 23000..27000"
#endif

#ifdef _WIN32

// min and max as macros would break std::min, std::max and every member of those names.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <commctrl.h>
// The host's name query Animatable::GetClassName would otherwise become GetClassNameW; Win32 code
// that wants the window-class query calls GetClassNameW by its full name.
#undef GetClassName

#else  // Linux

#include <cstdint>

typedef int BOOL;
#define TRUE 1
#define FALSE 0
typedef unsigned char BYTE;
typedef unsigned short WORD;
// 32 bits as on Windows, where long stays 32 bits wide on 64-bit systems.
typedef unsigned int DWORD;
typedef unsigned int UINT;
typedef int LONG;
typedef unsigned int ULONG;
typedef std::uintptr_t ULONG_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::uintptr_t DWORD_PTR;
typedef std::intptr_t INT_PTR;
typedef std::intptr_t LONG_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef void* LPVOID;
typedef DWORD COLORREF;

// Distinct opaque handle types, so that one cannot be passed for another.
#define OSTREL_DECLARE_HANDLE(name) \
    struct name##__;                \
    typedef name##__* name
OSTREL_DECLARE_HANDLE(HWND);
OSTREL_DECLARE_HANDLE(HINSTANCE);
OSTREL_DECLARE_HANDLE(HDC);
OSTREL_DECLARE_HANDLE(HBITMAP);
OSTREL_DECLARE_HANDLE(HMENU);
OSTREL_DECLARE_HANDLE(HBRUSH);
OSTREL_DECLARE_HANDLE(HPEN);
OSTREL_DECLARE_HANDLE(HFONT);
OSTREL_DECLARE_HANDLE(HIMAGELIST);
#undef OSTREL_DECLARE_HANDLE
typedef void* HGDIOBJ;

struct RECT {
    LONG left, top, right, bottom;
};
struct POINT {
    LONG x, y;
};

#define CALLBACK
#define WINAPI

#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD>(l) & 0xffff))
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD>(l) >> 16) & 0xffff))
#define RGB(r, g, b) \
    (static_cast<COLORREF>(static_cast<BYTE>(r) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8) | \
                           (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(c) (static_cast<BYTE>(c))
#define GetGValue(c) (static_cast<BYTE>(static_cast<WORD>(c) >> 8))
#define GetBValue(c) (static_cast<BYTE>((c) >> 16))

// The window messages and notifications the rollout procedures name, with their Win32 values.
#define WM_DESTROY 0x0002
#define WM_USER 0x0400
#define WM_PAINT 0x000F
#define WM_SHOWWINDOW 0x0018
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define CB_ADDSTRING 0x0143
#define CB_GETCURSEL 0x0147
#define CB_SETCURSEL 0x014E
#define BN_CLICKED 0
#define CBN_SELCHANGE 1

#endif  // _WIN32

// The host's text character.
typedef wchar_t MCHAR;
#define _M(text) L##text

// From release 24000 the name queries (GetClassName, SubAnimName, the sub-map slot and track
// names) take a localized flag. An override spells its parameter list as
//     void GetClassName(MSTR& s OSTREL_LOCALIZED_FLAG) const override;
// and passes the flag on with OSTREL_LOCALIZED_PASS(localized), so one text serves every release.
#if OSTREL_HOST_RELEASE >= 24000
#define OSTREL_HOST_LOCALIZED_NAMES 1
#define OSTREL_LOCALIZED_FLAG , [[maybe_unused]] bool localized
#define OSTREL_LOCALIZED_PASS(flag) , flag
#else
#define OSTREL_HOST_LOCALIZED_NAMES 0
#define OSTREL_LOCALIZED_FLAG
#define OSTREL_LOCALIZED_PASS(flag)
#endif
