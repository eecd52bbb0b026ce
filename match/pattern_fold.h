// The composing width fold of a term of the pattern dialect (text/width_fold.h folds the
// text it is matched with). The dialect's own characters keep their meaning and are
// read as they always are: '^' at the start, the '&' between parts, '@' and '*' before
// a part, the elements '#', '*', '.' and '[...]' (with '^' and '-' inside a class).
// Every character the term compares with the text - a literal, an escape, a member or
// end of a class range - is folded as text is, so that the folded term holds no escape:
// '\.' becomes ．, '\\' becomes ￥ ('\r' and '\t' still give CR and TAB), and ﾊﾟ is
// one element (a class member, a range end) as it is one character in the text.
//
// What changes under the fold: a class range runs over the folded codes ([ｱ-ｵ] is
// [ア-オ], small kana and voiced kana included); the pattern is cut at 255 bytes of its
// folded form (an ASCII character takes two), at a character's end; and the parts are
// cut at every separator, so that a lone lead byte just before a '&' no longer takes it
// as its trail byte.
#pragma once

#include <string>

namespace vorlex {

// The folded form of term (null gives the empty text).
std::string foldPattern(const char* term);

}  // namespace vorlex
