// One Metropolis relaxation step with its running chart segment.
#pragma once

void relaks();
