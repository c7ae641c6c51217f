// Random key sequences that reach every menu, editor field and bound of the program.
#include "tests/support/fuzz_keys.h"

namespace {

struct Builder {
    const std::function<uint32_t(uint32_t)>& pick;
    std::vector<ScriptKey> keys;

    void key(int code, bool ahead = false) { keys.push_back(ScriptKey{uint8_t(code), ahead}); }
    void extended(int scan, bool ahead = false)
    {
        key(0, ahead);
        key(scan, ahead);
    }

    // Any code but Enter, whose runs are bounded only where this builder adds them.
    int any_code()
    {
        int c = int(pick(255));
        return c >= 13 ? c + 1 : c;
    }

    // Enter and what stops the run it may start: a few typed-ahead keys, then Esc.
    void enter()
    {
        key(13);
        uint32_t n = pick(4);
        for (uint32_t i = 0; i < n; i++)
            key(any_code(), true);
        key(27, true);
    }

    void arrow()
    {
        static const int arrows[] = {72, 75, 77, 80};
        switch (pick(8)) {
        case 0: key("MKHP"[pick(4)]); break;       // the letters of the arrows' scan codes
        case 1: key(27); break;                     // Esc does nothing in a value loop
        case 2: key(any_code()); break;
        default: extended(arrows[pick(4)]); break;
        }
    }

    void edit_field()
    {
        static const char letters[] = "xybfthkm";
        switch (pick(6)) {
        case 0: key("XYBFTHKMq"[pick(9)]); return;  // selects nothing
        case 1: extended(int(letters[pick(8)])); break; // an extended key with a letter's code
        default: key(letters[pick(8)]); break;
        }
        uint32_t n = pick(4) == 0 ? pick(200) : pick(12);
        for (uint32_t i = 0; i < n; i++)
            arrow();
        enter();
    }

    void editor()
    {
        if (pick(2))
            key(32);
        else
            extended(32); // Alt+D
        uint32_t n = 1 + pick(4);
        for (uint32_t i = 0; i < n; i++)
            edit_field();
        key(27);
    }

    void main_menu()
    {
        switch (pick(12)) {
        case 0: case 1: case 2: enter(); break;
        case 3: case 4: case 5: editor(); break;
        case 6: key('m'); break;
        case 7: key('w'); break;
        case 8: key(8); break;
        case 9: {
            int c = any_code();
            key(c == 27 ? 'w' : c); // Esc here would end the sequence early
            break;
        }
        case 10: extended(any_code()); break;
        default: key("MW"[pick(2)]); break;
        }
    }
};

} // namespace

std::vector<ScriptKey> fuzz_keys(const std::function<uint32_t(uint32_t)>& pick, size_t max_keys)
{
    Builder b{pick, {}};
    while (b.keys.size() < max_keys)
        b.main_menu();
    b.key(27);
    return b.keys;
}

std::string fuzz_script(const std::vector<ScriptKey>& keys)
{
    std::string out;
    for (const ScriptKey& k : keys) {
        if (k.ahead)
            out += '!';
        out += std::to_string(k.code);
        out += ' ';
    }
    return out;
}
