// The translation unit that builds the precompiled header of the program's
// own sources in the sanitizer build (the standard headers most of them
// include); it has no code of its own.
