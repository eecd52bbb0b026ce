/* vorlex: reentrant Japanese text search (Shift_JIS / code page 932, and Unicode).
 *
 * A searcher is made once from search words and settings, then searches any number of
 * inputs: a memory buffer, a file, or a stream of blocks read through a callback. Each
 * hit is handed to a callback with its line number, the line's bytes and the span of
 * the match. Two kinds of searcher:
 *   - vorlex_searcher_create: words and inputs are CP932 bytes, searched as they stand,
 *     and hits are CP932 bytes;
 *   - vorlex_searcher_create_utf8: words are UTF-8 (any character, those CP932 lacks
 *     too), each input is read in its own encoding (CP932, UTF-8, UTF-16LE, UTF-16BE,
 *     EUC-JP, ISO-2022-JP), told from its first block as the vorlex command tells it or
 *     named by vorlex_searcher_set_input_encoding, and hits are UTF-8.
 *
 * Threads: distinct searchers may be used on distinct threads at the same time; one
 * searcher is used by one thread at a time. No function here reads or changes the
 * process-wide mode words of the vorlex32 functions (vorlex32.h).
 *
 * Errors: every function that can fail returns a vorlex_status; VORLEX_OK (0) and
 * VORLEX_STOPPED are successes, every error is negative. "No hit" is not an error:
 * a search without hits returns VORLEX_OK with stats->hit_lines == 0.
 *
 * Linking: -lvorlex (libvorlex.so.1, or the static libvorlex.a); pkg-config vorlex, or
 * pkg-config vorlex-static for libvorlex.a alone. On Windows: vorlex.dll through its import
 * library vorlex.lib (Microsoft's linker) or libvorlex.dll.a (mingw-w64).
 */
#ifndef VORLEX_H
#define VORLEX_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32) && defined(VORLEX_BUILDING_DLL)
#define VORLEX_PUBLIC __declspec(dllexport)
#elif defined(_WIN32)
#define VORLEX_PUBLIC
#else
#define VORLEX_PUBLIC __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Results of the functions below. */
typedef enum vorlex_status {
  /* Done. */
  VORLEX_OK = 0,
  /* The hit callback asked to stop; the search ended early. */
  VORLEX_STOPPED = 1,
  /* A null pointer where one is not allowed, or unknown bits. */
  VORLEX_E_ARGUMENT = -1,
  /* The words give no term (empty, or a blank first line). */
  VORLEX_E_NO_TERMS = -2,
  /* The words are longer than 32766 bytes. */
  VORLEX_E_WORDS_TOO_LONG = -3,
  /* A pattern term is malformed: an unclosed '[' or a lone '\' at the end. */
  VORLEX_E_PATTERN = -4,
  /* The input file cannot be opened (vorlex_os_error tells why). */
  VORLEX_E_OPEN = -5,
  /* Reading the input failed (vorlex_os_error tells why). */
  VORLEX_E_READ = -6,
  /* Memory ran out. */
  VORLEX_E_NO_MEMORY = -7,
  /* Something was thrown that is not a lack of memory (for instance by a C++ callback);
   * the searcher stays usable. */
  VORLEX_E_INTERNAL = -8,
  /* UTF-8 words that are not valid UTF-8, or an encoding name the library does not know. */
  VORLEX_E_ENCODING = -9,
  /* A term of vorlex_searcher_create_terms that no line can hold (a line feed in it, or a
   * zero byte where one ends a line's text); its vorlex_term_problem names it. */
  VORLEX_E_TERM = -10
} vorlex_status;

/* Compare flags: the normalization applied to both the terms and the text. A searcher
 * made by vorlex_searcher_create_utf8 folds the characters code page 932 lacks too: under
 * _TOLOWER or _TOUPPER every letter as GNU grep -i does (é = É, ς = σ, ı = i; İ and ẞ
 * stay apart), under _TOKATA or _TOHIRA ゔ ゕ ゖ = ヴ ヵ ヶ, and the Japanese folds below
 * take the sound marks, small kana, dashes and middle dots it lacks. */
#define VORLEX_FOLD_TOHIRA 0x01u   /* katakana to hiragana */
#define VORLEX_FOLD_TOKATA 0x02u   /* hiragana to katakana */
#define VORLEX_FOLD_TOUPPER 0x04u  /* lower case to upper case */
#define VORLEX_FOLD_TOLOWER 0x08u  /* upper case to lower case */
#define VORLEX_FOLD_TOWIDE 0x10u   /* half-width to full-width, one character at a time */
#define VORLEX_FOLD_TONARROW 0x20u /* full-width to half-width, one character at a time */
#define VORLEX_FOLD_SYMBOLS 0x40u  /* full-width digits and symbols to ASCII */
/* Width as a reader takes it: term and text are compared in their full-width forms,
 * where a half-width katakana and the sound mark after it are one character.
 *   ﾃﾞｰﾀ = データ, ﾊﾟｽ = パス, ﾊﾞｽ = バス (and バス, パス, ハス stay three words),
 *   ｳﾞｧｲｵﾘﾝ = ヴァイオリン, ABC = ＡＢＣ, ｰ = ー, a lone ﾞ or ﾟ = ゛ or ゜;
 *   ﾜﾞ = ワ゛ (code page 932 has no ヷ); ﾃﾞ is not テ゛, and a term ﾃ never matches in ﾃﾞ.
 * In Unicode text (a searcher made by vorlex_searcher_create_utf8) a kana and a combining
 * sound mark after it are one character as NFC composes them (カ + U+3099 = ガ,
 * ﾊ + U+309A = パ), and a mark that composes with nothing is ゛ or ゜.
 * Hiragana stay hiragana: あいう = ｱｲｳ only with VORLEX_FOLD_TOHIRA or _TOKATA as well.
 * It combines with the case, kana and symbol folds; VORLEX_FOLD_TOWIDE and _TONARROW are
 * ignored beside it. Those two fold one character at a time: _TONARROW equates バス, パス
 * and ハス (it drops the marks) and あいう with ｱｲｳ, but never ﾃﾞｰﾀ with データ.
 * Hits cover the text's own bytes (a match of データ in ﾃﾞｰﾀ is 4 bytes long) and never
 * half of a composed pair. In the pattern dialect '^', '&', '@', '*', '#', '.', '[', ']'
 * and a class's '^' and '-' keep their meaning; every character compared with the text
 * (a literal, an escape, a class member or range end) is folded: '.' matches ﾃﾞ as one
 * character, [ﾊﾟﾋﾟ] holds パ and ピ, \. matches . and ．, ﾃ\ﾞ is テ followed by ゛, and a
 * range runs over the full-width codes ([ｱ-ｵ] is [ア-オ], small kana included). A pattern
 * is then cut at 255 bytes of its folded form (an ASCII character takes two). Under a
 * code page other than 932 this fold changes nothing. */
#define VORLEX_FOLD_COMPOSING_WIDTH 0x100u
/* The Japanese folds; each combines with every other fold, in both dialects, and hits
 * cover the text's own bytes (a term 高橋 under VORLEX_FOLD_VARIANTS hits 髙橋).
 *   _SOUND_MARKS: with or without dakuten and handakuten: ハ = バ = パ, か = が, ウ = ヴ.
 *   _SMALL_KANA: ァ = ア, っ = つ, ヵ = カ, ヶ = ケ, ｯ = ﾂ.
 *   _DASHES: ー ｰ ― ─ ━ － − ‐ ‑ ‒ – and '-' are one (サーバ = サ─バ); between two Latin letters or
 *     digits a dash is a hyphen, which ー does not equal (e-mail = e‐mail, 1－2 = 1-2).
 *   _MIDDLE_DOTS: ・ ･ · • ‧ are one.
 *   _V_SOUNDS: ヴァ ヴィ ヴ ヴェ ヴォ = バ ビ ブ ベ ボ, ヂ = ジ, ヅ = ズ, ヲ = オ.
 *   _VARIANTS: kanji variants a Japanese reader takes for one kanji: 髙 = 高, 﨑 = 崎,
 *     國 = 国, 廣 = 広, 邊 = 辺; never a Chinese simplified form (广 stays apart).
 *   _ITERATION_MARKS: 々 ゝ ゞ ヽ ヾ repeat the character before them: 佐々木 = 佐佐木,
 *     いすゞ = いすず, 時々 = 時時.
 * Under a code page other than 932 they change nothing. */
#define VORLEX_FOLD_SOUND_MARKS 0x200u
#define VORLEX_FOLD_SMALL_KANA 0x400u
#define VORLEX_FOLD_DASHES 0x800u
#define VORLEX_FOLD_MIDDLE_DOTS 0x1000u
#define VORLEX_FOLD_V_SOUNDS 0x2000u
#define VORLEX_FOLD_VARIANTS 0x4000u
#define VORLEX_FOLD_ITERATION_MARKS 0x8000u
/* The everyday Japanese set (the command's -J): case, the composing width fold, kana,
 * full-width digits and symbols, dashes, middle dots, iteration marks and kanji variants;
 * sound marks, small kana and v-sounds stay apart (they join words that differ). */
#define VORLEX_FOLDS_JAPANESE                                                                     \
  (VORLEX_FOLD_TOLOWER | VORLEX_FOLD_COMPOSING_WIDTH | VORLEX_FOLD_TOKATA | VORLEX_FOLD_SYMBOLS | \
   VORLEX_FOLD_DASHES | VORLEX_FOLD_MIDDLE_DOTS | VORLEX_FOLD_ITERATION_MARKS |                   \
   VORLEX_FOLD_VARIANTS)

/* Options of a searcher.
 * VORLEX_PATTERN: the pattern dialect ('*', '@', '[...]', '\', '&', '#', '^'); without it
 *   every character stands for itself.
 * VORLEX_CUT_OUTS: one hit per match, spanning the match; without it one hit per
 *   matching line, spanning its first match.
 * VORLEX_LINE_PIECES: lines are cut into pieces of at most 4095 bytes, each numbered as a
 *   line, and a zero byte inside a piece ends its text for matching (the vorlex32
 *   functions' reading); without it a line has any length.
 * VORLEX_ROMAJI (the lists of terms of vorlex_searcher_create_terms and _terms_utf8, in
 *   the literal dialect; VORLEX_E_ARGUMENT elsewhere): each term written in romaji
 *   (Hepburn or as typed: shi/si, tsu/tu, n/nn, kk for っ) also finds its readings in
 *   hiragana, katakana or half-width, syllable by syllable (tato finds タと), its
 *   full-width form and the words a reading dictionary gives for them (kensaku finds
 *   検索); a last partial syllable reads as each one it begins (kensak). The dictionary
 *   is /usr/share/skk/SKK-JISYO.L (Debian's skkdic) when it is installed, read once into
 *   an index kept under $XDG_CACHE_HOME/vorlex (or ~/.cache/vorlex, %LOCALAPPDATA%\vorlex)
 *   as the vorlex command's --romaji keeps it; without it the readings alone are searched.
 *   The search adds VORLEX_FOLD_TOKATA, _COMPOSING_WIDTH and _TOLOWER to compare_flags.
 *   Each hit's term is the index of the romaji term it came from. A term that would stand
 *   for more than 2000 terms gives VORLEX_E_TERM with VORLEX_TERM_ROMAJI_EXPANSION. */
#define VORLEX_PATTERN 0x01u
#define VORLEX_CUT_OUTS 0x02u
#define VORLEX_LINE_PIECES 0x04u
#define VORLEX_ROMAJI 0x08u

typedef struct vorlex_searcher vorlex_searcher;

/* One hit. The pointers are valid only during the callback. */
typedef struct vorlex_hit {
  uint64_t line_number; /* 1-based */
  const char* line;     /* the line's bytes, without its line feed */
  size_t line_length;
  size_t match_offset; /* where the match begins in line */
  size_t match_length; /* its length in bytes (may be 0 for a pattern) */
  int32_t term;        /* 0-based index of the term that matched */
} vorlex_hit;

/* Called for each hit, on the searching thread, line after line; a line's cut-outs come
 * left to right in the literal dialect (the longest where several terms match at one
 * place, the earlier term where they tie), and term by term in list order, each term's
 * left to right, in the pattern dialect. Returns 0 to go on, nonzero to stop. It may call
 * any function here except on the searcher that is searching (no search, no destroy of
 * it). */
typedef int (*vorlex_hit_callback)(void* context, const vorlex_hit* hit);

/* Reads the next block of a stream into buffer (at most capacity bytes): returns the
 * number of bytes read, 0 at the end of the stream, or -1 on an error (the search then
 * returns VORLEX_E_READ with the error code the callback left in errno). */
typedef ptrdiff_t (*vorlex_read_callback)(void* context, char* buffer, size_t capacity);

/* Counts of one search; any pointer to it may be null. */
typedef struct vorlex_stats {
  uint64_t lines;     /* lines read (with VORLEX_LINE_PIECES: pieces) */
  uint64_t hit_lines; /* lines with at least one hit */
  uint64_t hits;      /* hits handed to the callback */
} vorlex_stats;

/* Makes a searcher. words: CP932 bytes, one term a line (CR, LF or CR LF between terms;
 * empty lines are passed over), trailing blanks trimmed, a line of blanks (or a term of
 * more than 8190 characters) ending the list; the first 60 terms are used and any
 * further ones ignored. words_length bytes are read (no terminator needed; a zero
 * byte ends the words early). compare_flags: VORLEX_FOLD_* bits. options: VORLEX_PATTERN,
 * VORLEX_CUT_OUTS, VORLEX_LINE_PIECES.
 * On VORLEX_OK *searcher receives a new searcher, owned by the caller and released with
 * vorlex_searcher_destroy; on an error *searcher is set to null (when searcher is not).
 * The words are copied: the caller's buffer may go as soon as this returns.
 * Errors: VORLEX_E_ARGUMENT (searcher null, words null with a length, unknown bits),
 * VORLEX_E_NO_TERMS, VORLEX_E_WORDS_TOO_LONG, VORLEX_E_PATTERN (pattern dialect only),
 * VORLEX_E_NO_MEMORY. Any thread may call it. */
VORLEX_PUBLIC vorlex_status vorlex_searcher_create(const char* words, size_t words_length,
                                                   uint32_t compare_flags, uint32_t options,
                                                   vorlex_searcher** searcher);

/* Makes a searcher of UTF-8 words for inputs in any encoding vorlex reads. words,
 * compare_flags, options, *searcher and the errors are as for vorlex_searcher_create, with
 * these differences:
 *   - words are UTF-8 text (without a byte order mark); any character may be a term's,
 *     those CP932 lacks (𠮷, 😀) included. The 32766-byte limit holds for the words'
 *     CP932 form, where such a character takes 6 bytes. VORLEX_E_ENCODING when the words
 *     are not valid UTF-8 (up to their first zero byte).
 *   - each input is read in its encoding, told as the vorlex command tells a file's
 *     unless vorlex_searcher_set_input_encoding names one: from its first 64 KiB, in this
 *     order, a byte order mark, UTF-16 without one (the zero bytes of its ASCII),
 *     ISO-2022-JP (its escape sequences), valid UTF-8 holding non-ASCII bytes, else CP932
 *     or EUC-JP, whichever reads the block better; a first block of ASCII alone leaves it
 *     to the first bytes after it that are not ASCII. A byte order mark at the start is
 *     not part of the first line. UTF-8 and UTF-16 inputs are searched in their own bytes
 *     (only the lines that may match are decoded). The folds and both dialects work
 *     on characters, whatever their encoding: in the pattern dialect '.' and a class
 *     take a character CP932 lacks whole, a class may hold one, '*' repeats one; U+3013
 *     (〓) matches only itself.
 *   - each hit's line is the input's line in UTF-8, and match_offset and match_length
 *     count its bytes; a match never begins or ends inside a character. A byte that is
 *     no character of the input's encoding is handed as it stands (so the lines of a
 *     UTF-8 input are its own bytes).
 * VORLEX_E_INTERNAL also when the system's converters lack CP932. Any thread may call it. */
VORLEX_PUBLIC vorlex_status vorlex_searcher_create_utf8(const char* words, size_t words_length,
                                                        uint32_t compare_flags, uint32_t options,
                                                        vorlex_searcher** searcher);

/* What a term given to vorlex_searcher_create_terms breaks (vorlex_term_problem.limit),
 * and the status it gives:
 *   VORLEX_TERM_ZERO_BYTE: the term holds a zero byte where one ends a line's text for
 *     matching (VORLEX_PATTERN, VORLEX_LINE_PIECES, the composing and context folds;
 *     see the searches below) (VORLEX_E_TERM); a literal term may hold one otherwise;
 *   VORLEX_TERM_LINE_FEED: it holds a line feed, which ends every line (VORLEX_E_TERM);
 *   VORLEX_TERM_NOT_UTF8: it is not valid UTF-8 (VORLEX_E_ENCODING);
 *   VORLEX_TERM_MALFORMED: a pattern with an unclosed '[' or a lone '\' at its end;
 *   VORLEX_TERM_PATTERN_BYTES: a pattern longer than 255 bytes after a leading '^';
 *   VORLEX_TERM_PATTERN_PARTS: a pattern of more than 60 parts;
 *   VORLEX_TERM_PATTERN_COUNT: the 61st pattern (the pattern dialect takes 60);
 * the last four give VORLEX_E_PATTERN;
 *   VORLEX_TERM_ROMAJI_EXPANSION: under VORLEX_ROMAJI, a romaji term that would stand for
 *   more than 2000 terms (VORLEX_E_TERM; write more of it).
 * VORLEX_TERM_FINE: every term was taken. */
typedef enum vorlex_term_limit {
  VORLEX_TERM_FINE = 0,
  VORLEX_TERM_ZERO_BYTE = 1,
  VORLEX_TERM_LINE_FEED = 2,
  VORLEX_TERM_NOT_UTF8 = 3,
  VORLEX_TERM_MALFORMED = 4,
  VORLEX_TERM_PATTERN_BYTES = 5,
  VORLEX_TERM_PATTERN_PARTS = 6,
  VORLEX_TERM_PATTERN_COUNT = 7,
  VORLEX_TERM_ROMAJI_EXPANSION = 8
} vorlex_term_limit;

/* Which term broke which limit. term: the 0-based index of the term in the list given;
 * bound: the limit's figure (255 bytes, 60 parts, 60 patterns, 2000 terms of a romaji
 * term; 0 for the others). */
typedef struct vorlex_term_problem {
  int32_t limit; /* a vorlex_term_limit */
  size_t term;
  size_t bound;
} vorlex_term_problem;

/* Makes a searcher of a list of terms: count terms, term i the lengths[i] bytes at
 * terms[i] (lengths null: each term ends at its zero byte), CP932 as for
 * vorlex_searcher_create. Any number of terms, of any length, each searched for as it is
 * written: nothing is trimmed or split, so a trailing blank, a quote, a CR or a
 * full-width space is a character of the term like any other (a term "abc\r" matches a
 * line "abc\r\n" whose CR the hit's line keeps). The literal dialect has no limit of
 * count or length, and a search for many terms costs little more than one for a few; the
 * pattern dialect takes at most 60 patterns of at most 255 bytes and 60 parts each.
 * hit->term is the index of the term in this list. An empty term matches every line, as
 * grep's does: each line that no other term matches gives one hit of no width at its
 * start, whose term is the first empty one (a search then reads every line).
 * compare_flags, options and *searcher are as for vorlex_searcher_create. The terms are copied
 * during the call. problem may be null; when not, it is filled on every return: which
 * term broke which limit on VORLEX_E_TERM, VORLEX_E_PATTERN and VORLEX_E_ENCODING, and
 * VORLEX_TERM_FINE otherwise.
 * Errors: VORLEX_E_ARGUMENT (searcher null, terms null with a count, a term null with a
 * length, count above INT32_MAX, unknown bits), VORLEX_E_NO_TERMS (count 0),
 * VORLEX_E_TERM, VORLEX_E_PATTERN (pattern dialect only), VORLEX_E_NO_MEMORY. Any thread
 * may call it. */
VORLEX_PUBLIC vorlex_status vorlex_searcher_create_terms(const char* const* terms,
                                                         const size_t* lengths, size_t count,
                                                         uint32_t compare_flags, uint32_t options,
                                                         vorlex_term_problem* problem,
                                                         vorlex_searcher** searcher);

/* vorlex_searcher_create_terms for UTF-8 terms: the searcher is one of
 * vorlex_searcher_create_utf8 (inputs read in their own encoding, hits in UTF-8), and
 * each term is UTF-8 of any character (those CP932 lacks too). The pattern dialect's
 * limit of bytes counts the term's CP932 form, where a character CP932 lacks takes 6.
 * VORLEX_E_ENCODING with VORLEX_TERM_NOT_UTF8 for a term that is not valid UTF-8;
 * VORLEX_E_INTERNAL also when the system's converters lack CP932. */
VORLEX_PUBLIC vorlex_status vorlex_searcher_create_terms_utf8(
    const char* const* terms, const size_t* lengths, size_t count, uint32_t compare_flags,
    uint32_t options, vorlex_term_problem* problem, vorlex_searcher** searcher);

/* Names the encoding of the inputs of the following searches of a UTF-8 searcher:
 * "CP932" (also "Shift_JIS", "SJIS", "MS932", "Windows-31J"), "UTF-8", "UTF-16LE",
 * "UTF-16BE", "UTF-16" (little-endian without a mark), "EUC-JP" (also "eucJP-ms",
 * "EUC-JIS-2004", "UJIS"), "ISO-2022-JP" (also "-1", "-2", "-3", "-2004", "JIS"), case
 * and '-' or '_' as you like; null or "auto" to tell each input's own (the default). An input's
 * byte order mark of the encoding named is passed over, and one of UTF-16 sets the byte order of an
 * input named UTF-16. The name is read during the call only. VORLEX_E_ARGUMENT for a null searcher
 * or one made by vorlex_searcher_create (its inputs are CP932), VORLEX_E_ENCODING for a name it
 * does not know (the encoding chosen before stays). Not while the searcher is searching. */
VORLEX_PUBLIC vorlex_status vorlex_searcher_set_input_encoding(vorlex_searcher* searcher,
                                                               const char* name);

/* The encoding the searcher's last search read its input in: "CP932", "UTF-8",
 * "UTF-16LE", "UTF-16BE", "EUC-JP" or "ISO-2022-JP" (static storage; an input of ASCII
 * alone is "CP932"); "CP932" after any search of a searcher made by
 * vorlex_searcher_create; null before the first search and for null. */
VORLEX_PUBLIC const char* vorlex_input_encoding(const vorlex_searcher* searcher);

/* The encoding a UTF-8 searcher reads an input in (with no encoding named) whose first
 * bytes are data[0..size): give its first 64 KiB, or all of a shorter input. A name as
 * vorlex_input_encoding gives it (static storage); null when the bytes are ASCII alone
 * (or size is 0): they read the same in every encoding but UTF-16, and the input's first
 * bytes that are not ASCII decide; given from the first of them on, they are told as a
 * first block is. For callers that search an input in pieces and must name its
 * encoding for every piece. Reads data during the call only; any thread may call it. */
VORLEX_PUBLIC const char* vorlex_detect_encoding(const char* data, size_t size);

/* Releases a searcher and everything it holds; null is allowed. Not while the searcher
 * is searching. */
VORLEX_PUBLIC void vorlex_searcher_destroy(vorlex_searcher* searcher);

/* The number of terms the searcher's words gave (1 to 60), or the count of terms given to
 * vorlex_searcher_create_terms; 0 for null. */
VORLEX_PUBLIC int32_t vorlex_searcher_term_count(const vorlex_searcher* searcher);

/* The three searches below read their input to its end (or until on_hit stops them),
 * line by line, lines ending at a line feed (0x0A); a line's bytes handed to on_hit keep
 * a CR before the line feed. A zero byte inside a line is a character like any other for
 * literal words (a term of a zero byte alone finds it); for VORLEX_PATTERN words, under
 * VORLEX_FOLD_COMPOSING_WIDTH or the Japanese folds of the context (VORLEX_FOLD_DASHES,
 * VORLEX_FOLD_V_SOUNDS, VORLEX_FOLD_ITERATION_MARKS), and with VORLEX_LINE_PIECES, it ends
 * the line's text for matching, as in a C string. The bytes handed to on_hit are always
 * the whole line. on_hit may be null
 * to only count; context is passed to it untouched. stats may be null; when not, it is
 * filled on every return: the counts so far after VORLEX_E_READ or VORLEX_STOPPED, zeros
 * after any other error.
 * Returns VORLEX_OK (with or without hits), VORLEX_STOPPED, or an error: VORLEX_E_ARGUMENT,
 * VORLEX_E_NO_MEMORY, VORLEX_E_INTERNAL, and those named at each function. The pattern
 * dialect carries the character a '*' repeats from one search of a searcher to the next.
 * One thread at a time per searcher; distinct searchers on distinct threads at once. */

/* Searches size bytes at data, which must stay valid during the call. */
VORLEX_PUBLIC vorlex_status vorlex_search_buffer(vorlex_searcher* searcher, const char* data,
                                                 size_t size, vorlex_hit_callback on_hit,
                                                 void* context, vorlex_stats* stats);

/* Searches the file at path (a byte path as the system takes it, NUL-terminated).
 * VORLEX_E_OPEN when it cannot be opened (a folder cannot), VORLEX_E_READ when reading
 * it fails; vorlex_os_error then tells why. */
VORLEX_PUBLIC vorlex_status vorlex_search_file(vorlex_searcher* searcher, const char* path,
                                               vorlex_hit_callback on_hit, void* context,
                                               vorlex_stats* stats);

/* Searches the blocks that read gives (called on this thread with read_context), until
 * it returns 0 or -1; it is not called again after either. -1 gives VORLEX_E_READ with
 * the errno the callback left (EIO when it left none); an answer above capacity or below
 * -1 is taken as a read error with EINVAL. */
VORLEX_PUBLIC vorlex_status vorlex_search_stream(vorlex_searcher* searcher,
                                                 vorlex_read_callback read, void* read_context,
                                                 vorlex_hit_callback on_hit, void* context,
                                                 vorlex_stats* stats);

/* Selection: which lines the line searches below hand on, as grep selects them.
 * flags:
 *   VORLEX_SELECT_INVERT: select the lines that hold no match (their matches, when
 *     shown as context, still come with them);
 *   VORLEX_SELECT_WORDS: a match counts only as a whole word: the characters before and
 *     after it (if any) are no letter or digit of any script (as the C.UTF-8 locale
 *     classes them) and no '_';
 *   VORLEX_SELECT_LINES: a match counts only when it spans its whole line (a CR before the
 *     line feed is part of the line);
 *   VORLEX_SELECT_BREAKS: a VORLEX_LINE_BREAK line between two selected lines that are
 *     not adjacent even with no context lines (grep's -A 0).
 * binary: what becomes of an input holding a zero byte (UTF-16 input of a UTF-8
 *   searcher holds them as text): VORLEX_BINARY_TEXT searches it as text;
 *   VORLEX_BINARY_NOTE hands on the lines before its binary part and, instead of the
 *   first line selected in it, a VORLEX_LINE_BINARY line, then ends its search (grep's
 *   "binary file matches"); VORLEX_BINARY_SKIP ends its search where the binary part
 *   begins, with a VORLEX_LINE_BINARY line (the number of the first line not read, the
 *   offset where that part begins). The binary part begins at the start of the read that
 *   holds the first zero byte (up to 256 KiB of a buffer or a file; a block of a stream
 *   as its callback gives it): a zero byte in the first read makes the whole input
 *   binary. In the binary part each zero byte ends a line, as grep takes them.
 * before, after: context lines handed on before and after each selected line (shared by
 *   neighbouring selected lines, each line handed on once); with either above 0 a
 *   VORLEX_LINE_BREAK line falls between two handed-on lines that are not adjacent.
 * max_count: the most lines selected; the search ends after the last of them and its
 *   context after; 0 for no limit.
 * A searcher starts with the plain selection (all zero): every line with a match is
 * selected, nothing else is handed on. */
#define VORLEX_SELECT_INVERT 0x01u
#define VORLEX_SELECT_WORDS 0x02u
#define VORLEX_SELECT_LINES 0x04u
#define VORLEX_SELECT_BREAKS 0x08u
#define VORLEX_BINARY_TEXT 0u
#define VORLEX_BINARY_NOTE 1u
#define VORLEX_BINARY_SKIP 2u

typedef struct vorlex_selection {
  uint32_t flags;  /* VORLEX_SELECT_* */
  uint32_t binary; /* VORLEX_BINARY_* */
  uint64_t before, after, max_count;
} vorlex_selection;

/* Sets the selection of the line searches that follow (the hit searches above keep
 * theirs: every match). The selection is copied; null gives back the plain one.
 * VORLEX_E_ARGUMENT for a null searcher, unknown flags or an unknown binary value (the
 * selection before stays). Not while the searcher is searching. */
VORLEX_PUBLIC vorlex_status vorlex_searcher_set_selection(vorlex_searcher* searcher,
                                                          const vorlex_selection* selection);

/* A match on a handed-on line: where it begins in the line's bytes, its length in bytes,
 * and the 0-based index of its term. */
typedef struct vorlex_span {
  size_t offset, length;
  int32_t term;
} vorlex_span;

#define VORLEX_LINE_SELECTED 0 /* a line the selection takes */
#define VORLEX_LINE_CONTEXT 1  /* a line before or after a selected one */
#define VORLEX_LINE_BREAK 2    /* between two groups of lines that are not adjacent */
#define VORLEX_LINE_BINARY 3   /* binary data met (see vorlex_selection's binary) */

/* One handed-on line. The pointers are valid only during the callback. text and the
 * spans are as a hit's line and match (CP932 for a searcher of vorlex_searcher_create,
 * UTF-8 for one of _create_utf8), without the line feed. matches: the line's matches,
 * left to right: with VORLEX_CUT_OUTS all of them, else one spanning the line's first;
 * a context line without a match has none. line_number is 1-based; offset is the
 * byte offset of the line in the input (in its own bytes, after a byte order mark;
 * for an input a UTF-8 searcher converts as it reads, ISO-2022-JP, EUC-JP and a first
 * block of ASCII, in the converted CP932 text). A VORLEX_LINE_BREAK line has zeros and
 * nulls; a VORLEX_LINE_BINARY line has the number and offset of the line where the
 * binary data was met, no text and no match. */
typedef struct vorlex_line {
  int32_t kind; /* VORLEX_LINE_* */
  uint64_t line_number;
  uint64_t offset;
  const char* text;
  size_t length;
  size_t match_count;
  const vorlex_span* matches;
} vorlex_line;

/* Called for each handed-on line, in input order, on the searching thread. Returns 0 to
 * go on, nonzero to stop (the search then returns VORLEX_STOPPED). It may call any
 * function here except on the searcher that is searching. */
typedef int (*vorlex_line_callback)(void* context, const vorlex_line* line);

/* The three searches above under the searcher's selection (vorlex_searcher_set_selection),
 * each line handed to on_line. The arguments, reading, errors and threads are as for
 * vorlex_search_buffer, vorlex_search_file and vorlex_search_stream; on_line may be null
 * to only count. stats: lines read, lines selected (hit_lines) and the matches on the
 * selected lines (hits); a line selected in binary data and noted counts as selected.
 * Reaching max_count or binary data ends a search with VORLEX_OK. */
VORLEX_PUBLIC vorlex_status vorlex_search_buffer_lines(vorlex_searcher* searcher, const char* data,
                                                       size_t size, vorlex_line_callback on_line,
                                                       void* context, vorlex_stats* stats);
VORLEX_PUBLIC vorlex_status vorlex_search_file_lines(vorlex_searcher* searcher, const char* path,
                                                     vorlex_line_callback on_line, void* context,
                                                     vorlex_stats* stats);
VORLEX_PUBLIC vorlex_status vorlex_search_stream_lines(vorlex_searcher* searcher,
                                                       vorlex_read_callback read,
                                                       void* read_context,
                                                       vorlex_line_callback on_line, void* context,
                                                       vorlex_stats* stats);

/* Searching a set of paths and trees: vorlex_search_paths walks them as the vorlex command
 * walks its operands (one rule for both) and searches every file it finds.
 *   - A path is searched as it is; a folder among them is walked through with
 *     VORLEX_WALK_RECURSIVE (each folder's entries in the byte order of their names,
 *     files and folders interleaved, depth first), else it is an error (EISDIR). Paths of
 *     any length and trees of any depth (deeper than PATH_MAX too) are walked whole.
 *   - Inside a folder: names beginning with '.' are passed over unless VORLEX_WALK_HIDDEN;
 *     symbolic links are passed over unless VORLEX_WALK_FOLLOW_LINKS, with which a link
 *     that names nothing or loops is an error (ENOENT, ELOOP) and a folder reached again
 *     through a link is a VORLEX_FILE_LOOP; devices, FIFOs and sockets are passed over
 *     (reading one may wait for ever) unless VORLEX_WALK_DEVICES; a file whose first
 *     96 KiB hold a zero byte (other than UTF-16 text) is binary and passed over unless
 *     VORLEX_WALK_BINARY_FILES. A path given is searched whatever it is.
 *   - globs (shell wildcards: '*', '?', '[...]', '\'; matched against a file's name, and
 *     for a path given also against each trailing part after a '/') say which files are
 *     searched: the last one that matches decides, and when none does a file is searched
 *     unless the first glob is an include. exclude_dirs: folders not entered (by their
 *     names, or a path given as a whole).
 *   - Each problem with one path (a folder that cannot be listed, a file that cannot be
 *     opened or read, a link that leads nowhere) goes to on_file, and the walk goes on.
 * Paths are bytes as the system takes them (UTF-8 on Windows), NUL-terminated. */
#define VORLEX_WALK_RECURSIVE 0x01u
#define VORLEX_WALK_HIDDEN 0x02u
#define VORLEX_WALK_FOLLOW_LINKS 0x04u
#define VORLEX_WALK_BINARY_FILES 0x08u
#define VORLEX_WALK_DEVICES 0x10u
/* on_file hears of every file (its begin and end), not only of those with hits. */
#define VORLEX_WALK_EVERY_FILE 0x20u
/* A file's lines come all at once with its VORLEX_FILE_END (the event's lines and
 * line_count) instead of one by one to on_line: one call a file, for hosts to which
 * each call is dear (an interpreter). The lines are laid out in three blocks, so that a
 * host reads each block at once: the vorlex_line records one after another (lines); their
 * texts one after another in line order, each followed by a line feed (0x0A) that is not
 * part of it (length leaves it out); their matches one after another in line order. */
#define VORLEX_WALK_LINES_AT_END 0x40u
/* With VORLEX_WALK_LINES_AT_END (without it: VORLEX_E_ARGUMENT): the files (and
 * problems) ready one after another come together, in one VORLEX_FILE_BATCH event whose
 * events are the VORLEX_FILE_END, _ERROR and _LOOP events that would have come one by
 * one, in the same order; no VORLEX_FILE_BEGIN comes (each END names its file). A caller
 * slower than the search gets larger batches. Returning nonzero stops the search after
 * the whole batch. */
#define VORLEX_WALK_BATCHES 0x80u
/* With VORLEX_WALK_LINES_AT_END and a searcher of UTF-8 words (without either:
 * VORLEX_E_ARGUMENT): the matches' offset and length count the characters of the line's
 * text rather than its bytes, as a host whose strings hold code points counts them after
 * decoding the text: each well-formed sequence is one, and so is each maximal ill-formed
 * part, which such a decoder replaces with one U+FFFD (a lead byte with the continuation
 * bytes that may follow it, or a byte that begins nothing). */
#define VORLEX_WALK_CHARACTER_SPANS 0x100u

/* One include or exclude glob. */
typedef struct vorlex_file_glob {
  const char* glob;
  int32_t include; /* nonzero: files that match are searched; 0: they are passed over */
} vorlex_file_glob;

/* How vorlex_search_paths walks; a null pointer to it: the defaults (all zero). */
typedef struct vorlex_walk_options {
  uint32_t flags; /* VORLEX_WALK_* */
  const vorlex_file_glob* globs;
  size_t glob_count;
  const char* const* exclude_dirs; /* globs of folder names */
  size_t exclude_dir_count;
  /* Threads that search: 0 for one per processor (at most 8), 1 for none but the
   * caller's own. Whatever their number, the callbacks come on the calling thread in the
   * walk's order. */
  uint32_t threads;
} vorlex_walk_options;

/* What on_file hears. */
typedef enum vorlex_file_event_kind {
  VORLEX_FILE_BEGIN = 0, /* a file's lines follow */
  VORLEX_FILE_END = 1,   /* its lines are all given; status, stats and encoding tell the rest */
  VORLEX_FILE_ERROR = 2, /* a path that could not be listed, looked up or opened: os_error */
  VORLEX_FILE_LOOP = 3,  /* a folder reached again inside itself through a link: passed over */
  VORLEX_FILE_BATCH = 4, /* with VORLEX_WALK_BATCHES: event_count events follow in events */
  VORLEX_FILE_LISTED = 5 /* vorlex_list_paths: a file the walk gives (its path alone) */
} vorlex_file_event_kind;

/* The pointers are valid only during the callback. */
typedef struct vorlex_file_event {
  int32_t kind;              /* vorlex_file_event_kind */
  const char* path;          /* as the walk names it: a path given, or one joined with the
                              * names below it ("" and "/" are not added to) */
  vorlex_status status;      /* END: VORLEX_OK, or VORLEX_E_READ when a read failed midway;
                              * ERROR: VORLEX_E_OPEN */
  int os_error;              /* the errno of an ERROR or of an END with VORLEX_E_READ; else 0 */
  const vorlex_stats* stats; /* END: the file's counts; else null */
  const char* encoding;      /* END: what the file was read as (vorlex_input_encoding) */
  size_t line_count;         /* END with VORLEX_WALK_LINES_AT_END: the file's lines, */
  const vorlex_line* lines;  /* as on_line would have had them (else 0 and null) */
  size_t event_count;        /* BATCH: the events in it, one after another, */
  const struct vorlex_file_event* events; /* (else 0 and null) */
} vorlex_file_event;

/* Called on the calling thread; returns 0 to go on, nonzero to stop the whole search. */
typedef int (*vorlex_file_callback)(void* context, const vorlex_file_event* event);

/* Searches the path_count paths with searcher's terms, settings, selection and input
 * encoding, walking as options say (see above). For each file the walk gives, in the
 * walk's order and all on the calling thread: VORLEX_FILE_BEGIN, the file's lines to
 * on_line (each as vorlex_search_file_lines gives them; a file's lines together, never
 * mixed with another file's), VORLEX_FILE_END; a file that hands on no line is silent
 * unless VORLEX_WALK_EVERY_FILE.
 * Problems come as VORLEX_FILE_ERROR (or VORLEX_FILE_LOOP) in their place in that order.
 * on_file and on_line may be null; context is passed to both; either stops the search by
 * returning nonzero. Files are searched on threads inside (options->threads), each with a
 * searcher of its own prepared as searcher was, so that a file's hits never depend on
 * the files searched before it (in the pattern dialect each file starts afresh);
 * searcher itself is not changed. stats, when not null, receives the sums over the files
 * (lines read, lines selected, matches on them).
 * Returns VORLEX_OK when every path was walked and searched, VORLEX_STOPPED, VORLEX_E_OPEN
 * or VORLEX_E_READ when a path met a problem (each told to on_file; the walk went on),
 * or VORLEX_E_ARGUMENT (searcher null, paths null with a count, a null path or glob,
 * unknown flags), VORLEX_E_NO_MEMORY, VORLEX_E_INTERNAL. Callbacks may call any function
 * here but on searcher. */
VORLEX_PUBLIC vorlex_status vorlex_search_paths(vorlex_searcher* searcher, const char* const* paths,
                                                size_t path_count,
                                                const vorlex_walk_options* options,
                                                vorlex_file_callback on_file,
                                                vorlex_line_callback on_line, void* context,
                                                vorlex_stats* stats);

/* Lists the files the walk gives for the path_count paths, without searching them: the
 * same walk as vorlex_search_paths' under the same options (see above; only the flags
 * RECURSIVE, HIDDEN, FOLLOW_LINKS, BINARY_FILES and DEVICES count, and options->threads
 * plays no part), so that a host can hand the files to searches of its own (other
 * processes or machines) and search exactly what vorlex_search_paths would. Each file
 * comes to on_file as a VORLEX_FILE_LISTED event with its path (status VORLEX_OK, the rest
 * zero), in the walk's order, on the calling thread; problems as VORLEX_FILE_ERROR (the
 * errno in os_error) or VORLEX_FILE_LOOP in their place, and the walk goes on. A file
 * found inside a folder is opened and its first 96 KiB read to tell a binary one (passed
 * over unless VORLEX_WALK_BINARY_FILES; one that cannot be opened or read is an ERROR); a
 * path given is listed as it is, whatever it is, without being opened. on_file may be
 * null; returning nonzero from it stops the walk. Returns VORLEX_OK, VORLEX_STOPPED,
 * VORLEX_E_OPEN when a path met a problem (each told; the walk went on), or
 * VORLEX_E_ARGUMENT (paths null with a count, a null path or glob, other flags),
 * VORLEX_E_NO_MEMORY, VORLEX_E_INTERNAL. Thread-safe: it uses no searcher and no state
 * of its own between calls. */
VORLEX_PUBLIC vorlex_status vorlex_list_paths(const char* const* paths, size_t path_count,
                                              const vorlex_walk_options* options,
                                              vorlex_file_callback on_file, void* context);

/* The system error code (errno) behind the VORLEX_E_OPEN or VORLEX_E_READ of the
 * searcher's last search; 0 when that search ended otherwise, and for null. */
VORLEX_PUBLIC int vorlex_os_error(const vorlex_searcher* searcher);

/* A short English text naming a status, never null; static storage. */
VORLEX_PUBLIC const char* vorlex_status_text(vorlex_status status);

/* The library's version, "MAJOR.MINOR.PATCH"; static storage. */
VORLEX_PUBLIC const char* vorlex_version(void);

#ifdef __cplusplus
}
#endif

#endif /* VORLEX_H */
