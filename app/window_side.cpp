// The windows' host_save and host_first_codes (see window_side.h). Only the windows link
// this: the headless tool and the tests of showing have hooks of their own.
#include "app/window_side.h"

#include "app/save.h"
#include "platform/showing.h"

static Experiment prepared; // typed ahead of the first key read

void window_prepare(const Experiment& experiment)
{
    prepared = experiment;
}

std::string host_save()
{
    return save_now();
}

// The prepared experiment's keys, from the state as it stands at the first key read.
std::vector<uint8_t> host_first_codes()
{
    std::vector<uint8_t> codes(EXPERIMENT_MAX_CODES);
    codes.resize(size_t(experiment_keys(prepared, codes.data())));
    return codes;
}
