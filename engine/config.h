// Creation of a random spin configuration with a requested mean magnetisation.
#pragma once

void is_rozkl();
