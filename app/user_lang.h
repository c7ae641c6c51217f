// The user's language: the screen's language from a language tag, and the locale's tag.
#pragma once

#include "platform/texts.h"

// Polish for a tag whose language is Polish ("pl", "pl_PL.UTF-8", "pl-PL") and for one that
// names no language (null, empty, "C", "POSIX", "C.UTF-8"), so that the screens the
// program's description fixes stay the default wherever nothing says otherwise; English
// for any other.
Lang lang_of_tag(const char* tag);

// The locale's tag for messages: LC_ALL, LC_MESSAGES, LANG, the first one set and not
// empty; null when none is.
const char* locale_messages_tag();
