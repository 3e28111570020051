// An INI file reached key by key through the two profile functions: a
// property bag of Path, Section, Key and Default, whose Value reads and
// writes the current key. Nothing of the file is kept between calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/variant.h"

namespace brevantor {

// Whether a file name can name a file as it stands: it holds no NUL (the
// profile functions would read the file whose name ends there) and is no
// longer than the longest path a file may have (32,767 characters).
bool NomeDeFicheiroUtilizavel(const Text& sPath);

// The area that Value is read into, its NUL included: a longer value is cut
// to one character less.
inline constexpr size_t kIniValueCapacity = 255;

class cInifile {
 public:
  int32_t get_LastReturnCode() const { return last_return_code_; }
  bool get_Success() const { return last_return_code_ != 0; }
  void let_Default(const Text& sDefault) { default_ = sDefault; }
  Text get_Default() const { return default_; }
  void let_Path(const Text& sPath) { path_ = sPath; }
  Text get_Path() const { return path_; }
  void let_Key(const Text& sKey) { key_ = sKey; }
  Text get_Key() const { return key_; }
  void let_Section(const Text& sSection) { section_ = sSection; }
  Text get_Section() const { return section_; }
  Text get_Value() const;
  void let_Value(const Text& sValue);
  void DeleteKey();
  void DeleteSection();
  Text get_INISection() const;
  void let_INISection(const Text& sSection);
  Text get_Sections() const;
  // The lists are numbered from 1: entry 0 is unused and always empty.
  void EnumerateCurrentSection(std::vector<Text>& sKey, int32_t& iCount) const;
  void EnumerateAllSections(std::vector<Text>& sSections, int32_t& iCount) const;
  void SaveFormPosition(const ObjectRef& frmThis);
  void LoadFormPosition(const ObjectRef& frmThis, const Variant& lMinWidth = Variant::I4(3000),
                        const Variant& lMinHeight = Variant::I4(3000));
  int32_t CLngDefault(const Text& sString, int32_t lDefault = 0) const;

 private:
  Text path_;
  Text key_;
  Text section_;
  Text default_;
  int32_t last_return_code_ = 0;
};

}  // namespace brevantor
