/* Numbers of the library's resources, controls and commands; shared by the resource
 * script and the code, so plain macros only. */
#ifndef VORLEX_UI_RESOURCE_IDS_H
#define VORLEX_UI_RESOURCE_IDS_H

/* Dialog templates, menus and icons. */
#define IDD_SEARCH_DIALOG 1
#define IDD_WINDOW_LIST 2
#define IDD_VIEWER 3
#define IDM_WINDOW_LIST 2
#define IDM_VIEWER 3
#define IDI_SEARCH 1
#define IDI_DOCUMENT 2

/* Search dialog controls; the buttons double as their commands. */
#define IDC_FILE_NAME 101
#define IDC_WORDS 102
#define IDC_OUTPUT_GROUP 103
#define IDC_LOGICAL_LINE 104
#define IDC_CUT_OUT 105
#define IDC_FORM_GROUP 106
#define IDC_MATCH_CASE 107
#define IDC_MATCH_WIDTH 108
#define IDC_NORMAL_SEARCH 109
#define IDC_PATTERN_SEARCH 110
#define IDC_CLOSE 201
#define IDC_START_SEARCH 202
/* Commands the dialog's exports send. */
#define CMD_APPLY_SETTINGS 301
#define CMD_APPLY_FILE_NAME 302

/* The window list's list box and the viewer's edit control. */
#define IDC_ENTRY_LIST 101
#define IDC_VIEW_TEXT 111

/* Window list and viewer commands. */
#define CMD_TILE 155
#define CMD_MINIMIZE_ALL 156
#define CMD_CLOSE 157
#define CMD_VIEWER_CLOSING 401
#define CMD_UNDO 24321
#define CMD_CUT 24322
#define CMD_COPY 24323
#define CMD_PASTE 24324

#endif
