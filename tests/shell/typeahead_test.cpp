// The showing back ends' type-ahead: the queue, the backlog behind it outside a run, what
// a run drops, and a run's end dropping the Escs it did not read.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "core/keys.h"
#include "shell/typeahead.h"
#include "tests/support/case_name.h"

namespace {

const std::vector<int> X = {'x'}, ESC = {KEY_ESC}, UP = {0, SCAN_UP};

struct Fixture {
    Backlog backlog;
    TypeAhead keys = {{}, &backlog, false};
};

void press(TypeAhead* t, const std::vector<int>& key)
{
    uint8_t codes[2] = {uint8_t(key[0]), uint8_t(key.size() > 1 ? key[1] : 0)};
    type_ahead_press(t, codes, int(key.size()));
}

std::vector<int> drain(KeyQueue* q)
{
    std::vector<int> codes;
    while (key_queue_count(*q) > 0)
        codes.push_back(key_queue_pop(q));
    return codes;
}

TEST(KeyQueueModule, WholeKeysInOrderBounded)
{
    KeyQueue q;
    const uint8_t x[] = {'x'}, up[] = {0, 72};
    for (int i = 0; i < 63; i++)
        EXPECT_TRUE(key_queue_push(&q, x, 1));
    EXPECT_FALSE(key_queue_push(&q, up, 2)); // one place left: neither code
    EXPECT_TRUE(key_queue_push(&q, x, 1));
    EXPECT_FALSE(key_queue_push(&q, x, 1));
    EXPECT_EQ(drain(&q).size(), 64u);
    // Around the ring's end.
    EXPECT_TRUE(key_queue_push(&q, up, 2));
    EXPECT_EQ(drain(&q), (std::vector<int>{0, 72}));
}

TEST(KeyQueueModule, DroppingEscKeepsTheRestInOrder)
{
    KeyQueue q;
    const uint8_t esc[] = {27}, w[] = {'w'}, f1[] = {0, 59};
    for (int round = 0; round < 40; round++) { // the ring's start moves round
        key_queue_push(&q, w, 1);
        key_queue_pop(&q);
    }
    key_queue_push(&q, esc, 1);
    key_queue_push(&q, w, 1);
    key_queue_push(&q, esc, 1);
    key_queue_push(&q, f1, 2);
    key_queue_push(&q, esc, 1);
    EXPECT_TRUE(key_queue_has_esc(q));
    key_queue_drop_esc(&q);
    EXPECT_FALSE(key_queue_has_esc(q));
    EXPECT_EQ(drain(&q), (std::vector<int>{'w', 0, 59}));
}

// Every code waiting, read as a run reads them: test, then take.
std::vector<int> waiting(TypeAhead* t)
{
    std::vector<int> codes;
    while (type_ahead_count(*t) > 0)
        codes.push_back(type_ahead_take(t));
    return codes;
}

TEST(TypeAhead, OutsideARunAFloodWaitsBehindTheQueueInOrder)
{
    Fixture f;
    std::vector<int> typed;
    for (int i = 0; i < 3000; i++) {
        const std::vector<int>& key = i % 7 == 3 ? UP : X;
        press(&f.keys, key);
        typed.insert(typed.end(), key.begin(), key.end());
    }
    EXPECT_EQ(type_ahead_count(f.keys), KEY_QUEUE_SIZE);
    EXPECT_EQ(waiting(&f.keys), typed);
}

TEST(TypeAhead, AKeyThatDoesNotFitKeepsTheOnesAfterItBehindIt)
{
    Fixture f;
    for (int i = 0; i < 63; i++)
        press(&f.keys, X);
    press(&f.keys, UP); // one place left: behind the queue, both codes
    press(&f.keys, {'y'}); // would fit, but comes after the Up
    std::vector<int> codes = waiting(&f.keys);
    ASSERT_EQ(codes.size(), 66u);
    EXPECT_EQ(std::vector<int>(codes.begin() + 63, codes.end()),
              (std::vector<int>{0, SCAN_UP, 'y'}));
}

TEST(TypeAhead, InARunAFullQueueDropsWholeKeys)
{
    Fixture f;
    type_ahead_run_looks(&f.keys);
    for (int i = 0; i < 63; i++)
        press(&f.keys, X);
    press(&f.keys, UP);    // does not fit: both codes dropped
    press(&f.keys, {'y'}); // fits
    press(&f.keys, {'z'}); // full
    std::vector<int> codes = waiting(&f.keys);
    ASSERT_EQ(codes.size(), 64u);
    EXPECT_EQ(codes[63], 'y');
    press(&f.keys, UP); // room again after reading
    EXPECT_EQ(waiting(&f.keys), UP);
}

TEST(TypeAhead, WithoutABacklogAFullQueueDropsOutsideARunToo)
{
    TypeAhead keys;
    for (int i = 0; i < 100; i++)
        press(&keys, X);
    EXPECT_EQ(waiting(&keys), std::vector<int>(KEY_QUEUE_SIZE, 'x'));
}

// A run's end drops every Esc waiting, in the queue and behind it; the rest stays in order.
struct RunEndCase {
    const char* what;
    int before;   // x's typed before the run's first look (queue, then backlog)
    int esc_every;
    bool backlog; // the back end keeps one
    int left;     // x's waiting after the run's end
};

void PrintTo(const RunEndCase& c, std::ostream* out)
{
    *out << c.what;
}

class RunEnd : public testing::TestWithParam<RunEndCase> {};

TEST_P(RunEnd, DropsEveryEscWaitingAndNothingElse)
{
    const RunEndCase& c = GetParam();
    Fixture f;
    TypeAhead plain;
    TypeAhead* keys = c.backlog ? &f.keys : &plain;
    for (int i = 0; i < c.before; i++) {
        press(keys, X);
        if (i % c.esc_every == c.esc_every - 1)
            press(keys, ESC);
    }
    type_ahead_run_looks(keys);
    press(keys, ESC); // during the run, after the queue is full or not
    type_ahead_run_ended(keys, 0);
    EXPECT_FALSE(type_ahead_has_esc(*keys));
    EXPECT_EQ(waiting(keys), std::vector<int>(c.left, 'x'));
    press(keys, ESC); // after the run: the menu's
    EXPECT_EQ(waiting(keys), ESC);
}

INSTANTIATE_TEST_SUITE_P(
    TypeAhead, RunEnd,
    testing::Values(RunEndCase{"in the queue", 10, 3, true, 10},
                    RunEndCase{"behind a full queue too", 70, 10, true, 70},
                    RunEndCase{"far behind it", 500, 7, true, 500},
                    RunEndCase{"a queue alone", 70, 10, false, 59}),
    CaseName());

// An Esc a moment after a run's own end is that run's; after a run stopped by an Esc, half
// a second later, after another key or in the next run it is the user's.
struct LateEscCase {
    const char* what;
    int stop;       // the run's last code taken: 'x' (it reached K) or Esc (it was stopped)
    int64_t other;  // ms after the end another key is pressed, -1 none
    bool next_run;  // a new run looks at the keys before the Esc
    int64_t esc;    // ms after the end the Esc is pressed
    bool dropped;
};

void PrintTo(const LateEscCase& c, std::ostream* out)
{
    *out << c.what;
}

class LateEsc : public testing::TestWithParam<LateEscCase> {};

TEST_P(LateEsc, DroppedOnlyRightAfterARunsOwnEnd)
{
    const LateEscCase& c = GetParam();
    Fixture f;
    const int64_t end = 100000;
    press(&f.keys, {'\r'});
    type_ahead_take(&f.keys);
    type_ahead_run_looks(&f.keys);
    press(&f.keys, {c.stop});
    type_ahead_take(&f.keys);
    type_ahead_run_ended(&f.keys, end);
    const uint8_t esc = KEY_ESC, other = 'x';
    if (c.other >= 0) {
        EXPECT_FALSE(type_ahead_late_esc(&f.keys, &other, 1, end + c.other));
    }
    if (c.next_run)
        type_ahead_run_looks(&f.keys);
    EXPECT_EQ(type_ahead_late_esc(&f.keys, &esc, 1, end + c.esc), c.dropped);
}

INSTANTIATE_TEST_SUITE_P(
    TypeAhead, LateEsc,
    testing::Values(LateEscCase{"at once", 'x', -1, false, 0, true},
                    LateEscCase{"just within", 'x', -1, false, LATE_ESC_MS - 1, true},
                    LateEscCase{"half a second on", 'x', -1, false, LATE_ESC_MS, false},
                    LateEscCase{"after a stopping Esc", KEY_ESC, -1, false, 100, false},
                    LateEscCase{"after another key", 'x', 50, false, 100, false},
                    LateEscCase{"in the next run", 'x', -1, true, 100, false}),
    CaseName());

// A second run's end opens the time again; one stopped by an Esc closes it.
TEST(TypeAhead, EachRunsEndDecidesAfresh)
{
    Fixture f;
    const uint8_t esc = KEY_ESC;
    type_ahead_run_ended(&f.keys, 1000);
    EXPECT_TRUE(type_ahead_late_esc(&f.keys, &esc, 1, 1100));
    press(&f.keys, ESC);
    type_ahead_take(&f.keys);
    type_ahead_run_ended(&f.keys, 2000);
    EXPECT_FALSE(type_ahead_late_esc(&f.keys, &esc, 1, 2100));
}

TEST(TypeAhead, PreparedCodesComeFirstAndFitAsTheyCan)
{
    Fixture f;
    press(&f.keys, {'a'});
    for (int i = 0; i < 70; i++) // some behind the queue
        press(&f.keys, X);
    std::vector<uint8_t> prepared(100, 'p');
    type_ahead_put_first(&f.keys, prepared.data(), int(prepared.size()));
    EXPECT_EQ(type_ahead_count(f.keys), KEY_QUEUE_SIZE);
    std::vector<int> want(100, 'p');
    want.push_back('a');
    want.insert(want.end(), 70, 'x');
    EXPECT_EQ(waiting(&f.keys), want);
    // Without a backlog there is no room for them: nothing changes.
    TypeAhead plain;
    press(&plain, {'a'});
    type_ahead_put_first(&plain, prepared.data(), 3);
    EXPECT_EQ(waiting(&plain), (std::vector<int>{'a'}));
}

TEST(TypeAhead, ABoundedPressWaitsBehindCodesPutFirstOrIsDropped)
{
    // The page: keys pressed beyond the 64 are dropped, the link's keys come first.
    Fixture f;
    std::vector<uint8_t> prepared(70, 'p');
    type_ahead_put_first(&f.keys, prepared.data(), int(prepared.size()));
    const uint8_t x[] = {'x'};
    EXPECT_FALSE(type_ahead_press_bounded(&f.keys, x, 1)); // behind the link's keys: dropped
    for (int i = 0; i < 70; i++)
        type_ahead_take(&f.keys);
    for (int i = 0; i < 100; i++)
        type_ahead_press_bounded(&f.keys, x, 1);
    EXPECT_EQ(waiting(&f.keys), std::vector<int>(KEY_QUEUE_SIZE, 'x'));
}

TEST(TypeAhead, RefillMovesThroughAnEscAKeyAtATime)
{
    // Escs behind the queue reach it as the program reads: a run's Esc test sees them.
    Fixture f;
    for (int i = 0; i < 64; i++)
        press(&f.keys, X);
    press(&f.keys, ESC);
    EXPECT_FALSE(type_ahead_has_esc(f.keys));
    type_ahead_take(&f.keys);
    EXPECT_TRUE(type_ahead_has_esc(f.keys));
}

} // namespace
