// The host's own objects for the arguments of a script: a document object
// (oApi) with its Cab, and plain objects with or without a default value.
// They reach the plug-in as automation objects of this process (IDispatch).
#pragma once

#include "platform/variant.h"
#include "script/literal.h"

namespace brevantor::runner {

// A variant argument; an object literal becomes a variant holding the object.
Variant MakeVariant(const script::Literal& literal);

// An object argument: Nothing gives no object, Object{...} an object with or
// without a default value, Doc{...} a document object whose Cab holds the
// given properties.
ObjectRef MakeObject(const script::Literal& literal);

}  // namespace brevantor::runner
