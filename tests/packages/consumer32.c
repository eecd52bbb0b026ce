/* A host of the installed libvorlex32.so: the plain-named functions of vorlex32.h, linked
 * with -lvorlex32. */
#include <stdio.h>

#include <vorlex32.h>

int main(void) {
  /* ぁ (0x829F) is a double-byte character under code page 932, the default. */
  const int ok = LinexInc("xxabc", "abc") == 3 && LinexInc("xxabc", "abd") == 0 &&
                 sjis("\x82\x9f") == 0x829F && isbytes("\x82\x9f") == 2 && xSet(0) == 0;
  if (!ok) {
    fputs("consumer32: unexpected answers\n", stderr);
    return 1;
  }
  puts("consumer32: ok");
  return 0;
}
