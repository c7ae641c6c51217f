// Every text the program shows, in each of its languages: one table, looked up by id.
//
// The screen, the title notes, the saved parameters and the back ends' own messages all
// take their words from here; where each text goes stays with the code that draws it.
// Polish is the default and its texts are the program's original ones, without
// diacritics. The language is chosen by the back end (its option, its key) and read by
// everyone who draws or writes a text.
#pragma once

enum Lang {
    LANG_PL,
    LANG_EN,
    LANG_COUNT,
};

enum TextId {
    // main menu keys (ekr_menu)
    TX_MENU_ESC,
    TX_MENU_ENTER,
    TX_MENU_M,
    TX_MENU_SPACE,
    TX_MENU_W,
    TX_MENU_BACKSPACE,
    // status panel labels and the words of its values
    TX_LABEL_M,
    TX_LABEL_LX,
    TX_LABEL_BOUNDARY,
    TX_LABEL_T,
    TX_LABEL_STEP,
    TX_LABEL_E,
    TX_RIGID,
    TX_PERIODIC,
    TX_FERRO,
    TX_ANTIFERRO,
    // the run notice
    TX_RUN,
    TX_RUN_ESC,
    // the editor's parameter list and its arrow prompt
    TX_EDIT_TITLE,
    TX_EDIT_X_F,
    TX_EDIT_Y_B,
    TX_EDIT_T_H,
    TX_EDIT_M_K,
    TX_EDIT_ESC,
    TX_EDIT_ARROWS,
    TX_EDIT_ARROWS_2,
    TX_EDIT_ENTER,
    // chart captions, and the marks of the scales (the same in every language)
    TX_CHART_TIME,
    TX_CHART_TIME_UNIT,
    TX_CHART_TIME_UNIT_2,
    TX_CHART_CORR,
    TX_CHART_CORR_X,
    TX_CHART_CORR_Y,
    TX_CHART_HIST,
    TX_CHART_HIST_BINS,
    TX_SCALE_PLUS_1,
    TX_SCALE_MINUS_1,
    TX_SCALE_400,
    TX_SCALE_600,
    TX_SCALE_M,
    // the start-up refusal, on the console
    TX_REFUSAL,
    // the window's title and its notes
    TX_TITLE,
    TX_TITLE_KEYS, // the window's help and language keys, named in the other language too
    TX_PACE_ONE,  // after 1
    TX_PACE_FEW,  // after 2, 3, 4, 22, ... (Polish: not 12, 13, 14)
    TX_PACE_MANY, // after 5, 12, 20, ...
    TX_SAVED,
    TX_NOT_SAVED,
    TX_NO_PERMISSION,
    TX_READ_ONLY,
    TX_NO_SPACE,
    TX_NO_FOLDER,
    TX_NAMES_TAKEN,
    TX_RECORDING,       // the title while a recording runs: the word, then M:SS
    TX_RECORDING_STOP,  // ... and its key
    TX_RECORDING_BOUND, // before "zapisano: NAME" when the size bound stopped it
    // the saved parameters file's labels and words
    TX_FILE_STEPS,
    TX_FILE_BOUNDARY,
    TX_FILE_RIGID,
    TX_FILE_PERIODIC,
    TX_FILE_COUPLING,
    TX_FILE_FERRO,
    TX_FILE_ANTIFERRO,
    TX_FILE_CLOCK,
    TX_FILE_LIVE_CHANGE, // a change of T or H during a run: step, T, H
    // the page's own texts: its end page, a browser that cannot run it, no JavaScript
    TX_PAGE_ENDED,
    TX_PAGE_ANY_KEY,
    TX_PAGE_LAST_RESULTS, // the end page: the last results still saved
    TX_PAGE_NO_WASM,
    TX_PAGE_NO_SCRIPT,
    // the help over the screen (shell/help.h), row by row
    TX_HELP_TITLE,
    TX_HELP_MENU,
    TX_HELP_ENTER,
    TX_HELP_RUN_ESC,
    TX_HELP_SPACE,
    TX_HELP_M,
    TX_HELP_W,
    TX_HELP_BACKSPACE,
    TX_HELP_ESC,
    TX_HELP_EDITOR,
    TX_HELP_LETTERS,
    TX_HELP_ARROWS,
    TX_HELP_CONFIRM,
    TX_HELP_EDITOR_ESC,
    TX_HELP_WINDOW,
    TX_HELP_PACE,
    TX_HELP_F11,
    TX_HELP_F12,     // the windows' save
    TX_HELP_F9,      // recording
    TX_HELP_CTRL_S,  // the page's save
    TX_HELP_F1,
    TX_HELP_F2,
    TX_HELP_MOUSE,
    TX_HELP_LIVE_T, // the live keys of T and H (the help's rows once they are wired)
    TX_HELP_LIVE_H,
    TX_HELP_CLOSE,
    // the page's own controls
    TX_PAGE_HELP,
    TX_PAGE_LANGUAGE,
    TX_PAGE_SAVE,
    TX_PAGE_SAVE_NAME,
    TX_PAGE_FULL,
    TX_PAGE_FULL_NAME,
    TX_PAGE_RECORD,      // the strip's recording key, short: the strip beside the picture
    TX_PAGE_RECORD_NAME,
    TX_PAGE_UP,
    TX_PAGE_DOWN,
    TX_PAGE_LEFT,
    TX_PAGE_RIGHT,
    TX_PAGE_FASTER,
    TX_PAGE_SLOWER,
    TX_PAGE_KEYS,
    // the quit line asking again after a click or a tap on it
    TX_MENU_ESC_CLICK_AGAIN,
    TX_MENU_ESC_TAP_AGAIN,
    // the page's line on a link's name or value not taken: the problem, the value used
    TX_PAGE_LINK_PROBLEM,
    TX_PAGE_LINK_USED,
    TX_PAGE_LINK_IGNORED,
    // the page's sliders of T and H: shown, and a reader's name
    TX_PAGE_LIVE_T,
    TX_PAGE_LIVE_H,
    TX_PAGE_LIVE_T_NAME,
    TX_PAGE_LIVE_H_NAME,
    TX_PAGE_LIVE_TOGGLE,
    // the help's pointer rows for a finger; its quit row asking again
    TX_HELP_TOUCH,
    TX_HELP_CLOSE_TOUCH,
    TX_HELP_ESC_CLICK_AGAIN,
    TX_HELP_ESC_TAP_AGAIN,
    TEXT_COUNT,
};

// The text in the current language.
const char* text_of(TextId id);
// The text in a given language.
const char* text_in(TextId id, Lang lang);

// The current language: LANG_PL until a back end sets another.
Lang text_lang();
void set_text_lang(Lang lang);

// "pl" or "en" as a command line or a page address names it: true with *lang set.
bool lang_parse(const char* name, Lang* lang);
// The name lang_parse reads back.
const char* lang_name(Lang lang);

// The form of a noun after the count n, as three texts in a row of the table give it
// (one, few, many: TX_PACE_ONE and the two after it). Polish: 1 krok; 2-4, 22-24, 32-34,
// ... kroki; 0, 5-21, 25-31, ... krokow (and 12-14, 112-114, ...). English: one, else many.
enum Plural {
    PLURAL_ONE,
    PLURAL_FEW,
    PLURAL_MANY,
};
Plural plural_of(long n, Lang lang);
