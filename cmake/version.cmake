# The version number lives in project() only. brevantor_version gives the
# header brevantor_version.h (BREVANTOR_VERSION_TEXT and the numbers) to
# whatever links it: the programs' --version and the resource scripts.
set(BREVANTOR_VERSION_DIR ${PROJECT_BINARY_DIR}/version)
configure_file(${CMAKE_CURRENT_LIST_DIR}/brevantor_version.h.in
               ${BREVANTOR_VERSION_DIR}/brevantor_version.h @ONLY)
add_library(brevantor_version INTERFACE)
target_include_directories(brevantor_version INTERFACE ${BREVANTOR_VERSION_DIR})
