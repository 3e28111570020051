// Turns the literals of a script into the values and objects that the host
// would pass.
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
