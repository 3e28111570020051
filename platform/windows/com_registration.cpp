#include "platform/com_registration.h"

#include "platform/windows/registry_text.h"

namespace brevantor {

std::optional<ComRegistration> FindComRegistration(const Text& prog_id) {
  ComRegistration r;
  const std::optional<Text> clsid = RegistryText(HKEY_CLASSES_ROOT, prog_id + u"\\CLSID", nullptr);
  if (!clsid || clsid->empty()) {
    r.reason = u"the ProgID " + prog_id + u" is not registered";
    return r;
  }
  r.class_id = *clsid;
  const Text key = u"CLSID\\" + r.class_id;
  r.version = RegistryText(HKEY_CLASSES_ROOT, key + u"\\VERSION", nullptr).value_or(Text());
  const std::optional<Text> server =
      RegistryText(HKEY_CLASSES_ROOT, key + u"\\InprocServer32", nullptr);
  if (!server || server->empty()) {
    r.reason = u"the class " + r.class_id + u" has no InprocServer32 in this registry view";
    return r;
  }
  r.server = *server;
  const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t*>(r.server.c_str()));
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    r.reason = u"the registered server file does not exist";
    return r;
  }
  r.registered = true;
  return r;
}

}  // namespace brevantor
