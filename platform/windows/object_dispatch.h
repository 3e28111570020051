// An automation object (IDispatch) over one of our objects, so that it can
// go wherever a VARIANT or an IDispatch is expected. Names get dispatch
// identifiers in the order they are first asked for; DISPID_VALUE is the
// default value.
#pragma once

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <oaidl.h>

#include "platform/variant.h"

namespace brevantor {

// A new IDispatch with one reference for the caller.
IDispatch* NewObjectDispatch(ObjectRef object);

// The object behind an IDispatch made by NewObjectDispatch; empty for any
// other IDispatch.
ObjectRef ObjectBehind(IDispatch* dispatch);

}  // namespace brevantor
