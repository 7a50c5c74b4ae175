// Internal to the SET handlers on geometry and mesh (frame/set_geometry.h):
// the pieces they share.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

namespace vantel::set_geometry {

// The members of record type TYPE of the closed set ISET, in the set's order.
std::vector<int> members(int ISET, int TYPE);
// Issues TEXT as one message line at severity ISEV.
void say(std::string_view TEXT, int ISEV);
// Reads a real with prompt IPROMPT and default RDEF until ACCEPT holds,
// reporting the lines of REFUSAL (severity ISEV) and stepping the input back
// after each refused value. False on an interrupt.
bool read_real(float& VALUE, float RDEF, int IPROMPT, bool (*ACCEPT)(float),
               std::initializer_list<std::string_view> REFUSAL, int ISEV);

}  // namespace vantel::set_geometry
