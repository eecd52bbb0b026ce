// Registration of the window classes of the search dialog, the viewers and the window
// list, run once from the module's first loader notification.
#include <windows.h>

#include "ui/resource_ids.h"
#include "ui/ui_windows.h"
#include "ui/window_classes.h"

namespace vorlex {

namespace {

WNDCLASSA dialogClass(HINSTANCE instance, const char* name, WNDPROC procedure, HICON icon) {
  WNDCLASSA c = {};
  c.style = CS_HREDRAW | CS_VREDRAW;
  c.lpfnWndProc = procedure;
  c.cbWndExtra = DLGWINDOWEXTRA;  // the class serves dialog templates
  c.hInstance = instance;
  c.hIcon = icon;
  c.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  c.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  c.lpszClassName = name;
  return c;
}

}  // namespace

int RegisterWindowClasses(void* moduleHandle) {
  HINSTANCE instance = static_cast<HINSTANCE>(moduleHandle);
  const WNDCLASSA classes[] = {
      dialogClass(instance, kSearchDialogClass, KInputBoxProc,
                  LoadIconA(instance, MAKEINTRESOURCEA(IDI_SEARCH))),
      dialogClass(instance, kViewerClass, KViewWinsProc,
                  LoadIconA(instance, MAKEINTRESOURCEA(IDI_DOCUMENT))),
      dialogClass(instance, kWindowListClass, KSelectionProc, nullptr),
  };
  ATOM last = 0;
  for (const WNDCLASSA& c : classes) last = RegisterClassA(&c);
  return last != 0 ? 1 : 0;
}

}  // namespace vorlex
