// The menu panel and the status panel.
#pragma once

#include <cstdint>

void ekr_menu();
// ex_aktual, as a run starts: the notice that a run is under way, in place of the key list.
void run_notice();
void ekr_aktual();
// The value of parameter `lit` ("x" "y" "b" "f" "t" "h" "k" "m") at its place in the
// status panel, in the current colour: ekr_menu and the editor's fields share it.
void parameter_value(int16_t letter);
