// Choices handed to the picture module while no graphics window takes input:
// there is nobody to show them to, so each call is accepted and forgotten.
#include "picture/choice_lists.h"

namespace vantel {

void CMDALT(int, std::span<const std::string>, int, int, std::string_view, int, int, int) {}

void CMDALB(int, std::string_view, int, int, int) {}

void CMDALA(std::string_view, int) {}

void CMDALD(int) {}

void CMDGRA(std::string_view) {}

void CMDGRC() {}

void CMDVAL(int, std::string_view, int, std::string_view) {}

void CMDNOP() {}

}  // namespace vantel
