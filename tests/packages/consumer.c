/* A host of the installed C API: searches a CP932 buffer for two terms and checks the
 * hits, the counts and the library's version. Built by the package tests through
 * pkg-config and through find_package, against the shared and the static library. */
#include <stdio.h>
#include <string.h>

#include <vorlex.h>

#ifndef VORLEX_EXPECTED_VERSION
#error "VORLEX_EXPECTED_VERSION must name the version the test installed"
#endif

struct seen {
  int count;
  unsigned long long lines[4];
  int terms[4];
};

static int onHit(void* context, const vorlex_hit* hit) {
  struct seen* s = (struct seen*)context;
  if (s->count < 4) {
    s->lines[s->count] = (unsigned long long)hit->line_number;
    s->terms[s->count] = (int)hit->term;
  }
  ++s->count;
  return 0;
}

int main(void) {
  /* "abc" and 検索 (0x8C9F 0x8DF5); the text has a hit on lines 2 and 4. */
  static const char words[] = "abc\r\n\x8c\x9f\x8d\xf5";
  static const char text[] = "none\nxxABC\nnone\n\x82\xa0\x8c\x9f\x8d\xf5\n";
  vorlex_searcher* searcher = NULL;
  vorlex_status status =
      vorlex_searcher_create(words, sizeof words - 1, VORLEX_FOLD_TOLOWER, 0, &searcher);
  if (status != VORLEX_OK || !searcher) {
    fprintf(stderr, "consumer: vorlex_searcher_create: %s\n", vorlex_status_text(status));
    return 1;
  }
  struct seen s = {0};
  vorlex_stats stats;
  status = vorlex_search_buffer(searcher, text, sizeof text - 1, onHit, &s, &stats);
  const int terms = vorlex_searcher_term_count(searcher);
  vorlex_searcher_destroy(searcher);
  int ok = status == VORLEX_OK && terms == 2 && s.count == 2 && s.lines[0] == 2 &&
           s.terms[0] == 0 && s.lines[1] == 4 && s.terms[1] == 1 && stats.lines == 4 &&
           stats.hit_lines == 2 && strcmp(vorlex_version(), VORLEX_EXPECTED_VERSION) == 0;
  if (!ok) {
    fprintf(stderr, "consumer: status %d, %d terms, %d hits, version %s\n", (int)status, terms,
            s.count, vorlex_version());
    return 1;
  }
  puts("consumer: ok");
  return 0;
}
