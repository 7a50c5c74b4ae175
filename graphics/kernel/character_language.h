// The graphics library's character language: which character set the
// library's stroked texts are drawn in.
//
// Without a graphics device nothing is drawn; the language is kept so that
// the texts drawn later use it.
#pragma once

namespace vantel {

// --- Character language ---------------------------------------------------------
// Selects the character language (1: the standard Latin set).
void set_character_language(int LANGUAGE);
// The language selected; 0 until one is chosen.
int character_language();

}  // namespace vantel
