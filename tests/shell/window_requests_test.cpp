// The program's requests to the window's thread: each done on that thread by the host's
// call, the open's answer given back, the program's thread waiting until it is done.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "shell/window_requests.h"

namespace {

std::atomic<int> opens, closes;
std::atomic<bool> open_answer;
std::thread::id served_on;

bool fake_open()
{
    opens++;
    served_on = std::this_thread::get_id();
    return open_answer;
}

void fake_close()
{
    closes++;
    served_on = std::this_thread::get_id();
}

void no_exit(int) {}
void no_wake() {}

// As at a program's start: the tests run one after another in one process too, again.
class WindowRequests : public testing::Test {
protected:
    void SetUp() override
    {
        requests_reset();
        opens = closes = 0;
    }
};

TEST_F(WindowRequests, EachIsDoneOnTheWindowsThreadAndAnswered)
{
    EXPECT_FALSE(requests_served());
    requests_start({fake_open, fake_close, no_exit, no_wake});
    EXPECT_TRUE(requests_served());
    requests_serve(); // none waiting: nothing done
    EXPECT_EQ(opens + closes, 0);

    const struct {
        WindowRequest r;
        bool open_answer, answer;
        int opens, closes;
    } cases[] = {
        {REQUEST_OPEN, true, true, 1, 0},
        {REQUEST_OPEN, false, false, 2, 0},
        {REQUEST_CLOSE, true, false, 2, 1},
    };
    for (const auto& c : cases) {
        open_answer = c.open_answer;
        std::thread window([] { requests_serve_first(); });
        const std::thread::id window_id = window.get_id();
        EXPECT_EQ(request(c.r), c.answer) << c.r; // returns only once served
        EXPECT_EQ(served_on, window_id) << c.r;
        EXPECT_EQ(opens, c.opens) << c.r;
        EXPECT_EQ(closes, c.closes) << c.r;
        window.join();
    }
}

} // namespace
