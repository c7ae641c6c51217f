// The user's language from a language tag (see user_lang.h).
#include "app/user_lang.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

// The tag's language: its letters up to the territory, codeset or modifier.
static bool language_is(const char* tag, const char* language)
{
    size_t n = std::strcspn(tag, "_-.@");
    if (n != std::strlen(language))
        return false;
    for (size_t i = 0; i < n; i++)
        if (std::tolower(static_cast<unsigned char>(tag[i])) != language[i])
            return false;
    return true;
}

Lang lang_of_tag(const char* tag)
{
    if (tag == nullptr || *tag == '\0' || language_is(tag, "c") || language_is(tag, "posix") ||
        language_is(tag, "pl"))
        return LANG_PL;
    return LANG_EN;
}

const char* locale_messages_tag()
{
    static const char* const names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* name : names) {
        const char* v = std::getenv(name);
        if (v != nullptr && *v != '\0')
            return v;
    }
    return nullptr;
}
