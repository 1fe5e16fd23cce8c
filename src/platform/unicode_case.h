#pragma once

namespace tavrosine {

// One character's simple (one-to-one) Unicode case mapping, the same whatever locale the
// process runs in. A character without one comes back unchanged, and so does everything
// beyond ASCII on a system without the C.UTF-8 locale.
char32_t SimpleUpperCase(char32_t c);
char32_t SimpleLowerCase(char32_t c);

}  // namespace tavrosine
