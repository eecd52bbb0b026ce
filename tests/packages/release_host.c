/* A host linked against the import library of a Windows release zip (vorlex32.lib or
 * vorlex64.lib, Microsoft's format) and run under Wine beside the zip's DLL: mode words,
 * character queries, a line test, a file search into the result buffer and a window
 * export, each through the import library's names. */
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "vorlex32.h"

int main(void) {
  char path[MAX_PATH + 16];
  const DWORD n = GetTempPathA(MAX_PATH, path);
  if (n == 0 || n > MAX_PATH) return 2;
  strcat(path, "vorlex-release-host.txt");
  FILE* f = fopen(path, "wb");
  if (!f) return 2;
  /* Line 2 holds 検索 (0x8C9F 0x8DF5). */
  fputs("none\r\nxx\x8c\x9f\x8d\xf5\r\nnone\r\n", f);
  fclose(f);

  int failures = 0;
  if (xSet(0x12345) != 0x2345 || xReSet(0x2345) != 0) ++failures;
  if (sjis("\x82\xa0") != 0x82A0 || isbytes("\x82\xa0") != 2) ++failures;
  if (LinexInc("xxabc", "abc") != 3) ++failures;
  LineMode(1);
  const char* hits = xIncMult(path, "\x8c\x9f\x8d\xf5");
  if (!hits || strcmp(hits, "    2 xx\x8c\x9f\x8d\xf5\r\n") != 0) {
    fprintf(stderr, "release host: xIncMult gave \"%s\"\n", hits ? hits : "(null)");
    ++failures;
  }
  LineMode(0);
  if (KViewNextIsOpen() != 1) ++failures; /* no window list yet */
  DeleteFileA(path);
  if (failures) {
    fprintf(stderr, "release host: %d checks failed\n", failures);
    return 1;
  }
  puts("release host: ok");
  return 0;
}
