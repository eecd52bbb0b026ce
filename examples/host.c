/* A host program that uses vorlex32.dll the way an application does: it opens the search
 * dialog as its main window, fills it with a file name and search words, starts the
 * search when words were given, and runs the message loop until the dialog is closed.
 *
 *   host [FILE [WORD...]]    each WORD becomes one search term (CP932 on a Japanese host)
 */
#include <windows.h>

#include <string.h>

#include "vorlex32.h"

/* The search words: one term per line. */
static char words[2048];

static void joinWords(int count, char** list) {
  size_t used = 0;
  for (int i = 0; i < count; ++i) {
    size_t n = strlen(list[i]);
    if (used + n + 3 > sizeof words) break;
    if (used) {
      memcpy(words + used, "\r\n", 2);
      used += 2;
    }
    memcpy(words + used, list[i], n);
    used += n;
  }
  words[used] = '\0';
}

int main(int argc, char** argv) {
  HWND dialog = KInputMain();
  if (!dialog) return 1;
  joinWords(argc > 2 ? argc - 2 : 0, argv + 2);
  /* Whole lines, the literal dialect, upper and lower case told apart. */
  KFindData(argc > 1 ? argv[1] : NULL, words, 1, 0x100);
  if (words[0]) KFindStart();

  /* The dialog posts the quit message when it is destroyed. */
  MSG msg;
  while (GetMessageA(&msg, NULL, 0, 0) > 0) {
    if (!IsWindow(dialog) || !IsDialogMessageA(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  return (int)msg.wParam;
}
