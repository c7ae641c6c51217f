// Test helper: a host for the shell (shell/host.h) that counts what it is asked to do and
// does nothing else; a wait returns at once, after `during_wait` if one is set. A wait
// for a key with no `during_wait` throws: nothing else would end it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/host.h"

struct FakeHostCalls {
    int pictures = 0, notes = 0, saves = 0, shown_again = 0, titles = 0, full_screens = 0;
    std::vector<int64_t> waits; // each timed wait's length
    void (*during_wait)() = nullptr;
};

inline FakeHostCalls fake_calls;

// The windows' kind by default; one_thread and Ctrl+S the page's.
inline Host fake_host(bool one_thread = false, HelpSave save_key = HELP_SAVE_F12)
{
    fake_calls = FakeHostCalls();
    return {one_thread, save_key, [] { fake_calls.pictures++; }, [] { fake_calls.notes++; }, [] {},
            [](std::unique_lock<std::mutex>& hold, std::condition_variable&, int64_t us) {
                // Nothing would ever come: the program's wait would go round for good.
                if (us < 0 && fake_calls.during_wait == nullptr)
                    throw std::logic_error("the program waits for a key no test presses");
                fake_calls.waits.push_back(us);
                if (fake_calls.during_wait != nullptr) {
                    hold.unlock();
                    fake_calls.during_wait();
                    hold.lock();
                }
            },
            [] {
                fake_calls.saves++;
                return std::string("zapisano");
            },
            [](const std::string& name, const std::string&) { return "kept " + name; },
            [] { fake_calls.shown_again++; }, [] { fake_calls.titles++; },
            [] { fake_calls.full_screens++; }};
}
