// The module's resources and registrations as a host finds them: the three dialog
// templates control by control, the two menus, the icons, the window classes and the
// exports of the user interface at their ordinals.
#include <gtest/gtest.h>

#include <cwctype>

#include "exports/export_table.h"
#include "ui_driver.h"

using namespace ui_test;
using vorlex::test::publishedName;

namespace {

// Reads a DIALOG (not DIALOGEX) template.
class TemplateReader {
 public:
  // The reader has no length to check against, so callers must take the fields in the template's
  // own order; one field skipped or read at the wrong width shifts all that follow.
  explicit TemplateReader(const void* data) : p_(static_cast<const uint8_t*>(data)) {}
  uint32_t dword() {
    uint32_t v;
    memcpy(&v, p_, 4);
    p_ += 4;
    return v;
  }
  uint16_t word() {
    uint16_t v;
    memcpy(&v, p_, 2);
    p_ += 2;
    return v;
  }
  // Positions and sizes are signed 16-bit values in a template, so 0xFFFF reads as -1 here but as
  // 65535 through word().
  int16_t shortValue() { return static_cast<int16_t>(word()); }
  // A string or, after 0xFFFF, an ordinal written as "#n".
  std::wstring nameOrOrdinal() {
    // The first word decides the form: 0xFFFF, 0x0080 gives "#128", while a lone 0 gives an empty
    // string and uses up just that word. For text the loop also consumes the terminating 0,
    // leaving the reader at the next field.
    uint16_t first = word();
    if (first == 0xFFFF) return L"#" + std::to_wstring(word());
    std::wstring s;
    for (uint16_t c = first; c; c = word()) s += static_cast<wchar_t>(c);
    return s;
  }
  // Skips padding up to the next multiple of four, measured from the start of the template and not
  // from the address: at offset 50 it moves to 52, at 52 it stays.
  void alignDword(const void* base) {
    while ((p_ - static_cast<const uint8_t*>(base)) % 4) ++p_;
  }

 private:
  const uint8_t* p_;
};

// One expected item of a template. The text is UTF-8 and goes through wide() before the
// comparison.
struct Control {
  const char* kind;  // "#128" button, "#129" edit, "#130" static, "#131" list box
  // Labels without an id are stored as 0xFFFF. They must be written so in the table, since the id
  // is read as an unsigned word: 65535 would not equal -1.
  int id;
  const char* text;
  int x, y, cx, cy;
  uint32_t style;
};

// Expected header and items of one template. The menu uses the notation of nameOrOrdinal(): "" for
// no menu, "#2" for the menu with ordinal 2.
struct Dialog {
  int resource;
  uint32_t style;
  const char* className;
  const char* caption;
  const char* menu;
  int pointSize;
  const char* font;
  int x, y, cx, cy;
  std::vector<Control> controls;
};

// Styles are compared as whole values, so the bits shared by the controls in the table have to be
// part of each expected style too.
constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;

// The controls stand in template order, which is also the order of the comparison; swapping two
// rows fails the test even if both controls exist.
const Dialog kDialogs[] = {
    {1,
     0x80CA0040,
     "KInputBox",
     "#検索 Input Box",
     "",
     9,
     "ＭＳ 明朝",
     18,
     41,
     269,
     111,
     {
         {"#130", 0xFFFF, "ファイル名", 10, 2, 80, 10, kChild | WS_GROUP | SS_LEFT},
         {"#129", 101, "", 5, 15, 200, 15, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
         {"#130", 0xFFFF, "検索語句", 10, 35, 84, 10, kChild | WS_GROUP | SS_LEFT},
         {"#129", 102, "", 5, 45, 110, 60,
          kChild | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_MULTILINE |
              ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN},
         {"#128", 106, "検索形式", 122, 35, 83, 70, kChild | WS_GROUP | BS_GROUPBOX},
         {"#128", 107, "ABC/abcの区別", 125, 48, 69, 12, kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
         {"#128", 108, "あイ１ｱｲ1の区別", 125, 62, 75, 12, kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
         {"#128", 109, "通常検索", 125, 75, 61, 11, kChild | BS_AUTORADIOBUTTON},
         {"#128", 110, "正規表現検索", 125, 89, 61, 11, kChild | BS_AUTORADIOBUTTON},
         {"#128", 103, "出力形式", 210, 35, 55, 45, kChild | WS_GROUP | BS_GROUPBOX | BS_LEFTTEXT},
         {"#128", 104, "論理行", 215, 50, 40, 10, kChild | WS_TABSTOP | BS_AUTORADIOBUTTON},
         {"#128", 105, "切り出し", 215, 65, 42, 12, kChild | WS_TABSTOP | BS_AUTORADIOBUTTON},
         {"#128", 201, "Close", 210, 5, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
         {"#128", 202, "検索開始", 210, 85, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
     }},
    {2,
     0x10CC0040,
     "KSelectWin",
     "#Select Windows",
     "#2",
     10,
     "標準明朝",
     23,
     13,
     153,
     120,
     {
         {"#131", 101, "", 0, 0, 153, 120,
          kChild | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT},
     }},
    {3,
     0x10CF0040,
     "KViewBox",
     "",
     "#3",
     10,
     "標準明朝",
     26,
     26,
     240,
     125,
     {
         {"#129", 111, "", 0, 2, 240, 123,
          kChild | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN},
     }},
};

// googletest finds this by argument lookup and uses it to show the parameter; otherwise it would
// print the raw bytes of the struct.
void PrintTo(const Dialog& d, std::ostream* os) { *os << "dialog template " << d.resource; }

std::wstring upper(std::wstring s) {
  for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(c));
  return s;
}

// Answers null for a missing resource, so callers can check before reading. The pointer leads into
// the loaded module: nothing has to be freed, and it holds only as long as the library stays
// loaded.
const void* resource(int id, LPCSTR type) {
  HRSRC found = FindResourceA(library(), MAKEINTRESOURCEA(id), type);
  return found ? LockResource(LoadResource(library(), found)) : nullptr;
}

class DialogTemplateTest : public testing::TestWithParam<Dialog> {};

// Walks the template once from front to back, so each read both checks a field and moves on to the
// next. An expectation can't be dropped or moved without still reading its field.
TEST_P(DialogTemplateTest, HoldsItsWindowAndEveryControl) {
  const Dialog& d = GetParam();
  const void* data = resource(d.resource, MAKEINTRESOURCEA(5));  // RT_DIALOG
  // Must stop the test here, as the reader would otherwise dereference null.
  ASSERT_NE(data, nullptr);
  TemplateReader r(data);
  EXPECT_EQ(r.dword(), d.style);
  EXPECT_EQ(r.dword(), 0u) << "extended styles";
  // The count lies between the styles and the position, so it is taken here and compared only once
  // the header has been read.
  const uint16_t count = r.word();
  EXPECT_EQ(r.shortValue(), d.x);
  EXPECT_EQ(r.shortValue(), d.y);
  EXPECT_EQ(r.shortValue(), d.cx);
  EXPECT_EQ(r.shortValue(), d.cy);
  EXPECT_EQ(r.nameOrOrdinal(), wide(d.menu));
  // Class names compare without case; the resource compiler writes them in upper case.
  EXPECT_EQ(upper(r.nameOrOrdinal()), upper(wide(d.className)));
  EXPECT_EQ(r.nameOrOrdinal(), wide(d.caption));
  // Point size and typeface are present only in templates with DS_SETFONT (0x40), a bit that all
  // three expected styles contain.
  EXPECT_EQ(r.word(), d.pointSize);
  EXPECT_EQ(r.nameOrOrdinal(), wide(d.font));
  // Fatal on purpose: the loop runs over the expected controls, and with fewer in the template it
  // would read beyond the last one.
  ASSERT_EQ(count, d.controls.size());
  for (const Control& c : d.controls) {
    SCOPED_TRACE(c.id);
    // Each item starts on a DWORD boundary, but the strings and words before it can end halfway
    // between two.
    r.alignDword(data);
    EXPECT_EQ(r.dword(), c.style);
    EXPECT_EQ(r.dword(), 0u);
    EXPECT_EQ(r.shortValue(), c.x);
    EXPECT_EQ(r.shortValue(), c.y);
    EXPECT_EQ(r.shortValue(), c.cx);
    EXPECT_EQ(r.shortValue(), c.cy);
    EXPECT_EQ(r.word(), c.id);
    EXPECT_EQ(r.nameOrOrdinal(), wide(c.kind));
    EXPECT_EQ(r.nameOrOrdinal(), wide(c.text));
    // A size of 0 means that no data follows. With any other value the reader would have to skip
    // those bytes before the next control.
    EXPECT_EQ(r.word(), 0) << "creation data";
  }
}

INSTANTIATE_TEST_SUITE_P(Templates, DialogTemplateTest, testing::ValuesIn(kDialogs));

// For a separator only the null text counts; its command is not compared.
struct MenuItem {
  const char* text;  // null for a separator
  UINT command;
};

// Checks one popup of a menu bar by position. The ASSERT lines leave only this helper, so the
// calling test goes on and still destroys its menu. Titles come back in the ANSI code page and are
// compared with the bytes from sj(), so the Japanese ones match only where that page is 932.
void expectPopup(HMENU menu, int position, const char* title, const std::vector<MenuItem>& items) {
  char buffer[128] = {};
  GetMenuStringA(menu, position, buffer, sizeof buffer, MF_BYPOSITION);
  EXPECT_EQ(std::string(buffer), sj(title));
  HMENU popup = GetSubMenu(menu, position);
  ASSERT_NE(popup, nullptr);
  // Separators count as items, which keeps the index in the list equal to the position in the
  // popup.
  ASSERT_EQ(GetMenuItemCount(popup), static_cast<int>(items.size()));
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    SCOPED_TRACE(i);
    if (!items[i].text) {
      EXPECT_TRUE(GetMenuState(popup, i, MF_BYPOSITION) & MF_SEPARATOR);
      continue;
    }
    GetMenuStringA(popup, i, buffer, sizeof buffer, MF_BYPOSITION);
    EXPECT_EQ(std::string(buffer), sj(items[i].text));
    EXPECT_EQ(GetMenuItemID(popup, i), items[i].command);
  }
}

TEST(Menus, WindowListMenuHasArrangeMinimizeAndClose) {
  // A menu loaded by hand and attached to no window belongs to the caller, hence the DestroyMenu
  // at the end.
  HMENU menu = LoadMenuA(library(), MAKEINTRESOURCEA(2));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetMenuItemCount(menu), 1);
  expectPopup(menu, 0, "Windows",
              {{"整列", 155},
               {nullptr, 0},
               {"RIzed Win All Icons", 156},
               {nullptr, 0},
               {"RIzed Win All Close", 157}});
  DestroyMenu(menu);
}

// Arrange and close carry the same commands, 155 and 157, as in the window list's menu. The access
// marks are octal escapes because those end after three digits; in "\x1EC" the C would be read as
// another hex digit.
TEST(Menus, ViewerMenuHasWindowsAndEditPopups) {
  HMENU menu = LoadMenuA(library(), MAKEINTRESOURCEA(3));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetMenuItemCount(menu), 2);
  expectPopup(menu, 0, "Windows", {{"整列", 155}, {nullptr, 0}, {"Close(&Q)", 157}});
  // 0x1E and 0x1F enclose the access letter.
  expectPopup(menu, 1, "編集(\036E\037ｳ)",
              {{"取り消す(\036U\037ﾄ)\tCtrl+Z", 24321},
               {"切り取り(\036C\037ｷ)\tCtrl+X", 24322},
               {"ｺﾋﾟｰ(\036C\037ｺ)\tCtrl+C", 24323},
               {"貼り付け(\036P\037ﾊ)\tCtrl+V", 24324}});
  DestroyMenu(menu);
}

#pragma pack(push, 2)
// With two-byte packing an entry takes 14 bytes (4 + 4 + 4 + 2). Default alignment would pad it to
// 16, and the second image of a group would be read two bytes too late.
struct IconEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

// Lists the images of an icon group in stored order. A missing group gives an empty list, which
// fails the comparison in the tests without reading through null.
std::vector<std::pair<int, int>> iconImages(int id) {
  const auto* group =
      static_cast<const WORD*>(resource(id, MAKEINTRESOURCEA(14)));  // RT_GROUP_ICON
  std::vector<std::pair<int, int>> images;                           // (size, colours)
  if (!group) return images;
  // Three words, 6 bytes in all, come before the entries; the last of them, group[2], is the
  // number of images.
  const auto* entries = reinterpret_cast<const IconEntry*>(group + 3);
  for (int i = 0; i < group[2]; ++i) {
    EXPECT_EQ(entries[i].width, entries[i].height);
    // Four bits per pixel agree with the 16 colours that the tests expect.
    EXPECT_EQ(entries[i].bitCount, 4);
    images.emplace_back(entries[i].width, entries[i].colours);
  }
  return images;
}

TEST(Icons, SearchIconHasOne32PixelImageIn16Colours) {
  EXPECT_EQ(iconImages(1), (std::vector<std::pair<int, int>>{{32, 16}}));
}

TEST(Icons, DocumentIconHas32And16PixelImagesIn16Colours) {
  EXPECT_EQ(iconImages(2), (std::vector<std::pair<int, int>>{{32, 16}, {16, 16}}));
}

// The icon field only says whether the class has an icon, not which one.
struct WindowClass {
  const char* name;
  const char* procedure;  // decorated exported name, or null for the dialog's own
  bool icon;
};

void PrintTo(const WindowClass& c, std::ostream* os) { *os << c.name; }

class WindowClassTest : public testing::TestWithParam<WindowClass> {};

// GetClassInfoA is asked with the library's own module handle, so the classes must already be
// registered under that module when the test runs.
TEST_P(WindowClassTest, IsRegisteredAsADialogClass) {
  const WindowClass& expected = GetParam();
  WNDCLASSA c = {};
  ASSERT_TRUE(GetClassInfoA(library(), expected.name, &c));
  EXPECT_EQ(c.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
  EXPECT_EQ(c.cbClsExtra, 0);
  // DLGWINDOWEXTRA in 32-bit Windows: the room the dialog manager needs in each window of a
  // private dialog class.
  EXPECT_EQ(c.cbWndExtra, 30);
  // System cursors and stock objects are shared, so asking again yields the same handle and
  // comparing handles is enough.
  EXPECT_EQ(c.hCursor, LoadCursorA(nullptr, IDC_ARROW));
  EXPECT_EQ(c.hbrBackground, GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(c.lpszMenuName, nullptr);
  EXPECT_EQ(c.hIcon != nullptr, expected.icon);
  if (expected.procedure) {
    EXPECT_EQ(reinterpret_cast<void*>(c.lpfnWndProc),
              reinterpret_cast<void*>(
                  GetProcAddress(library(), publishedName(expected.procedure).c_str())));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Classes, WindowClassTest,
    testing::Values(WindowClass{"KInputBox", nullptr, true},
                    WindowClass{"KViewBox", "?KViewWinsProc@@YGJPAUHWND__@@IIJ@Z", true},
                    WindowClass{"KSelectWin", "?KSelectionProc@@YGJPAUHWND__@@IIJ@Z", false}));

// Looks up each function by name and by ordinal and expects one address. Ordinals 3 to 7 are not
// covered here.
TEST(Exports, UserInterfaceFunctionsSitAtTheirOrdinals) {
  const std::pair<const char*, int> exports[] = {
      {"?KSelectionProc@@YGJPAUHWND__@@IIJ@Z", 1},
      {"?KViewWinsProc@@YGJPAUHWND__@@IIJ@Z", 2},
      {"_KFileName@4", 8},
      {"_KFileView@4", 9},
      {"_KFindData@16", 10},
      {"_KFindStart@0", 11},
      {"_KInputBoxClose@0", 12},
      {"_KInputBoxIcon@0", 13},
      {"_KInputMain@0", 14},
      {"_KInputSub@4", 15},
      {"_KSelectionWinClose@0", 16},
      {"_KView@8", 17},
      {"_KViewNextIsOpen@0", 18},
  };
  for (const auto& [name, ordinal] : exports) {
    SCOPED_TRACE(name);
    FARPROC byName = GetProcAddress(library(), publishedName(name).c_str());
    // Needed besides the comparison below, because two failed lookups would both be null and so
    // compare equal.
    EXPECT_NE(byName, nullptr);
    EXPECT_EQ(byName, GetProcAddress(library(), MAKEINTRESOURCEA(ordinal)));
  }
}

}  // namespace
