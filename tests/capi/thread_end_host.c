/* A host whose threads end inside the library's callbacks, as a thread library or an
 * interpreter ends them: a hit callback that ends its own thread, and a thread cancelled
 * while its read callback waits. The process must go on (the library lets the thread's
 * end pass through it instead of catching it), the ended search's searcher must stay
 * usable and releasable, and a later search must find what it finds on a fresh thread.
 * Windows threads end with ExitThread, which unwinds nothing: there only the going on is
 * asked. Prints "ok" and exits 0; anything else is a failure.
 *
 *   thread_end_host ROUNDS
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vorlex.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#include <unistd.h>
#endif

static const char kText[] = "one harbor\ntwo harbor\nthree\nfour harbor\n";

static int fail(const char* what) {
  fprintf(stderr, "thread_end_host: %s\n", what);
  exit(1);
}

static vorlex_searcher* makeSearcher(void) {
  vorlex_searcher* s = NULL;
  if (vorlex_searcher_create("harbor", 6, 0, VORLEX_CUT_OUTS, &s) != VORLEX_OK) {
    fail("searcher not made");
  }
  return s;
}

/* The searcher still finds the three hits of kText. */
static void expectThreeHits(vorlex_searcher* s) {
  vorlex_stats stats;
  if (vorlex_search_buffer(s, kText, strlen(kText), NULL, NULL, &stats) != VORLEX_OK ||
      stats.hits != 3 || stats.lines != 4) {
    fail("a search after the thread's end found something else");
  }
}

#ifdef _WIN32

static int endThreadOnHit(void* context, const vorlex_hit* hit) {
  (void)context;
  (void)hit;
  ExitThread(7);
  return 0;
}

static DWORD WINAPI searchAndEnd(LPVOID searcher) {
  vorlex_search_buffer((vorlex_searcher*)searcher, kText, strlen(kText), endThreadOnHit, NULL,
                       NULL);
  return 0; /* not reached: the first hit ends the thread */
}

static void roundOfEnds(void) {
  vorlex_searcher* s = makeSearcher();
  HANDLE t = CreateThread(NULL, 0, searchAndEnd, s, 0, NULL);
  if (!t) fail("no thread");
  WaitForSingleObject(t, INFINITE);
  DWORD code = 0;
  GetExitCodeThread(t, &code);
  CloseHandle(t);
  if (code != 7) fail("the thread did not end in its hit callback");
  vorlex_searcher_destroy(s); /* nothing unwound the search: only its memory is lost */
  s = makeSearcher();
  expectThreeHits(s);
  vorlex_searcher_destroy(s);
}

#else

static int endThreadOnHit(void* context, const vorlex_hit* hit) {
  (void)context;
  (void)hit;
  pthread_exit((void*)7);
  return 0;
}

static void* searchAndEnd(void* searcher) {
  vorlex_search_buffer((vorlex_searcher*)searcher, kText, strlen(kText), endThreadOnHit, NULL,
                       NULL);
  return NULL; /* not reached */
}

/* Reads a pipe that nobody writes: the thread waits in read(), a cancellation point. */
static ptrdiff_t readPipe(void* context, char* buffer, size_t capacity) {
  return read(*(int*)context, buffer, capacity);
}

struct streamJob {
  vorlex_searcher* searcher;
  int fd;
  volatile int reading;
};

static int markReading(void* context, const vorlex_hit* hit) {
  (void)hit;
  ((struct streamJob*)context)->reading = 1;
  return 0;
}

static void* searchPipe(void* arg) {
  struct streamJob* job = (struct streamJob*)arg;
  vorlex_search_stream(job->searcher, readPipe, &job->fd, markReading, job, NULL);
  return NULL; /* not reached: the thread is cancelled while it reads */
}

static void roundOfEnds(void) {
  /* pthread_exit in a hit callback, in the middle of a line's cut-outs. */
  vorlex_searcher* s = makeSearcher();
  pthread_t t;
  void* result = NULL;
  if (pthread_create(&t, NULL, searchAndEnd, s) != 0) fail("no thread");
  pthread_join(t, &result);
  if (result != (void*)7) fail("the thread did not end in its hit callback");
  expectThreeHits(s);
  vorlex_searcher_destroy(s);

  /* pthread_cancel while a read callback waits, after a first block gave a hit. */
  int fds[2];
  if (pipe(fds) != 0) fail("no pipe");
  struct streamJob job = {makeSearcher(), fds[0], 0};
  if (write(fds[1], "a harbor\n", 9) != 9) fail("no write");
  if (pthread_create(&t, NULL, searchPipe, &job) != 0) fail("no thread");
  while (!job.reading) usleep(100);
  pthread_cancel(t);
  pthread_join(t, &result);
  if (result != PTHREAD_CANCELED) fail("the reading thread was not cancelled");
  expectThreeHits(job.searcher);
  vorlex_searcher_destroy(job.searcher);
  close(fds[0]);
  close(fds[1]);
}

#endif

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? atoi(argv[1]) : 1;
  for (int i = 0; i < rounds; ++i) roundOfEnds();
  puts("ok");
  return 0;
}
