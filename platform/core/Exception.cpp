#include "Exception.h"

#include <utility>

// noinline keeps the return address pointing into the code that raised the
// error rather than into an inlined copy of this constructor's caller chain.
__attribute__((noinline)) Exception::Exception(std::string message)
    : message_(std::move(message)), raiseAddress_(__builtin_return_address(0))
{
}
