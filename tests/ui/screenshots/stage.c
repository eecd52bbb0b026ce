/* Sets the stage for the pictures in docs/: the search dialog filled with a search, the
 * viewer showing its hits and the window list, side by side. Prints each window's screen
 * rectangle ("name left top right bottom") and keeps the windows up until the file named
 * by the last argument exists, or a minute has passed.
 *
 *   stage FILE WORDS_FILE DONE_FILE    FILE is searched for the words that WORDS_FILE holds
 */
#include <windows.h>

#include <stdio.h>

#include "vorlex32.h"

static void place(const char* name, HWND window, int x, int y, int width, int height) {
  RECT r;
  UINT keepSize = width ? 0 : SWP_NOSIZE;
  SetWindowPos(window, NULL, x, y, width, height, SWP_NOZORDER | keepSize);
  GetWindowRect(window, &r);
  printf("%s %ld %ld %ld %ld\n", name, r.left, r.top, r.right, r.bottom);
}

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  char words[2048] = "";
  FILE* wordsFile = fopen(argv[2], "rb");
  if (!wordsFile) return 2;
  words[fread(words, 1, sizeof words - 1, wordsFile)] = '\0';
  fclose(wordsFile);
  HWND dialog = KInputMain();
  KFindData(argv[1], words, 1, 0x100);
  KFindStart();
  HWND hits = FindWindowA("KViewBox", NULL);
  KFileView(argv[1]); /* a second entry for the list */
  HWND file = FindWindowExA(NULL, NULL, "KViewBox", NULL);
  if (file == hits) file = FindWindowExA(NULL, hits, "KViewBox", NULL);
  HWND list = FindWindowA("KSelectWin", "#Select Windows");

  place("dialog", dialog, 24, 24, 0, 0);
  place("list", list, 24, 330, 380, 170);
  place("viewer", hits, 440, 24, 540, 300);
  place("file", file, 440, 400, 540, 300);
  fflush(stdout);

  for (int tick = 0; tick < 600 && GetFileAttributesA(argv[3]) == INVALID_FILE_ATTRIBUTES; ++tick) {
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(100);
  }
  return 0;
}
