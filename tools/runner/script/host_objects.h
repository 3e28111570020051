// The host's own values and objects for the arguments of a script: plain
// objects with or without a default value, and a document object (oApi)
// whose Cab holds properties. Each runner hands them to the plug-in in its
// platform's way (directly, or wrapped as automation objects).
#pragma once

#include "platform/variant.h"
#include "script/literal.h"

namespace brevantor::script {

// A variant argument; an object literal becomes a variant holding the object.
Variant MakeVariant(const Literal& literal);

// An object argument: Nothing gives no object, Object{...} an object with or
// without a default value, Doc{...} a document object whose Cab holds the
// given properties.
ObjectRef MakeObject(const Literal& literal);

}  // namespace brevantor::script
