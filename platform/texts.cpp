// The table of every text the program shows, one column per language (see texts.h).
#include "platform/texts.h"

#include <cstring>

namespace {

// One text in all its languages. Rows are found by position, the id serving as the index into the
// table, so a new text needs its enumerator and its row at the same place in both lists.
struct Row {
    TextId id; // the row's own id, so that the order is checked when built
    // Indexed by Lang, so the Polish text stands first and the English one second. The build check
    // sees only that each is present: two texts given in the wrong order would compile and show in
    // the wrong language. A row with too few texts leaves the rest null, which the check does
    // catch.
    const char* text[LANG_COUNT];
};

// Spaces inside a text are part of the screen's layout: a value is drawn into them.
constexpr Row rows[] = {
    {TX_MENU_ESC, {"Esc   -wyjscie z programu", "Esc   -quit the program"}},
    {TX_MENU_ENTER, {"Enter -relaksacja", "Enter -relaxation run"}},
    {TX_MENU_M, {"M     -zerowanie magnetyzacji", "M     -reset means, Chi, steps"}},
    {TX_MENU_SPACE, {"Space -zmiana parametrow", "Space -change parameters"}},
    {TX_MENU_W, {"W     -zmiana wykresu ", "W     -next chart"}},
    {TX_MENU_BACKSPACE, {"<-    -nowy rozklad spinow", "<-    -new spin configuration"}},

    {TX_LABEL_M, {" M:             <M>:", " M:             <M>:"}},
    {TX_LABEL_LX, {" LX:             LY:", " LX:             LY:"}},
    {TX_LABEL_BOUNDARY, {" Brzeg:", " Border:"}},
    {TX_LABEL_T, {" T:              H:", " T:              H:"}},
    {TX_LABEL_STEP, {" Krok relaksacji:      / ", " Relaxation step:      / "}},
    {TX_LABEL_E, {" E:             Chi: ", " E:             Chi: "}},
    {TX_RIGID, {"sztywn.", "rigid"}},
    {TX_PERIODIC, {"period.", "periodic"}},
    {TX_FERRO, {" Ferro", " Ferro"}},
    {TX_ANTIFERRO, {" Antyferro", " Antiferro"}},

    {TX_RUN, {"  Trwa relaksacja!", "  Relaxation running!"}},
    {TX_RUN_ESC, {" Esc  - przerwanie", " Esc  - stop the run"}},

    {TX_EDIT_TITLE, {" Zmiana wartosci parametrow", " Changing the parameters"}},
    {TX_EDIT_X_F, {"X -LX    F -ferro/antyferro", "X -LX    F -ferro/antiferro"}},
    {TX_EDIT_Y_B, {"Y -LY    B -war. brzegowy", "Y -LY    B -boundary cond."}},
    {TX_EDIT_T_H, {"T -temperatura   H -pole zewn.", "T -temp. T/Tc   H -ext. field"}},
    {TX_EDIT_M_K, {"M -magnetyzacja  K -l. krokow", "M -magnetisation K -steps/run"}},
    {TX_EDIT_ESC, {"   Esc - powrot do menu ", "   Esc - back to the menu"}},
    {TX_EDIT_ARROWS, {"     Uzyj strzalek do", "     Use the arrow keys"}},
    {TX_EDIT_ARROWS_2, {" zmiany wartosci parametru", " to change the value"}},
    {TX_EDIT_ENTER, {" Enter  - zatwierdzenie", " Enter  - confirm"}},

    {TX_CHART_TIME, {" Wykres magnetyzacji od czasu", " Magnetisation against time"}},
    {TX_CHART_TIME_UNIT, {" Wymiarem czasu jest ", " The unit of time is"}},
    {TX_CHART_TIME_UNIT_2, {"       jeden krok relaksacji", "       one relaxation step"}},
    {TX_CHART_CORR, {" Wykres funkcji korelacji", " Correlation function"}},
    {TX_CHART_CORR_X, {"  spinow w kierunku X", "  of the spins along X"}},
    {TX_CHART_CORR_Y, {"  spinow w kierunku Y", "  of the spins along Y"}},
    {TX_CHART_HIST, {" Wykres fluktuacji magnetyzacji", " Fluctuations of magnetisation"}},
    {TX_CHART_HIST_BINS, {" Przedzialy o szerokosci 0.01  ", " Bins 0.01 wide"}},
    {TX_SCALE_PLUS_1, {"1", "1"}},
    {TX_SCALE_MINUS_1, {"-1", "-1"}},
    {TX_SCALE_400, {"400", "400"}},
    {TX_SCALE_600, {"600", "600"}},
    {TX_SCALE_M, {"M", "M"}},

    {TX_REFUSAL,
     {"\n\n\a----------\n\rProgram pracuje tylko z grafika VGA!",
      "\n\n\a----------\n\rThe program works with VGA graphics only!"}},

    {TX_TITLE, {"Model Isinga", "Ising Model"}},
    {TX_TITLE_KEYS, {"F1 pomoc, F2 English", "F1 help, F2 polski"}},
    {TX_PACE_ONE, {"krok/s", "step/s"}},
    {TX_PACE_FEW, {"kroki/s", "steps/s"}},
    {TX_PACE_MANY, {"krokow/s", "steps/s"}},
    {TX_SAVED, {"zapisano: ", "saved: "}},
    {TX_NOT_SAVED, {"nie zapisano: ", "not saved: "}},
    {TX_NO_PERMISSION, {"brak prawa zapisu w katalogu", "no permission to write in the folder"}},
    {TX_READ_ONLY, {"katalog tylko do odczytu", "the folder is read-only"}},
    {TX_NO_SPACE, {"brak miejsca na dysku", "no space left on the disk"}},
    {TX_NO_FOLDER, {"brak katalogu", "no such folder"}},
    {TX_NAMES_TAKEN, {"wszystkie nazwy zajete", "every name is taken"}},
    {TX_RECORDING, {"nagrywanie", "recording"}},
    {TX_RECORDING_STOP, {", F9 koniec", ", F9 stops"}},
    {TX_RECORDING_BOUND, {"nagranie doszlo do 50 MB, ", "the recording reached 50 MB, "}},

    {TX_FILE_STEPS, {"kroki", "steps"}},
    {TX_FILE_BOUNDARY, {"brzeg", "boundary"}},
    {TX_FILE_RIGID, {"sztywny", "rigid"}},
    {TX_FILE_PERIODIC, {"periodyczny", "periodic"}},
    {TX_FILE_COUPLING, {"sprzezenie", "coupling"}},
    {TX_FILE_FERRO, {"ferro", "ferro"}},
    {TX_FILE_ANTIFERRO, {"antyferro", "antiferro"}},
    {TX_FILE_CLOCK, {"zegar", "clock"}},
    {TX_FILE_LIVE_CHANGE, {"zmiana w czasie relaksacji", "live change"}},

    {TX_PAGE_ENDED, {"Program zakonczyl dzialanie.", "The program has ended."}},
    {TX_PAGE_ANY_KEY,
     {"Nacisnij dowolny klawisz, aby zaczac od nowa.", "Press any key to start again."}},
    {TX_PAGE_LAST_RESULTS,
     {"Zapisz (Ctrl+S): wyniki, z ktorymi sie skonczyl.", "Save (Ctrl+S): the results it ended with."}},
    {TX_PAGE_NO_WASM,
     {"Ta przegladarka nie uruchomi programu (WebAssembly).",
      "This browser cannot run the program (WebAssembly)."}},
    {TX_PAGE_NO_SCRIPT,
     {"Model Isinga potrzebuje JavaScriptu.", "The Ising Model needs JavaScript."}},

    {TX_HELP_TITLE, {"Klawisze programu", "Keys of the program"}},
    {TX_HELP_MENU, {"Menu glowne:", "Main menu:"}},
    {TX_HELP_ENTER, {"  Enter      relaksacja do K krokow", "  Enter      relaxation run up to K steps"}},
    {TX_HELP_RUN_ESC, {"  Esc        w czasie relaksacji: przerwanie", "  Esc        during a run: stop it"}},
    {TX_HELP_SPACE, {"  Space      zmiana parametrow", "  Space      change parameters"}},
    {TX_HELP_M, {"  m          zerowanie magnetyzacji", "  m          reset the means, Chi and step count"}},
    {TX_HELP_W, {"  w          nastepny wykres", "  w          next chart"}},
    {TX_HELP_BACKSPACE, {"  Backspace  nowy rozklad spinow", "  Backspace  new spin configuration"}},
    {TX_HELP_ESC, {"  Esc        wyjscie z programu", "  Esc        quit the program"}},
    {TX_HELP_EDITOR, {"Zmiana parametrow:", "Parameter editor:"}},
    {TX_HELP_LETTERS, {"  x y b f t h k m  wybor parametru", "  x y b f t h k m  choose one (T in units of Tc)"}},
    {TX_HELP_ARROWS, {"  strzalki   zmiana wartosci", "  arrows     change its value"}},
    {TX_HELP_CONFIRM, {"  Enter      zatwierdzenie", "  Enter      confirm it"}},
    {TX_HELP_EDITOR_ESC, {"  Esc        powrot do menu", "  Esc        back to the menu"}},
    {TX_HELP_WINDOW, {"Okno:", "Window:"}},
    {TX_HELP_PACE, {"  + -        relaksacja szybciej, wolniej", "  + -        faster, slower runs"}},
    {TX_HELP_F11, {"  F11        pelny ekran", "  F11        full screen"}},
    {TX_HELP_F12, {"  F12        zapis ekranu i danych", "  F12        save the screen and data"}},
    {TX_HELP_F9, {"  F9         nagranie GIF: poczatek, koniec", "  F9         record a GIF: start, stop"}},
    {TX_HELP_CTRL_S, {"  Ctrl+S     zapis ekranu i danych", "  Ctrl+S     save the screen and data"}},
    {TX_HELP_F1, {"  F1         ta pomoc", "  F1         this help"}},
    {TX_HELP_F2, {"  F2         English", "  F2         polski"}},
    {TX_HELP_MOUSE, {"  prawy klik ta pomoc, klik w wiersz: jego klawisz",
                     "  right click this help, click a row: its key"}},
    {TX_HELP_LIVE_T, {"  PgUp PgDn  T w gore, w dol (takze w relaksacji)",
                      "  PgUp PgDn  T up, down (during a run too)"}},
    {TX_HELP_LIVE_H, {"  Home End   H w gore, w dol (takze w relaksacji)",
                      "  Home End   H up, down (during a run too)"}},
    {TX_HELP_CLOSE, {"Dowolny klawisz zamyka pomoc.", "Any key closes this help."}},

    {TX_PAGE_HELP, {"Pomoc (F1)", "Help (F1)"}},
    {TX_PAGE_LANGUAGE, {"English (F2)", "Polski (F2)"}},
    {TX_PAGE_SAVE, {"Zapisz", "Save"}},
    {TX_PAGE_SAVE_NAME, {"zapisz wyniki (Ctrl+S)", "save the results (Ctrl+S)"}},
    {TX_PAGE_FULL, {"Pelny", "Full"}},
    {TX_PAGE_FULL_NAME, {"pelny ekran (F11)", "full screen (F11)"}},
    {TX_PAGE_RECORD, {"GIF", "GIF"}},
    {TX_PAGE_RECORD_NAME, {"nagranie GIF (F9)", "record a GIF (F9)"}},
    {TX_PAGE_UP, {"strzalka w gore", "arrow up"}},
    {TX_PAGE_DOWN, {"strzalka w dol", "arrow down"}},
    {TX_PAGE_LEFT, {"strzalka w lewo", "arrow left"}},
    {TX_PAGE_RIGHT, {"strzalka w prawo", "arrow right"}},
    {TX_PAGE_FASTER, {"szybciej", "faster"}},
    {TX_PAGE_SLOWER, {"wolniej", "slower"}},
    {TX_PAGE_KEYS, {"Klawisze", "Keys"}},

    {TX_MENU_ESC_CLICK_AGAIN, {"Esc   -kliknij znowu: koniec", "Esc   -click again to quit"}},
    {TX_MENU_ESC_TAP_AGAIN, {"Esc   -dotknij znowu: koniec", "Esc   -tap again to quit"}},
    {TX_PAGE_LINK_PROBLEM, {"W adresie: ", "In the link: "}},
    {TX_PAGE_LINK_USED, {"; uzyto ", "; used instead: "}},
    {TX_PAGE_LINK_IGNORED, {"; pominiete", "; ignored"}},
    {TX_PAGE_LIVE_T, {"T", "T"}},
    {TX_PAGE_LIVE_H, {"H", "H"}},
    {TX_PAGE_LIVE_T_NAME, {"temperatura T w jednostkach Tc, takze w czasie relaksacji",
                           "temperature T in units of Tc, during a run too"}},
    {TX_PAGE_LIVE_H_NAME, {"pole H, takze w czasie relaksacji", "field H, during a run too"}},
    {TX_PAGE_LIVE_TOGGLE, {"suwaki T i H", "sliders of T and H"}},
    {TX_HELP_TOUCH, {"  przytrzymanie ta pomoc, dotyk wiersza: klawisz",
                     "  long press this help, tap a row: its key"}},
    {TX_HELP_CLOSE_TOUCH, {"Dotyk poza wierszami zamyka pomoc.", "A tap off the rows closes this help."}},
    {TX_HELP_ESC_CLICK_AGAIN, {"  Esc        kliknij znowu: koniec", "  Esc        click again to quit"}},
    {TX_HELP_ESC_TAP_AGAIN, {"  Esc        dotknij znowu: koniec", "  Esc        tap again to quit"}},
};

// Walks the whole table while compiling, so a mistake in it stops the build and lookups need no
// test at run time. It covers the count, the order and the presence of the texts, not their
// wording or width.
constexpr bool complete()
{
    // The table takes its size from its rows, so a forgotten or extra row shows here. It has to
    // come before the loop, which runs to TEXT_COUNT and would otherwise read past the end of a
    // short table.
    if (sizeof rows / sizeof rows[0] != TEXT_COUNT)
        return false;
    for (int i = 0; i < TEXT_COUNT; i++) {
        // Catches what the count alone lets through: two rows exchanged, or one repeated while
        // another is left out. With rows 2 and 3 exchanged, rows[2].id is 3 and the check fails at
        // i = 2.
        if (rows[i].id != i)
            return false;
        for (int l = 0; l < LANG_COUNT; l++)
            if (rows[i].text[l] == nullptr)
                return false;
    }
    return true;
}
static_assert(complete(), "every text id has its row, in the enum's order, in every language");

// The short names, in the order of Lang's values, since lang_parse turns an index here straight
// into a Lang and lang_name goes the other way. The table check does not look at this array: a
// language added without a name would leave a null pointer for strcmp to read.
const char* const names[LANG_COUNT] = {"pl", "en"};

// The language texts are shown in: the one place it lives.
struct TextLanguage {
    // Polish holds until set_text_lang is called, as showing_start does with the language it is
    // given.
    Lang current = LANG_PL;
};
// A plain variable without a lock of its own. In the threaded back ends the window's thread
// changes only title.lang; the program's thread notices the difference at its next look at the
// keys and brings this one into line through retext.
TextLanguage language;

} // namespace

// The text in a language named by the caller, whatever the current one is. retext needs this: it
// compares the canvas with the old language's text and draws the new one in the same pass.
const char* text_in(TextId id, Lang lang)
{
    // Neither index is tested, so both must be real values, below TEXT_COUNT and LANG_COUNT. The
    // result is a string literal: it stays valid for the whole run and is not to be freed.
    return rows[id].text[lang];
}

// The text in the language current at the moment of the call. A pointer kept across a change of
// language still gives the old text, so callers keep the id, as ShownText does, and ask again.
const char* text_of(TextId id)
{
    return text_in(id, language.current);
}

Lang text_lang()
{
    return language.current;
}

// Changes only what later text_of calls return; nothing on the canvas is redrawn. With texts
// already on the screen the change has to go through retext, which reads the old language before
// calling this. If this were called first, retext would find no difference and leave the old texts
// standing.
void set_text_lang(Lang lang)
{
    language.current = lang;
}

// Turns a short name into a Lang. The match is exact and case counts: "en" is taken, "EN" and
// "en_GB" are not. name must not be null.
bool lang_parse(const char* name, Lang* lang)
{
    for (int l = 0; l < LANG_COUNT; l++)
        if (std::strcmp(name, names[l]) == 0) {
            *lang = Lang(l);
            return true;
        }
    // *lang is left untouched here, so a default the caller put in it beforehand survives an
    // unknown name.
    return false;
}

// The inverse of lang_parse: the name returned for a language parses back to that same language.
const char* lang_name(Lang lang)
{
    return names[lang];
}

// Chooses the form of a noun after the number n. Polish has three forms (1 krok, 2 kroki, 5
// krokow), English uses two.
Plural plural_of(long n, Lang lang)
{
    // Both languages share this case, and only for exactly 1: 21 goes on to the rules below and in
    // Polish ends as PLURAL_MANY.
    if (n == 1)
        return PLURAL_ONE;
    // English never gets PLURAL_FEW, yet its texts for that form must still be in the table, as
    // the build check wants every column filled.
    if (lang == LANG_EN)
        return PLURAL_MANY;
    long last = n % 10, last_two = n % 100;
    // Polish takes the few form after a last digit of 2 to 4, except in the teens, hence the
    // second remainder. 22 gives 2 and 22, so few; 12 gives 2 and 12, so many; 112 also leaves 12,
    // so many.
    if (last >= 2 && last <= 4 && !(last_two >= 12 && last_two <= 14))
        return PLURAL_FEW;
    // The rest: 0, last digits 0, 1 and 5 to 9, and the teens. Negative numbers land here too, as
    // their remainders are not positive.
    return PLURAL_MANY;
}
