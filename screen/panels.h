// The menu panel and the status panel.
#pragma once

void ekr_menu();
void ekr_aktual();
