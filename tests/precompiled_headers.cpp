// The translation unit that builds the test binaries' precompiled header
// (GoogleTest and the standard headers nearly every test includes); it has
// no code of its own.
