/*
 * Reports a dead Ref's dereference on stderr, then aborts, so control never returns.
 */
#include "platform/engine/object.h"

#include <cstdio>
#include <cstdlib>

namespace tamsolo::detail {

void DeadRefDereferenced() {
    std::fputs("tamsolo: a Ref was dereferenced after its object was destroyed\n", stderr);
    std::abort();
}

}  // namespace tamsolo::detail
