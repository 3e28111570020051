# The Windows Installer package of this build's bitness: the source of
# wixl (msitools), packaging/Brevantor.wxs.in filled in here, and the
# sample configuration file in Windows-1252. scripts/package-windows.sh runs
# wixl on build/<bitness>/packaging/Brevantor.wxs.
#
# The COM entries come from com/brevantor.idl, read here at configure time:
# the type library's GUID, version and help string, each dispatch
# interface's IID and name, each class's CLSID, with its ProgID
# "<library>.<class>". They are the entries that DllRegisterServer writes
# (com/registration.cpp); a test under Wine compares the two.

set(BREVANTOR_IDL_FILE ${PROJECT_SOURCE_DIR}/com/brevantor.idl)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${BREVANTOR_IDL_FILE})
file(READ ${BREVANTOR_IDL_FILE} idl)
# Square brackets would split CMake's lists in the wrong places.
string(REPLACE "[" "<" idl "${idl}")
string(REPLACE "]" ">" idl "${idl}")

set(guid "[0-9A-Fa-f-]+")
if(NOT idl MATCHES "uuid\\((${guid})\\),[ \n]*version\\(([0-9]+\\.[0-9]+)\\),[ \n]*helpstring\\(\"([^\"]*)\"\\)[ \n]*>[ \n]*library ([A-Za-z_]+)")
  message(FATAL_ERROR "msi.cmake: no library with uuid, version and helpstring in ${BREVANTOR_IDL_FILE}")
endif()
string(TOUPPER "{${CMAKE_MATCH_1}}" libid)
set(libversion ${CMAKE_MATCH_2})
set(libhelp ${CMAKE_MATCH_3})
set(libname ${CMAKE_MATCH_4})
string(REGEX MATCHALL "uuid\\(${guid}\\)[^>]*>[ \n]*interface [A-Za-z_]+ : IDispatch" interfaces "${idl}")
string(REGEX MATCHALL "uuid\\(${guid}\\)>[ \n]*coclass [A-Za-z_]+" classes "${idl}")
if(NOT interfaces OR NOT classes)
  message(FATAL_ERROR "msi.cmake: no dispatch interface or no class in ${BREVANTOR_IDL_FILE}")
endif()

# The 64-bit package writes to the 64-bit registry view and installs into
# the 64-bit Program Files, the 32-bit one to the 32-bit view and Program
# Files (x86).
if(BREVANTOR_BITNESS STREQUAL x64)
  set(BREVANTOR_MSI_ARCH x64)
  set(BREVANTOR_MSI_PROGRAM_FILES ProgramFiles64Folder)
  set(BREVANTOR_MSI_WIN64 yes)
  set(BREVANTOR_MSI_TYPELIB_PLATFORM win64)
  set(BREVANTOR_MSI_UPGRADE_CODE E24DFB62-0814-4772-BAB6-4CB7CBC65A82)
  set(BREVANTOR_MSI_TITLE "Brevantor (64-bit)")
else()
  set(BREVANTOR_MSI_ARCH x86)
  set(BREVANTOR_MSI_PROGRAM_FILES ProgramFilesFolder)
  set(BREVANTOR_MSI_WIN64 no)
  set(BREVANTOR_MSI_TYPELIB_PLATFORM win32)
  set(BREVANTOR_MSI_UPGRADE_CODE 086BA80A-CB47-40E0-8698-3476132E13FB)
  set(BREVANTOR_MSI_TITLE "Brevantor (32-bit)")
endif()
# Windows Installer compares the first three fields of a version only: the
# package's version is those of project().
string(REGEX MATCH "^[0-9]+\\.[0-9]+\\.[0-9]+" BREVANTOR_MSI_VERSION ${PROJECT_VERSION})

# Each component's GUID is derived from the package's upgrade code and the
# component's name: the same in every build of one bitness, distinct
# between the two packages.
function(brevantor_component_guid out name)
  string(UUID id NAMESPACE ${BREVANTOR_MSI_UPGRADE_CODE} NAME ${name} TYPE SHA1 UPPER)
  set(${out} ${id} PARENT_SCOPE)
endfunction()
foreach(component Dll TypeLibrary Tool Runner Smoke Readme Install Sample Classes SqlServerDriver)
  brevantor_component_guid(BREVANTOR_MSI_GUID_${component} ${component})
endforeach()

# <RegistryValue> lines under HKLM\Software\Classes.
set(registry "")
# The first one is the component's key path.
function(classes_value key value)
  if(registry STREQUAL "")
    set(keypath " KeyPath=\"yes\"")
  else()
    set(keypath "")
  endif()
  string(APPEND registry "            <RegistryValue Root=\"HKLM\" Key=\"Software\\Classes\\${key}\""
         " Type=\"string\" Value=\"${value}\"${keypath} ${ARGN}/>\n")
  set(registry "${registry}" PARENT_SCOPE)
endfunction()
set(server "[INSTALLDIR]Brevantor.dll")
foreach(class IN LISTS classes)
  string(REGEX MATCH "uuid\\((${guid})\\)>[ \n]*coclass ([A-Za-z_]+)" _ "${class}")
  string(TOUPPER "{${CMAKE_MATCH_1}}" clsid)
  set(progid ${libname}.${CMAKE_MATCH_2})
  classes_value(${progid} ${progid})
  classes_value(${progid}\\CLSID ${clsid})
  classes_value(CLSID\\${clsid} ${progid})
  classes_value(CLSID\\${clsid}\\InprocServer32 ${server})
  classes_value(CLSID\\${clsid}\\InprocServer32 Apartment Name=\"ThreadingModel\")
  classes_value(CLSID\\${clsid}\\ProgID ${progid})
  classes_value(CLSID\\${clsid}\\TypeLib ${libid})
  classes_value(CLSID\\${clsid}\\VERSION ${libversion})
  classes_value(CLSID\\${clsid}\\Programmable "")
endforeach()
# As RegisterTypeLib writes them: the library, and each dispatch interface
# marshalled by the automation marshaler.
set(typelib TypeLib\\${libid}\\${libversion})
classes_value(${typelib} ${libhelp})
classes_value(${typelib}\\0\\${BREVANTOR_MSI_TYPELIB_PLATFORM} ${server})
classes_value(${typelib}\\FLAGS 8)
classes_value(${typelib}\\HELPDIR [INSTALLDIR])
set(automation_marshaler {00020424-0000-0000-C000-000000000046})
foreach(interface IN LISTS interfaces)
  string(REGEX MATCH "uuid\\((${guid})\\)[^>]*>[ \n]*interface ([A-Za-z_]+)" _ "${interface}")
  string(TOUPPER "{${CMAKE_MATCH_1}}" iid)
  classes_value(Interface\\${iid} ${CMAKE_MATCH_2})
  classes_value(Interface\\${iid}\\ProxyStubClsid ${automation_marshaler})
  classes_value(Interface\\${iid}\\ProxyStubClsid32 ${automation_marshaler})
  classes_value(Interface\\${iid}\\TypeLib ${libid})
  classes_value(Interface\\${iid}\\TypeLib ${libversion} Name=\"Version\")
endforeach()
set(BREVANTOR_MSI_CLASSES "${registry}")

# One component a document.
file(GLOB docs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
set(BREVANTOR_MSI_DOCS "")
foreach(doc IN LISTS docs)
  get_filename_component(name ${doc} NAME)
  string(MAKE_C_IDENTIFIER ${name} id)
  brevantor_component_guid(doc_guid doc/${name})
  file(RELATIVE_PATH doc_source ${PROJECT_BINARY_DIR} ${doc})
  string(APPEND BREVANTOR_MSI_DOCS
         "          <Component Id=\"Doc_${id}\" Guid=\"${doc_guid}\" Win64=\"${BREVANTOR_MSI_WIN64}\">\n"
         "            <File Id=\"Doc_${id}\" Name=\"${name}\" Source=\"${doc_source}\" KeyPath=\"yes\"/>\n"
         "          </Component>\n")
  list(APPEND BREVANTOR_MSI_DOC_COMPONENTS Doc_${id})
endforeach()
set(BREVANTOR_MSI_DOC_REFS "")
foreach(id IN LISTS BREVANTOR_MSI_DOC_COMPONENTS)
  string(APPEND BREVANTOR_MSI_DOC_REFS "      <ComponentRef Id=\"${id}\"/>\n")
endforeach()

# The sample configuration file, in the code page the plug-in reads.
set(BREVANTOR_PACKAGING ${PROJECT_BINARY_DIR}/packaging)
set(BREVANTOR_MSI_SAMPLE ${BREVANTOR_PACKAGING}/configuracao-exemplo.ini)
add_custom_command(
  OUTPUT ${BREVANTOR_MSI_SAMPLE}
  COMMAND iconv -f UTF-8 -t WINDOWS-1252 -o ${BREVANTOR_MSI_SAMPLE}
          ${PROJECT_SOURCE_DIR}/packaging/configuracao-exemplo.ini
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/configuracao-exemplo.ini
  COMMENT "Sample configuration file in Windows-1252"
  VERBATIM)
add_custom_target(brevantor_msi_sample ALL DEPENDS ${BREVANTOR_MSI_SAMPLE})

file(RELATIVE_PATH BREVANTOR_MSI_SOURCE_DIR ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
configure_file(${PROJECT_SOURCE_DIR}/packaging/Brevantor.wxs.in
               ${BREVANTOR_PACKAGING}/Brevantor.wxs.genex @ONLY)
file(GENERATE OUTPUT ${BREVANTOR_PACKAGING}/Brevantor.wxs
     INPUT ${BREVANTOR_PACKAGING}/Brevantor.wxs.genex)
# What scripts/package-windows.sh gives wixl: the architecture and the
# version (its 1.2.3 form), the upgrade code and the package's file name.
file(WRITE ${BREVANTOR_PACKAGING}/msi.env
     "msi_arch=${BREVANTOR_MSI_ARCH}\n"
     "msi_version=${BREVANTOR_MSI_VERSION}\n"
     "msi_upgrade_code={${BREVANTOR_MSI_UPGRADE_CODE}}\n"
     "msi_name=${PROJECT_NAME}-${PROJECT_VERSION}-${BREVANTOR_MSI_ARCH}.msi\n")
