// The parameter editor.
#pragma once

void zmiana();
