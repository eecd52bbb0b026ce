/* vorlex32: Japanese (Shift_JIS) text search for host programs.
 *
 * Windows: link against the import library of vorlex32.dll, or load it with
 * LoadLibraryA and look the functions up under their decorated names ("_xSet@4").
 * Every function uses the standard calling convention; texts are NUL-terminated bytes
 * in the host's ANSI code page (code page 932 on a Japanese host).
 *
 * Linux: libvorlex32.so exports the functions that need no window under their plain
 * names with C linkage; the code page comes from the setting VORLEX_CODEPAGE
 * (default 932, 0 for single-byte text).
 *
 * Threads: the functions share one process-wide state (the mode words, the line buffer,
 * the pattern dialect's state, the result buffer). Calls from several threads are safe:
 * each call that needs no window runs whole under one process-wide lock, so concurrent
 * calls run one after the other. The text xIncMult returns lives in the shared result
 * buffer and stays valid until the next search into it by any thread. The window
 * functions run on the thread that owns their windows and take no lock themselves; the
 * search the dialog starts takes it. Hosts that want independent searches on several
 * threads use the reentrant interface of vorlex.h instead.
 *
 * Files: FileLinexIncMult appends each hit, FoutputStr and FoutputFormatStr their whole
 * text, to the end of the output file in one write, so several processes may append to
 * one file at once without losing or splitting one another's lines. On Windows every
 * function that takes a file name also takes names longer than MAX_PATH. Unloading the
 * library (FreeLibrary, dlclose) gives back the memory its searches built.
 */
#ifndef VORLEX32_H
#define VORLEX32_H

#include <stdint.h>

#ifdef _WIN32
#define VORLEX_CALL __stdcall
#define VORLEX_API
#else
#define VORLEX_CALL
#define VORLEX_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Mode words: only the low 16 bits of the argument count, sign-extended. */
VORLEX_API int32_t VORLEX_CALL xSet(int32_t flags);
VORLEX_API int32_t VORLEX_CALL xSetor(int32_t flags);
VORLEX_API int32_t VORLEX_CALL xReSet(int32_t flags);
VORLEX_API int32_t VORLEX_CALL OutputMode(int32_t mode);
VORLEX_API int32_t VORLEX_CALL LineMode(int32_t mode);

/* Bits of the comparison word set by xSet, xSetor and xReSet. */
#define VORLEX_CF_TOHIRA 0x01
#define VORLEX_CF_TOKATA 0x02
#define VORLEX_CF_TOUPPER 0x04
#define VORLEX_CF_TOLOWER 0x08
#define VORLEX_CF_TOWIDE 0x10
#define VORLEX_CF_TONARROW 0x20
#define VORLEX_CF_SYMBOLS 0x40

/* Character queries on the first character of a text (which may be null). */
VORLEX_API uint16_t VORLEX_CALL sjis(const char* text);
VORLEX_API int32_t VORLEX_CALL isbytes(const char* text);
VORLEX_API uint32_t VORLEX_CALL jis(const char* text);
VORLEX_API uint16_t VORLEX_CALL xsjis(const char* text);
VORLEX_API int32_t VORLEX_CALL xisbytes(const char* text);

/* Line tests: 1-based byte position of the first match, or 0. */
VORLEX_API int32_t VORLEX_CALL LinexHeadinc(const char* text, const char* term);
VORLEX_API int32_t VORLEX_CALL LinexInc(const char* text, const char* term);

/* Searches; words hold one term per line (at most 60). */
VORLEX_API char* VORLEX_CALL xIncMult(const char* fileName, const char* words);
VORLEX_API int32_t VORLEX_CALL LinexIncMult(const char* line, const char* words);
VORLEX_API int32_t VORLEX_CALL FileLinexIncMult(const char* inputName, const char* outputName,
                                                const char* words);

/* File chores and program start. */
VORLEX_API int32_t VORLEX_CALL FileNoSize(const char* fileName);
VORLEX_API int32_t VORLEX_CALL FileRemove(const char* fileName);
VORLEX_API int32_t VORLEX_CALL FoutputStr(const char* fileName, const char* text);
VORLEX_API int32_t VORLEX_CALL FoutputFormatStr(const char* fileName, const char* format,
                                                int32_t value);
VORLEX_API int32_t VORLEX_CALL OpenShell(const char* command, const char* arguments);

#ifdef _WIN32
struct HWND__;

/* Message boxes for debugging. */
VORLEX_API int32_t VORLEX_CALL Msg(const char* text);
VORLEX_API int32_t VORLEX_CALL Msgi(int32_t value);

/* Viewers and the window list. */
VORLEX_API int32_t VORLEX_CALL KFileView(const char* fileName);
VORLEX_API int32_t VORLEX_CALL KView(const char* title, const char* text);
VORLEX_API int32_t VORLEX_CALL KViewNextIsOpen(void);
VORLEX_API int32_t VORLEX_CALL KSelectionWinClose(void);

/* The search dialog. */
VORLEX_API struct HWND__* VORLEX_CALL KInputMain(void);
VORLEX_API struct HWND__* VORLEX_CALL KInputSub(int32_t show);
VORLEX_API int32_t VORLEX_CALL KFindData(const char* fileName, const char* words,
                                         int32_t outputMode, int32_t flags);
VORLEX_API int32_t VORLEX_CALL KFileName(const char* fileName);
VORLEX_API struct HWND__* VORLEX_CALL KFindStart(void);
VORLEX_API int32_t VORLEX_CALL KInputBoxIcon(void);
VORLEX_API int32_t VORLEX_CALL KInputBoxClose(void);
#endif

#ifdef __cplusplus
}
#endif

/* The two window procedures are published under C++ decorated names
 * ("?KSelectionProc@@YGJPAUHWND__@@IIJ@Z", "?KViewWinsProc@@YGJPAUHWND__@@IIJ@Z");
 * a host that needs them looks them up with GetProcAddress. */

#endif /* VORLEX32_H */
