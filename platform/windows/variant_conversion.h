// Conversion between our Variant and the automation VARIANT, both ways. An
// object crosses as itself: an IDispatch that wraps one of our objects gives
// that object back, and an object over an IDispatch gives that IDispatch.
#pragma once

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <oaidl.h>

#include "platform/variant.h"

namespace brevantor {

// Reads a VARIANT; a by-reference one is read through its reference. Arrays
// and references to variants are followed 64 levels deep: a value that nests
// deeper (a reference to itself does without end) is a Failure, error 28
// "Out of stack space". Kinds that a Variant cannot hold come out as their
// nearest kind: an IUnknown as Unknown when it offers IDispatch, a type that
// automation does not define as itself without a value, and a decimal as
// the text that the automation layer writes for it in the user's locale. That text holds every
// digit of the decimal and reads back as the same decimal, so each coercion
// of it gives what the coercion of the decimal gives: exact integers,
// rounded a half to the even neighbour, and the same text.
Variant FromVariant(const VARIANT& value);

// Fills *out, which must be empty (VariantInit'ed or cleared), with a copy of
// the value. The caller owns what it holds.
void ToVariant(const Variant& value, VARIANT* out);

// An object for an IDispatch (null gives an empty ObjectRef, Nothing).
ObjectRef FromDispatch(IDispatch* dispatch);

// An IDispatch for an object, with a reference for the caller; null for an
// empty ObjectRef.
IDispatch* ToDispatch(const ObjectRef& object);

// Whether two values are the same: same kind and same content, the same
// object for objects.
bool SameVariant(const Variant& a, const Variant& b);

}  // namespace brevantor
