#include "com_ptr.h"

#include <new>

namespace brevantor {

UniqueBstr::UniqueBstr(const Text& text)
    : bstr_(SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()),
                              static_cast<UINT>(text.size()))) {
  if (bstr_ == nullptr) throw std::bad_alloc();
}

Text TextFromBstr(BSTR bstr) {
  if (bstr == nullptr) return Text();
  return Text(reinterpret_cast<const char16_t*>(bstr), SysStringLen(bstr));
}

}  // namespace brevantor
