/* A host of the reentrant C API (vorlex.h): it searches one file from two threads at
 * once, each thread with a searcher of its own, and prints what each found once both
 * are done.
 *
 *   two_threads FILE TERM1 TERM2
 *
 * Thread 1 looks for TERM1 and keeps the matching lines; thread 2 looks for TERM2 with
 * upper and lower case folded and keeps every match. Terms and file are CP932 bytes;
 * the lines are printed as they are in the file. Exit status: 0 when both searches
 * ran, 1 when one failed, 2 on a usage error.
 */
#include <pthread.h>
#include <stdio.h>
#include <string.h>

#include "vorlex.h"

/* What one thread is asked to do and what it found. */
struct job {
  const char* path;
  const char* term;
  uint32_t compare_flags;
  uint32_t options;
  vorlex_status status;
  int os_error;
  vorlex_stats stats;
  char lines[4096]; /* the first hits, "number: text\n" each, as many as fit */
  size_t used;
};

/* The hit callback: notes the hit in the job's own buffer (no shared state): the line,
 * or with cut-outs the match. */
static int note_hit(void* context, const vorlex_hit* hit) {
  struct job* job = context;
  const char* text = hit->line;
  size_t length = hit->line_length;
  if (job->options & VORLEX_CUT_OUTS) {
    text += hit->match_offset;
    length = hit->match_length;
  }
  char head[32];
  int n = snprintf(head, sizeof head, "%llu: ", (unsigned long long)hit->line_number);
  size_t room = sizeof job->lines - job->used;
  if ((size_t)n + length + 2 > room) return 0; /* full: keep counting */
  memcpy(job->lines + job->used, head, (size_t)n);
  memcpy(job->lines + job->used + n, text, length);
  job->used += (size_t)n + length;
  job->lines[job->used++] = '\n';
  job->lines[job->used] = '\0';
  return 0;
}

static void* run_job(void* argument) {
  struct job* job = argument;
  vorlex_searcher* searcher = NULL;
  job->status = vorlex_searcher_create(job->term, strlen(job->term), job->compare_flags,
                                       job->options, &searcher);
  if (job->status == VORLEX_OK) {
    job->status = vorlex_search_file(searcher, job->path, note_hit, job, &job->stats);
    job->os_error = vorlex_os_error(searcher);
  }
  vorlex_searcher_destroy(searcher);
  return NULL;
}

static int report(const char* name, const struct job* job) {
  if (job->status < 0) {
    fprintf(stderr, "%s: %s", name, vorlex_status_text(job->status));
    if (job->os_error) fprintf(stderr, ": %s", strerror(job->os_error));
    fputc('\n', stderr);
    return 1;
  }
  printf("%s: %llu hit lines, %llu hits in %llu lines\n", name,
         (unsigned long long)job->stats.hit_lines, (unsigned long long)job->stats.hits,
         (unsigned long long)job->stats.lines);
  fputs(job->lines, stdout);
  return 0;
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: two_threads FILE TERM1 TERM2\n");
    return 2;
  }
  static struct job jobs[2];
  jobs[0] = (struct job){.path = argv[1], .term = argv[2]};
  jobs[1] = (struct job){.path = argv[1],
                         .term = argv[3],
                         .compare_flags = VORLEX_FOLD_TOLOWER,
                         .options = VORLEX_CUT_OUTS};
  pthread_t threads[2];
  for (int i = 0; i < 2; ++i) {
    if (pthread_create(&threads[i], NULL, run_job, &jobs[i]) != 0) {
      fprintf(stderr, "two_threads: cannot start a thread\n");
      return 1;
    }
  }
  for (int i = 0; i < 2; ++i) pthread_join(threads[i], NULL);
  printf("vorlex %s\n", vorlex_version());
  int failed = report("thread 1", &jobs[0]);
  failed |= report("thread 2", &jobs[1]);
  return failed;
}
