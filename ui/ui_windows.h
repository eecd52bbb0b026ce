// The library's three kinds of window: their class names and captions, by which the
// exports and the windows find each other, and their window procedures.
#pragma once

#include <windows.h>

namespace vorlex {

constexpr const char kSearchDialogClass[] = "KInputBox";
constexpr const char kViewerClass[] = "KViewBox";
constexpr const char kWindowListClass[] = "KSelectWin";
// "#検索 Input Box"
constexpr const char kSearchDialogCaption[] = "#\x8c\x9f\x8d\xf5 Input Box";
constexpr const char kWindowListCaption[] = "#Select Windows";

// The search dialog and the window list are found among all top-level windows, visible
// or not; null when there is none.
inline HWND findSearchDialog() { return FindWindowA(kSearchDialogClass, kSearchDialogCaption); }
inline HWND findWindowList() { return FindWindowA(kWindowListClass, kWindowListCaption); }

// Window procedure of the search dialog (search_dialog.cpp); not exported.
LRESULT CALLBACK KInputBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Answers the colour requests of edit controls, buttons and static texts: black text on
// a 0xB0B0B0 text background, and the window's brush behind it.
inline LRESULT colourControl(WPARAM deviceContext, HBRUSH brush) {
  HDC dc = reinterpret_cast<HDC>(deviceContext);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(176, 176, 176));
  return reinterpret_cast<LRESULT>(brush);
}

}  // namespace vorlex

// The window procedures of the window list (window_list.cpp) and of a viewer
// (viewer_window.cpp), exported under their C++ decorated names.
extern "C" LRESULT CALLBACK KSelectionProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
extern "C" LRESULT CALLBACK KViewWinsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
