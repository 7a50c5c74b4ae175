// The graphics library's character language, kept for the run.
#include "graphics/kernel/character_language.h"

namespace vantel {

namespace {

int language = 0;

}  // namespace

void set_character_language(int LANGUAGE) { language = LANGUAGE; }

int character_language() { return language; }

}  // namespace vantel
