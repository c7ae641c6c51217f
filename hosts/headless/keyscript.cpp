// The key script: tokens naming key codes, with repetition and typed-ahead marks.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "hosts/headless/headless.h"
#include "app/experiment.h"
#include "core/keys.h"

// Turns script text into a flat list of key codes, each flagged as typed ahead or not.
// parse_key_script cuts the text at white space and '#' and hands each piece to parse_token, which
// strips the marks and the count and has key_codes map the remaining name to one or two codes.
// Codes go straight into the caller's vector, and a failure at any token empties it, so the caller
// gets the whole script or nothing. The limits bound the memory a short script can ask for.
enum {
    MAX_REPEAT = 1000000,   // one token repeated at most this often
    MAX_CODES = 10000000,   // a whole script holds at most this many codes
};

struct NamedKey {
    const char* name;
    int code;      // the ordinary code, or the scan code when extended
    bool extended; // delivered as 0 and then the scan code
};

// Matched by exact spelling, case included: 'esc' is no key. key_codes tries numbers and single
// letters first, so a one-letter name added here would never be reached.
static const NamedKey named_keys[] = {
    {"Esc", KEY_ESC, false},     {"Enter", KEY_ENTER, false}, {"Space", KEY_SPACE, false},
    {"Backspace", KEY_BACKSPACE, false}, {"Tab", KEY_TAB, false},
    {"Up", SCAN_UP, true},       {"Down", SCAN_DOWN, true},   {"Left", SCAN_LEFT, true},
    {"Right", SCAN_RIGHT, true}, {"Home", SCAN_HOME, true},   {"End", SCAN_END, true},
    {"PgUp", SCAN_PGUP, true},   {"PgDn", SCAN_PGDN, true},   {"Ins", SCAN_INS, true},
    {"Del", SCAN_DEL, true},
    {"F1", SCAN_F1, true},       {"F2", SCAN_F1 + 1, true},   {"F3", SCAN_F1 + 2, true},
    {"F4", SCAN_F1 + 3, true},   {"F5", SCAN_F1 + 4, true},   {"F6", SCAN_F1 + 5, true},
    {"F7", SCAN_F1 + 6, true},   {"F8", SCAN_F1 + 7, true},   {"F9", SCAN_F1 + 8, true},
    {"F10", SCAN_F1 + 9, true},
};

// A token as it may be quoted in a message: printable, and not too long.
static std::string printable(const std::string& token)
{
    std::string out;
    for (size_t i = 0; i < token.size() && i < 40; i++) {
        unsigned char c = static_cast<unsigned char>(token[i]);
        if (c >= 32 && c < 127) {
            out += char(c);
        } else {
            // Byte 200 becomes \xc8: four characters and the terminator, well within the 8.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    if (token.size() > 40)
        out += "...";
    return out;
}

static bool all_digits(const std::string& s)
{
    // An empty count or name must fail here, since std::stoi and std::stol throw on an empty
    // string.
    if (s.empty())
        return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The codes of one key name; false when the name means no key.
static bool key_codes(const std::string& name, int* codes, int* count)
{
    if (all_digits(name)) {
        // The length is tested first, so that std::stoi never meets a number too big for it. '007'
        // is code 7, while '0255' is refused for its four digits.
        if (name.size() > 3 || std::stoi(name) > 255)
            return false;
        codes[0] = std::stoi(name);
        *count = 1;
        return true;
    }
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
        codes[0] = static_cast<unsigned char>(name[0]);
        *count = 1;
        return true;
    }
    for (const NamedKey& k : named_keys) {
        if (name == k.name) {
            if (k.extended) {
                codes[0] = 0;
                codes[1] = k.code;
                *count = 2;
            } else {
                codes[0] = k.code;
                *count = 1;
            }
            return true;
        }
    }
    return false;
}

// A live change of T or H: T+ T- H+ H- (the editor's large step up or down) or T=v H=v
// (the value v, within the editor's range). False with *error when the name is one of
// them but the value is not; *is_live false when the name is no live change at all.
static bool live_request(const std::string& name, LiveRequest* r, bool* is_live,
                         std::string* error)
{
    *is_live = name.size() >= 2 && (name[0] == 'T' || name[0] == 'H') &&
               (name[1] == '+' || name[1] == '-' || name[1] == '=');
    if (!*is_live)
        return true;
    r->what = name[0] == 'T' ? LIVE_T : LIVE_H;
    if (name[1] != '=') {
        if (name.size() != 2) {
            *is_live = false;
            return true;
        }
        r->to_value = false;
        r->steps = name[1] == '+' ? 1 : -1;
        return true;
    }
    const char* param = name[0] == 'T' ? "t" : "h";
    const std::string value = name.substr(2);
    double v;
    char why[160];
    if (!experiment_value(param, value.c_str(), &v, why, sizeof why)) {
        *error = why;
        return false;
    }
    r->to_value = true;
    r->value = float(v);
    return true;
}

// One token: [N*][!]NAME, the mark also allowed before the count.
static bool parse_token(const std::string& token, int line, std::vector<ScriptKey>* keys,
                        std::string* error)
{
    std::string rest = token;
    bool ahead = false;
    if (!rest.empty() && rest[0] == '!') {
        ahead = true;
        rest.erase(0, 1);
    }
    long repeat = 1;
    size_t star = rest.find('*');
    if (star != std::string::npos) {
        std::string count = rest.substr(0, star);
        if (!all_digits(count) || count.size() > 7 || std::stol(count) < 1 ||
            std::stol(count) > MAX_REPEAT) {
            *error = "line " + std::to_string(line) + ": bad repetition count in '" +
                     printable(token) + "' (1.." + std::to_string(MAX_REPEAT) + ")";
            return false;
        }
        repeat = std::stol(count);
        rest.erase(0, star + 1);
    }
    if (!rest.empty() && rest[0] == '!') {
        ahead = true;
        rest.erase(0, 1);
    }
    LiveRequest request = {};
    bool live;
    std::string why;
    if (!live_request(rest, &request, &live, &why)) {
        *error = "line " + std::to_string(line) + ": " + why + " in '" + printable(token) + "'";
        return false;
    }
    int codes[2] = {0, 0};
    int count = 1;
    if (!live && !key_codes(rest, codes, &count)) {
        *error = "line " + std::to_string(line) + ": unknown key '" + printable(token) + "'";
        return false;
    }
    if (keys->size() + size_t(repeat) * size_t(count) > size_t(MAX_CODES)) {
        *error = "line " + std::to_string(line) + ": script longer than " +
                 std::to_string(MAX_CODES) + " key codes at '" + printable(token) + "'";
        return false;
    }
    for (long r = 0; r < repeat; r++)
        for (int i = 0; i < count; i++)
            keys->push_back(live ? ScriptKey{0, true, true, request}
                                 : ScriptKey{uint8_t(codes[i]), ahead});
    return true;
}

bool parse_key_script(const std::string& text, std::vector<ScriptKey>* keys, std::string* error,
                      std::vector<size_t>* record_marks)
{
    keys->clear();
    if (record_marks)
        record_marks->clear();
    int line = 1;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            line++;
            i++;
        } else if (c == '#') {
            while (i < text.size() && text[i] != '\n')
                i++;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            i++;
        } else {
            size_t start = i;
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) &&
                   text[i] != '#')
                i++;
            std::string token = text.substr(start, i - start);
            if (token == "Rec") { // a record mark between two keys, not a key
                if (record_marks)
                    record_marks->push_back(keys->size());
                continue;
            }
            if (!parse_token(token, line, keys, error)) {
                keys->clear();
                return false;
            }
        }
    }
    return true;
}
